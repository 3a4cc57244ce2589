#include "Engine/thumbnails/SmartThumbnail.h"

#include "Engine/hub/Engine.h"

namespace engine
{

namespace
{
/** The file under the cache's key, which unlike juce::FileInputSource's hash changes with the
    file's size and modification time. */
class KeyedFileSource : public juce::InputSource
{
public:
    KeyedFileSource(const juce::File& f, juce::int64 k) : file(f), key(k) {}

    juce::InputStream* createInputStream() override { return file.createInputStream().release(); }

    juce::InputStream* createInputStreamFor(const juce::String& relatedItemPath) override
    {
        return file.getSiblingFile(relatedItemPath).createInputStream().release();
    }

    juce::int64 hashCode() const override { return key; }

private:
    const juce::File file;
    const juce::int64 key;
};
} // namespace

SmartThumbnail::SmartThumbnail(Engine& e, const AudioFile& f, juce::Component& toRepaint, Edit*)
    : engine(e), file(f), component(toRepaint),
      thumbnail(ThumbnailCache::samplesPerThumbSample, e.getAudioFileFormatManager().readFormats,
                e.getAudioFileManager().getThumbnailCache())
{
    thumbnail.addChangeListener(this);
    engine.getAudioFileManager().getProxyManager().addListener(this);
    engine.getAudioFileManager().getThumbnailCache().addListener(this);
    loadFile();
}

SmartThumbnail::~SmartThumbnail()
{
    engine.getAudioFileManager().getThumbnailCache().removeListener(this);
    engine.getAudioFileManager().getProxyManager().removeListener(this);
    thumbnail.removeChangeListener(this);
}

void SmartThumbnail::setNewFile(const AudioFile& newFile)
{
    if (newFile == file && !isGeneratingProxy() && thumbnail.getTotalLength() > 0.0)
        return;

    file = newFile;
    loadFile();
}

void SmartThumbnail::loadFile()
{
    // Kept until the proxy's end reaches this thread, so the length never drops to 0 meanwhile.
    awaitingProxy = engine.getAudioFileManager().getProxyManager().isPending(file.getFile());

    awaitingBuild = false;
    thumbnail.setSource(nullptr);

    // The thumbnail opens its own reader, so a file whose header the engine refuses gets none.
    if (file.getFile().existsAsFile() && file.isValid())
    {
        auto& cache = engine.getAudioFileManager().getThumbnailCache();
        key = cache.getKey(file.getFile());

        if (cache.isAvailable(key))
            showCachedThumbnail();
        else
        {
            awaitingBuild = true;
            // A take still being recorded keeps growing, so what is read now is no lasting entry.
            auto stillRecording = engine.getRecordingThumbnailManager().isRecording(file.getFile());
            cache.requestBuild(file.getFile(), !stillRecording);
        }
    }

    component.repaint();
}

void SmartThumbnail::showCachedThumbnail()
{
    // Loads from the cache; the file is read again only when drawn closer than the cache's
    // resolution, or when the entry left the cache meanwhile.
    thumbnail.setSource(new KeyedFileSource(file.getFile(), key));
}

bool SmartThumbnail::isWaitingForData() const
{
    return isGeneratingProxy() || awaitingBuild;
}

int SmartThumbnail::getNumChannels() const
{
    return isWaitingForData() ? file.getNumChannels() : thumbnail.getNumChannels();
}

double SmartThumbnail::getTotalLength() const
{
    return isWaitingForData() ? file.getLength() : thumbnail.getTotalLength();
}

bool SmartThumbnail::isFullyLoaded() const
{
    return !isWaitingForData() && thumbnail.isFullyLoaded();
}

bool SmartThumbnail::isGeneratingProxy() const
{
    return awaitingProxy;
}

void SmartThumbnail::drawChannel(juce::Graphics& g, juce::Rectangle<int> area, bool, EditTimeRange fileTime,
                                 int channel, float gain)
{
    thumbnail.drawChannel(g, area, fileTime.getStart(), fileTime.getEnd(), channel, gain);
}

void SmartThumbnail::changeListenerCallback(juce::ChangeBroadcaster*)
{
    component.repaint();
}

void SmartThumbnail::thumbnailBuilt(juce::int64 builtKey)
{
    if (!awaitingBuild || builtKey != key)
        return;

    awaitingBuild = false;
    showCachedThumbnail();
    component.repaint();
}

void SmartThumbnail::proxyFinished(const juce::File& proxy)
{
    if (proxy == file.getFile())
        loadFile();
}

} // namespace engine

#include "Engine/thumbnails/SmartThumbnail.h"

#include "Engine/hub/Engine.h"

namespace engine
{

SmartThumbnail::SmartThumbnail(Engine& e, const AudioFile& f, juce::Component& toRepaint, Edit*)
    : engine(e), file(f), component(toRepaint),
      thumbnail(samplesPerThumbnailSample, e.getAudioFileFormatManager().readFormats,
                e.getAudioFileManager().getThumbnailCache())
{
    thumbnail.addChangeListener(this);
    engine.getAudioFileManager().getProxyManager().addListener(this);
    loadFile();
}

SmartThumbnail::~SmartThumbnail()
{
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

    // The thumbnail opens its own reader, so a file whose header the engine refuses gets none.
    if (file.getFile().existsAsFile() && file.isValid())
        thumbnail.setSource(new juce::FileInputSource(file.getFile()));
    else
        thumbnail.setSource(nullptr);

    component.repaint();
}

int SmartThumbnail::getNumChannels() const
{
    return isGeneratingProxy() ? file.getNumChannels() : thumbnail.getNumChannels();
}

double SmartThumbnail::getTotalLength() const
{
    return isGeneratingProxy() ? file.getLength() : thumbnail.getTotalLength();
}

bool SmartThumbnail::isFullyLoaded() const
{
    return !isGeneratingProxy() && thumbnail.isFullyLoaded();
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

void SmartThumbnail::proxyFinished(const juce::File& proxy)
{
    if (proxy == file.getFile())
        loadFile();
}

} // namespace engine

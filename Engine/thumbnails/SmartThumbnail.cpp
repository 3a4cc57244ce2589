/*
 * Draws a file's waveform from shared levels that come from the thumbnail cache, either at once or
 * through a later callback. loadFile() is the centre: it runs at construction, on a change of file
 * and when a proxy finishes, and it resets the state and starts any new request. Two flags record
 * what is being waited for, the proxy itself or the levels of an existing file. While either is
 * set, the size answers come from the AudioFile instead of the levels.
 */
#include "Engine/thumbnails/SmartThumbnail.h"

#include "Engine/hub/Engine.h"
#include "Engine/thumbnails/ThumbnailCache.h"
#include "Engine/thumbnails/WaveformWindow.h"

namespace engine
{

// Holds the state behind SmartThumbnail and receives the callbacks of the proxy manager and the
// thumbnail cache, which is why it registers with both and must leave both before it dies.
class SmartThumbnail::Impl : private TimeStretchProxyManager::Listener, private ThumbnailCache::Listener
{
public:
    Impl(Engine& e, const AudioFile& f, juce::Component& toRepaint) : engine(e), file(f), component(toRepaint)
    {
        engine.getAudioFileManager().getProxyManager().addListener(this);
        getCache().addListener(this);
        loadFile();
    }

    ~Impl() override
    {
        // Withdraws a load still under way, since nobody is left here to draw it.
        stopWaiting({awaitingLoad, key, ticket});
        getCache().removeListener(this);
        engine.getAudioFileManager().getProxyManager().removeListener(this);
    }

    void setNewFile(const AudioFile& newFile)
    {
        // The same file is skipped only when its levels are already here. If an earlier load gave
        // nothing or is unfinished, setting the file again retries it.
        if (newFile == file && !isGeneratingProxy() && levels != nullptr)
            return;

        file = newFile;
        loadFile();
    }

    int getNumChannels() const
    {
        // While waiting, the AudioFile can already give the channel count, for a pending proxy the
        // predicted one. With neither data nor anything to wait for, the answer is 0.
        return isWaitingForData() ? file.getNumChannels() : levels != nullptr ? levels->getNumChannels() : 0;
    }

    double getTotalLength() const
    {
        return isWaitingForData() ? file.getLength() : levels != nullptr ? levels->getTotalLength() : 0.0;
    }

    bool isFullyLoaded() const { return !isWaitingForData() && levels != nullptr; }
    bool isGeneratingProxy() const { return awaitingProxy; }

    void drawChannel(juce::Graphics& g, juce::Rectangle<int> area, EditTimeRange fileTime, int channel, float gain)
    {
        // Nothing is drawn until levels arrive. The reader is passed as a function so that the
        // file is opened only if the window asks for it.
        if (levels != nullptr)
            window.drawChannel(g, area, fileTime.getStart(), fileTime.getEnd(), channel, gain, *levels,
                               [this] { return getReader(); });
    }

private:
    ThumbnailCache& getCache() { return engine.getAudioFileManager().getThumbnailCache(); }

    void loadFile()
    {
        // Kept until the proxy's end reaches this thread, so the length never drops to 0 meanwhile.
        awaitingProxy = engine.getAudioFileManager().getProxyManager().isPending(file.getFile());

        // Given back only after the new request, so a load of the same file goes on.
        const Waiting before{awaitingLoad, key, ticket};
        awaitingLoad = false;
        // Levels, reader and the window's cached drawing belong to the previous contents, so they
        // go even when the path is the same: a finished proxy has new data under an old name.
        levels.reset();
        reader.reset();
        window.invalidate();

        // A file whose header the engine refuses gets no thumbnail.
        if (file.getFile().existsAsFile() && file.isValid())
        {
            key = getCache().getKey(file.getFile());
            // A hit means the waveform can be drawn straight away, with no request or ticket.
            levels = getCache().find(key);

            if (levels == nullptr)
            {
                awaitingLoad = true;
                // A take still being recorded keeps growing, so what is read now is no lasting entry.
                auto stillRecording = engine.getRecordingThumbnailManager().isRecording(file.getFile());
                // The ticket identifies this request, so that withdrawing it later leaves other
                // requests for the same key alone.
                ticket = getCache().request(file.getFile(), !stillRecording);
            }
        }

        stopWaiting(before);
        component.repaint();
    }

    // A copy of the request state, taken before loadFile() overwrites the members, so that the old
    // request can still be withdrawn afterwards.
    struct Waiting
    {
        bool waiting;
        juce::int64 key;
        juce::uint64 ticket;
    };

    /** A file no longer drawn is not read on its behalf any more. */
    void stopWaiting(const Waiting& w)
    {
        if (w.waiting)
            getCache().withdraw(w.key, w.ticket);
    }

    /** Only views closer than the thumbnail's resolution read the file, through this reader. */
    juce::AudioFormatReader* getReader()
    {
        if (reader == nullptr)
            reader = engine.getAudioFileFormatManager().createCheckedReaderFor(file.getFile());

        return reader.get();
    }

    bool isWaitingForData() const { return isGeneratingProxy() || awaitingLoad; }

    void thumbnailReady(juce::int64 readyKey, const std::shared_ptr<const ThumbnailLevels>& readyLevels) override
    {
        // The key is compared because a load may finish for a file other than the one shown now. A
        // result that is no longer awaited is ignored as well.
        if (!awaitingLoad || readyKey != key)
            return;

        awaitingLoad = false;
        levels = readyLevels;
        window.invalidate();
        component.repaint();
    }

    void proxyFinished(const juce::File& proxy) override
    {
        // Also reached when making the proxy failed. loadFile() then finds no file and nothing
        // pending, so the wait ends with a length and channel count of 0.
        if (proxy == file.getFile())
            loadFile();
    }

    Engine& engine;
    AudioFile file;
    juce::Component& component;
    // Shared and const, so the levels stay valid here for as long as they are drawn, whoever else
    // holds them.
    std::shared_ptr<const ThumbnailLevels> levels;
    std::unique_ptr<juce::AudioFormatReader> reader;
    WaveformWindow window;
    // The key and ticket describe an open request only while awaitingLoad is true. After that they
    // keep their old values.
    juce::int64 key = 0;
    juce::uint64 ticket = 0;
    bool awaitingProxy = false;
    bool awaitingLoad = false;
};

SmartThumbnail::SmartThumbnail(Engine& e, const AudioFile& f, juce::Component& toRepaint, Edit*)
    : impl(std::make_unique<Impl>(e, f, toRepaint))
{
}

// Defaulted here because unique_ptr needs the complete Impl type to delete it.
SmartThumbnail::~SmartThumbnail() = default;

void SmartThumbnail::setNewFile(const AudioFile& newFile)
{
    impl->setNewFile(newFile);
}

int SmartThumbnail::getNumChannels() const
{
    return impl->getNumChannels();
}

double SmartThumbnail::getTotalLength() const
{
    return impl->getTotalLength();
}

bool SmartThumbnail::isFullyLoaded() const
{
    return impl->isFullyLoaded();
}

bool SmartThumbnail::isGeneratingProxy() const
{
    return impl->isGeneratingProxy();
}

void SmartThumbnail::drawChannel(juce::Graphics& g, juce::Rectangle<int> area, bool, EditTimeRange fileTime,
                                 int channel, float gain)
{
    impl->drawChannel(g, area, fileTime, channel, gain);
}

} // namespace engine

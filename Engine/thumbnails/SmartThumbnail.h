#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/files/AudioFile.h"
#include "Engine/stretch/TimeStretchProxyManager.h"
#include "Engine/thumbnails/ThumbnailCache.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace engine
{

class Edit;

/** The waveform of one audio file for a clip's component: a juce::AudioThumbnail on the
    engine's shared thumbnail cache and read formats. A thumbnail the cache holds (in memory or
    on disk) is drawn at once; otherwise the cache builds it in the background, and meanwhile
    the thumbnail answers the file's length and channels and draws nothing. It repaints its
    component as data arrive, and again when a pending time-stretch proxy is finished; while
    the proxy is pending it already answers the predicted length and channels.

    Message thread; the component must outlive its thumbnail.
*/
class SmartThumbnail : private juce::ChangeListener,
                       private TimeStretchProxyManager::Listener,
                       private ThumbnailCache::Listener
{
public:
    SmartThumbnail(Engine&, const AudioFile&, juce::Component& toRepaint, Edit*);
    ~SmartThumbnail() override;

    void setNewFile(const AudioFile&);

    int getNumChannels() const;
    /** In seconds of the file. */
    double getTotalLength() const;
    bool isFullyLoaded() const;
    /** True while the file is a time-stretch proxy still being made. */
    bool isGeneratingProxy() const;

    /** Draws the file's seconds fileTime of one channel into the area. */
    void drawChannel(juce::Graphics&, juce::Rectangle<int> area, bool useHighRes, EditTimeRange fileTime, int channel,
                     float gain);

private:
    void loadFile();
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void proxyFinished(const juce::File&) override;
    void thumbnailBuilt(juce::int64 key) override;
    void showCachedThumbnail();
    bool isWaitingForData() const;

    Engine& engine;
    AudioFile file;
    juce::Component& component;
    juce::AudioThumbnail thumbnail;
    bool awaitingProxy = false;
    bool awaitingBuild = false;
    juce::int64 key = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SmartThumbnail)
};

} // namespace engine

#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/files/AudioFile.h"
#include "Engine/stretch/TimeStretchProxyManager.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace engine
{

class Edit;

/** The waveform of one audio file for a clip's component, from the engine's shared thumbnail
    cache. A thumbnail the cache holds in memory is drawn at once; otherwise the cache loads it
    from disk or builds it on its builder threads, and meanwhile the thumbnail answers the
    file's length and channels and draws nothing; a thumbnail destroyed or given another file
    meanwhile withdraws its request, so the load stops when nobody else waits for it. Drawn closer than the cache's
   resolution, the visible part of the file is read directly. It repaints its component when data arrive, and again when
   a pending time-stretch proxy is finished; while the proxy is pending it already answers the predicted length and
   channels.

    Message thread; the component must outlive its thumbnail.
*/
class SmartThumbnail
{
public:
    SmartThumbnail(Engine&, const AudioFile&, juce::Component& toRepaint, Edit*);
    ~SmartThumbnail();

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
    // What it holds stays out of this header, which the whole tree includes.
    class Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SmartThumbnail)
};

} // namespace engine

/*
 * Renders one track a block at a time: clear the buffer, add the clips that overlap the block, add
 * live input if asked, then run the plug-ins in place. prepare() must come before process(), since
 * it sets the sample rate and the buffer's capacity. The returned buffer belongs to the chain and
 * is overwritten by the next block.
 */
#include "Engine/graph/TrackChain.h"

namespace engine
{

// The snapshot is kept by reference, so it must outlive this chain.
TrackChain::TrackChain(const EditSnapshot::TrackSnapshot& t, const ReaderFactory& createReader) : track(t)
{
    for (auto& clip : track.clips)
        clips.push_back(std::make_unique<AudioClipReader>(clip, createReader(clip.file)));
}

TrackChain::~TrackChain()
{
    release();
}

void TrackChain::prepare(double rate, int maximumBlockSize, double startTime)
{
    sampleRate = rate;
    // Reserves the largest block, so that the resizing in process() reuses this memory; a longer
    // block would have to allocate.
    buffer.setSize(2, maximumBlockSize);

    for (auto& clip : clips)
        clip->prepare(rate, maximumBlockSize);

    // Disabled plug-ins are initialised too, because runPlugins tests isEnabled() on each block
    // and one may be switched on later.
    for (auto* plugin : track.plugins)
        plugin->initialiseForGraph({startTime, rate, maximumBlockSize});

    prepared = true;
}

const juce::AudioBuffer<float>& TrackChain::process(int numSamples, double blockStartTime, bool isRendering)
{
    buffer.setSize(2, numSamples, false, false, true);
    buffer.clear();
    addClips(numSamples, blockStartTime);
    runPlugins(numSamples, blockStartTime, isRendering);
    return buffer;
}

// The live input is asked on every block, even while clips play, because addTo() stands first in
// the test below.
const juce::AudioBuffer<float>* TrackChain::process(int numSamples, double blockStartTime, bool isRendering,
                                                    bool playClips, LiveInput& liveInput, int trackIndex) noexcept
{
    buffer.setSize(2, numSamples, false, false, true);
    buffer.clear();

    if (playClips)
        addClips(numSamples, blockStartTime);

    // A stopped track with nothing coming in is left alone, its plug-ins' state untouched.
    if (!liveInput.addTo(trackIndex, buffer, numSamples) && !playClips)
        return nullptr;

    runPlugins(numSamples, blockStartTime, isRendering);
    return &buffer;
}

void TrackChain::addClips(int numSamples, double blockStartTime)
{
    auto blockEnd = blockStartTime + numSamples / sampleRate;

    for (auto& clip : clips)
    {
        const auto& time = clip->getClip().time;

        // A clip that merely touches the block is skipped: at 48000 Hz, 480 samples from 1.0 s end
        // at 1.01 s, and a clip starting there waits for the next block.
        if (time.getStart() < blockEnd && time.getEnd() > blockStartTime)
            clip->addTo(buffer, numSamples, blockStartTime);
    }
}

void TrackChain::runPlugins(int numSamples, double blockStartTime, bool isRendering)
{
    PluginRenderContext context{
        &buffer, 0, numSamples, {blockStartTime, blockStartTime + numSamples / sampleRate}, true, isRendering};

    for (auto* plugin : track.plugins)
        if (plugin->isEnabled())
            plugin->applyToBuffer(context);
}

void TrackChain::release()
{
    // Makes a second call harmless, as when release() is followed by the destructor.
    if (!prepared)
        return;

    for (auto* plugin : track.plugins)
        plugin->releaseFromGraph();

    prepared = false;
}

} // namespace engine

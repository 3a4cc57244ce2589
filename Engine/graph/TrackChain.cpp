#include "Engine/graph/TrackChain.h"

namespace engine
{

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
    buffer.setSize(2, maximumBlockSize);

    for (auto& clip : clips)
        clip->prepare(rate, maximumBlockSize);

    for (auto* plugin : track.plugins)
        plugin->initialise({startTime, rate, maximumBlockSize});

    prepared = true;
}

const juce::AudioBuffer<float>& TrackChain::process(int numSamples, double blockStartTime, bool isRendering)
{
    buffer.setSize(2, numSamples, false, false, true);
    buffer.clear();

    auto blockEnd = blockStartTime + numSamples / sampleRate;

    for (auto& clip : clips)
    {
        const auto& time = clip->getClip().time;

        if (time.getStart() < blockEnd && time.getEnd() > blockStartTime)
            clip->addTo(buffer, numSamples, blockStartTime);
    }

    PluginRenderContext context{&buffer, 0, numSamples, {blockStartTime, blockEnd}, true, isRendering};

    for (auto* plugin : track.plugins)
        if (plugin->isEnabled())
            plugin->applyToBuffer(context);

    return buffer;
}

void TrackChain::release()
{
    if (!prepared)
        return;

    for (auto* plugin : track.plugins)
        plugin->deinitialise();

    prepared = false;
}

} // namespace engine

/*
 * Reads behind a shared write position in a ring, blending the two stored samples on either side
 * of the requested delay.
 */
#include "Engine/plugins/effects/dsp/FractionalDelayLine.h"

namespace engine::dsp
{

void FractionalDelayLine::prepare(int maxDelaySamples, int numChannels)
{
    jassert(maxDelaySamples > 0 && numChannels > 0);
    // Two spare samples let the longest delay reach one sample further back without meeting the
    // write position.
    buffer.setSize(numChannels, maxDelaySamples + 2);
    clear();
}

void FractionalDelayLine::clear() noexcept
{
    buffer.clear();
    writeIndex = 0;
}

float FractionalDelayLine::read(int channel, float delaySamples) const noexcept
{
    const auto size = buffer.getNumSamples();
    const auto delay = juce::jlimit(1.0f, getMaximumDelay(), delaySamples);
    const auto whole = (int) delay;
    const auto fraction = delay - (float) whole;

    // With size 10, writeIndex 2 and delay 3.25, newer wraps to 9, older is 8 and they blend 0.75
    // to 0.25.
    auto newer = writeIndex - whole;
    if (newer < 0)
        newer += size;
    const auto older = newer == 0 ? size - 1 : newer - 1;

    const auto* samples = buffer.getReadPointer(channel);
    return samples[newer] + fraction * (samples[older] - samples[newer]);
}

void FractionalDelayLine::advance() noexcept
{
    if (++writeIndex == buffer.getNumSamples())
        writeIndex = 0;
}

} // namespace engine::dsp

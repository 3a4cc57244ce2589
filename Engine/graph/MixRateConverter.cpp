/*
 * Resamples a stereo stream with a sliding window of source samples. For each output block the
 * window drops what the filter has passed, is filled up to the last sample it reaches, and is then
 * filtered. Positions are whole numbers counted from the start time, and planning moves a copy of
 * the window by the same arithmetic as converting.
 */
#include "Engine/graph/MixRateConverter.h"

namespace engine
{

namespace
{
juce::int64 getSourceSamplesPerCycle(double sourceRate, double outputRate)
{
    auto cycle = PolyphaseFilter::findCycleLength(sourceRate, outputRate);
    jassert(cycle > 0);
    // For 44100 Hz to 48000 Hz with a cycle of 160 output samples, this gives 147 source samples.
    return juce::roundToIntAccurate(sourceRate * cycle / outputRate);
}
} // namespace

MixRateConverter::MixRateConverter(double sourceRateToUse, double outputRateToUse, int maximumOutput)
    : sourceRate(sourceRateToUse), outputRate(outputRateToUse),
      cycleLength(juce::jmax(1, PolyphaseFilter::findCycleLength(sourceRate, outputRate))),
      sourceSamplesPerCycle(getSourceSamplesPerCycle(sourceRate, outputRate)),
      filter(sourceRate / outputRate, (int) cycleLength), maximumOutputBlock(maximumOutput),
      maximumSourceBlock((int) ((maximumOutput * sourceSamplesPerCycle) / cycleLength) + 2)
{
    source.setSize(2, maximumSourceBlock + filter.getNumTaps() + 2);
    reset(0.0);
}

MixRateConverter::Window MixRateConverter::startingAt(double newStartTime) const
{
    // The first output sample needs source from before the start time, hence the negative first
    // position.
    return {newStartTime, 0, 1 - filter.getHalfWidth(), 0};
}

bool MixRateConverter::continues(const Window& w, double blockStartTime) const
{
    // Half an output sample of tolerance absorbs rounding in the caller's times, while a jump of a
    // whole sample counts as a seek.
    return std::abs(blockStartTime - (w.startTime + (double) w.nextOutputSample / outputRate)) < 0.5 / outputRate;
}

// With a half width of 16 and 147 source samples per 160, a second block of 512 reaches from 470 -
// 15 = 455 to 939 + 16 = 955, so it needs 501 samples. The first block left 501 from -15 on; 470
// are dropped, 31 stay and 470 are requested.
MixRateConverter::Move MixRateConverter::moveWindow(Window& w, int numSamples) const
{
    jassert(numSamples <= maximumOutputBlock);
    auto halfWidth = filter.getHalfWidth();
    auto lastOutput = w.nextOutputSample + juce::jmax(0, numSamples - 1);
    auto first = (w.nextOutputSample * sourceSamplesPerCycle) / cycleLength - halfWidth + 1;
    auto last = (lastOutput * sourceSamplesPerCycle) / cycleLength + halfWidth;
    auto unneeded = (int) juce::jlimit<juce::int64>(0, w.available, first - w.firstSourceSample);

    w.available -= unneeded;
    w.firstSourceSample = juce::jmax(w.firstSourceSample + unneeded, first);
    return {unneeded, (int) (last + 1 - w.firstSourceSample)};
}

int MixRateConverter::discardBefore(int numSamples)
{
    auto move = moveWindow(window, numSamples);

    if (move.unneeded > 0)
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = source.getWritePointer(channel);
            std::memmove(samples, samples + move.unneeded, sizeof(float) * (size_t) window.available);
        }

    return move.needed;
}

void MixRateConverter::convert(juce::AudioBuffer<float>& output, int numSamples)
{
    auto numTaps = filter.getNumTaps();
    auto reachBack = filter.getHalfWidth() - 1 + window.firstSourceSample;
    auto* left = source.getReadPointer(0);
    auto* right = source.getReadPointer(1);
    auto* outLeft = output.getWritePointer(0);
    auto* outRight = output.getWritePointer(1);

    for (int i = 0; i < numSamples; ++i)
    {
        // The remainder within the cycle picks the taps, and the quotient, less reachBack, is the
        // first sample's place in the buffer.
        auto position = (window.nextOutputSample + i) * sourceSamplesPerCycle;
        auto* taps = filter.getTaps((int) (position % cycleLength));
        auto first = (size_t) (position / cycleLength - reachBack);
        outLeft[i] = PolyphaseFilter::apply(taps, left + first, numTaps);
        outRight[i] = PolyphaseFilter::apply(taps, right + first, numTaps);
    }

    window.nextOutputSample += numSamples;
}

} // namespace engine

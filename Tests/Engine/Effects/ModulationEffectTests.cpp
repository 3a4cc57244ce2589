/*
 * Checks the chorus and the phaser by how the output level moves over time, since a modulated
 * output has no simple expected waveform. The shared helper runs an effect over a copy of the
 * input, compares the two window by window, and demands that the ratio stays in bounds and yet
 * varies. Separate tests cover the chorus's stereo width, the phaser's extreme settings and a
 * phaser whose sweep is stopped.
 */
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/ChorusDsp.h>
#include <Engine/plugins/effects/dsp/PhaserDsp.h>
#include <gtest/gtest.h>

namespace
{

using engine::dsp::ChorusDsp;
using engine::dsp::PhaserDsp;

constexpr double sampleRate = 48000.0;

template <typename Effect>
juce::AudioBuffer<float> processed(Effect& effect, const juce::AudioBuffer<float>& input)
{
    effect.prepare(sampleRate, 512, input.getNumChannels());
    // Processing works in place, so a copy leaves the input available for comparison.
    auto output = input;
    halden::test::processInBlocks(output, { 512 }, [&](auto& buffer, int start, int count) { effect.process(buffer, start, count); });
    return output;
}

/** Output energy over input energy, per window; a modulated effect makes it move. */
template <typename Effect>
void expectModulatedWithinBounds(Effect& effect, const juce::AudioBuffer<float>& input, double lowest, double highest)
{
    const auto output = processed(effect, input);
    ASSERT_TRUE(halden::test::allFinite(output));
    // Rules out an effect that merely passes its input through.
    EXPECT_GT(halden::test::maxDifference(input, output), 0.05f);

    // 1454 samples, about 30 ms.
    const auto window = (int) sampleRate / 33; // not a whole fraction of any LFO period used here
    double minRatio = 1e9, maxRatio = 0;
    // Starts at the second window, leaving out the onset of the effect. Only channel 0 is
    // examined, and the input must not be silent in any window because its level is the divisor.
    for (int start = window; start + window <= input.getNumSamples(); start += window)
    {
        // A ratio of RMS levels, so 0.5 means half the amplitude.
        const auto ratio = output.getRMSLevel(0, start, window) / input.getRMSLevel(0, start, window);
        minRatio = juce::jmin(minRatio, (double) ratio);
        maxRatio = juce::jmax(maxRatio, (double) ratio);
    }

    EXPECT_GT(minRatio, lowest);
    EXPECT_LT(maxRatio, highest);
    EXPECT_GT(maxRatio - minRatio, 0.02) << "the effect should change over time: " << minRatio << " to " << maxRatio;
}

TEST(ChorusDsp, ModulatesWithinSensibleLevels)
{
    ChorusDsp chorus;
    expectModulatedWithinBounds(chorus, halden::test::makeSine(3000.0, sampleRate, (int) sampleRate * 2, 2), 0.1, 1.5);

    ChorusDsp deepAndFast;
    deepAndFast.setDepthMs(20.0f);
    deepAndFast.setSpeedHz(10.0f);
    deepAndFast.setMixProportion(0.7f);
    expectModulatedWithinBounds(deepAndFast, halden::test::makeSine(500.0, sampleRate, (int) sampleRate * 2, 2), 0.2, 1.5);
}

float largestDifferenceBetweenChannels(const juce::AudioBuffer<float>& buffer)
{
    auto largest = 0.0f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        largest = juce::jmax(largest, std::abs(buffer.getSample(0, i) - buffer.getSample(1, i)));
    return largest;
}

TEST(ChorusDsp, WidthSpreadsTheChannelsApart)
{
    // One mono noise is copied to both channels, so a difference at the output can only come from
    // the effect.
    const auto sameInBoth = halden::test::makeNoise((int) sampleRate, 1, 0.5f, 7);
    juce::AudioBuffer<float> input(2, sameInBoth.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        input.copyFrom(channel, 0, sameInBoth, 0, 0, sameInBoth.getNumSamples());

    ChorusDsp narrow;
    narrow.setWidth(0.0f);
    // Without width the channels must match exactly, not just closely.
    EXPECT_EQ(largestDifferenceBetweenChannels(processed(narrow, input)), 0.0f);

    ChorusDsp wide;
    wide.setWidth(1.0f);
    EXPECT_GT(largestDifferenceBetweenChannels(processed(wide, input)), 0.05f);
}

TEST(PhaserDsp, SweepsNotchesWithinSensibleLevels)
{
    PhaserDsp phaser;
    phaser.setRateHz(2.0f);
    expectModulatedWithinBounds(phaser, halden::test::makeSine(1000.0, sampleRate, (int) sampleRate * 2, 2), 0.01, 4.0);

    // The two ends of the feedback range, with depth and rate at their maximum. The bound of 50 is
    // loose: it is there to catch runaway feedback, not to pin a level.
    for (auto feedback : { 0.0f, 0.99f })
    {
        PhaserDsp extreme;
        extreme.setFeedback(feedback);
        extreme.setDepthOctaves(7.0f);
        extreme.setRateHz(16.0f);
        const auto output = processed(extreme, halden::test::makeNoise((int) sampleRate * 2, 1));
        EXPECT_TRUE(halden::test::allFinite(output));
        EXPECT_LT(output.getMagnitude(0, 0, output.getNumSamples()), 50.0f) << "feedback " << feedback;
    }
}

TEST(PhaserDsp, RateZeroHoldsTheSweepStill)
{
    PhaserDsp phaser;
    phaser.setRateHz(0.0f);
    const auto output = processed(phaser, halden::test::makeSine(1000.0, sampleRate, (int) sampleRate * 2, 1));

    // 100 ms holds 100 whole periods of the 1000 Hz sine, so a still sweep gives equal RMS in each
    // window. The first window is left out as the effect starts up, and the second is the
    // reference.
    const auto window = (int) sampleRate / 10;
    const auto first = output.getRMSLevel(0, window, window);
    for (int start = 2 * window; start + window <= output.getNumSamples(); start += window)
        EXPECT_NEAR(output.getRMSLevel(0, start, window), first, first * 1e-3);
}

} // namespace

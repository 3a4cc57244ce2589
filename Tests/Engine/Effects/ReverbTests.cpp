/*
 * Feeds impulses, noise and silence to ReverbDsp and checks its tail, its dry path and its reset.
 * Each test sets levels first, then prepares, then processes a buffer in place, so a copy of the
 * input is kept where the two are compared.
 */
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/ReverbDsp.h>
#include <gtest/gtest.h>

namespace
{

using engine::dsp::ReverbDsp;

constexpr double sampleRate = 44100.0;

TEST(ReverbDsp, AddsADecayingTailToAnImpulse)
{
    for (auto numChannels : { 1, 2 })
    {
        ReverbDsp reverb;
        reverb.setRoomSize(0.8f);
        reverb.prepare(sampleRate, 512, numChannels);

        auto signal = halden::test::makeImpulse((int) sampleRate * 3, numChannels, 0, 1.0f);
        halden::test::processInBlocks(signal, { 512 }, [&](auto& buffer, int start, int count) { reverb.process(buffer, start, count); });

        // The window is 8820 samples. The early part runs from 2205 to 11025, leaving out the
        // first 50 ms so that the direct impulse does not count; the late part runs from 17640 to
        // 26460, or 0.4 to 0.6 s.
        const auto window = (int) (sampleRate * 0.2);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto early = signal.getRMSLevel(channel, window / 4, window);
            const auto late = signal.getRMSLevel(channel, 2 * window, window);
            EXPECT_GT(early, 1e-3) << numChannels << " channel(s)";
            EXPECT_GT(late, 0.0f);
            EXPECT_LT(late, early);
        }
        EXPECT_TRUE(halden::test::allFinite(signal));
    }
}

TEST(ReverbDsp, NoWetAndUnityDryPassesTheSignalUnchanged)
{
    // Dry 1/2 is unity gain in the reverb's level scale.
    for (auto numChannels : { 1, 2 })
    {
        ReverbDsp reverb;
        reverb.setWetLevel(0.0f);
        reverb.setDryLevel(0.5f);
        reverb.prepare(sampleRate, 512, numChannels);

        const auto input = halden::test::makeNoise((int) sampleRate, numChannels);
        auto output = input;
        halden::test::processInBlocks(output, { 512, 100 }, [&](auto& buffer, int start, int count) { reverb.process(buffer, start, count); });
        // Zero tolerance works because the dry factor comes out as exactly 1, and a wet level of 0
        // adds nothing.
        EXPECT_EQ(halden::test::maxDifference(input, output), 0.0f) << numChannels << " channel(s)";
    }
}

TEST(ReverbDsp, ResetSilencesTheTail)
{
    ReverbDsp reverb;
    // With the dry path off, whatever comes out is the reverb's own.
    reverb.setDryLevel(0.0f);
    reverb.prepare(sampleRate, 512, 2);

    auto impulse = halden::test::makeImpulse(4096, 2);
    reverb.process(impulse, 0, impulse.getNumSamples());
    reverb.reset();

    juce::AudioBuffer<float> silence(2, 4096);
    silence.clear();
    reverb.process(silence, 0, silence.getNumSamples());
    // The input is silent, so a single sample left in the reverb's memory would make this
    // magnitude non-zero.
    EXPECT_EQ(silence.getMagnitude(0, silence.getNumSamples()), 0.0f);
}

} // namespace

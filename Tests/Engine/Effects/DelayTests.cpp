/*
 * Feeds an impulse through the delay and reads the echoes at multiples of the delay time, then
 * changes the length while a sine is running and checks that the output stays continuous. The
 * impulse test pins down how mix and feedback share in each echo.
 */
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/DelayDsp.h>
#include <gtest/gtest.h>

namespace
{

using engine::dsp::DelayDsp;

constexpr double sampleRate = 48000.0;

int samplesForMs(int ms)
{
    // Truncates to whole samples: 150 ms gives 7200 and 1 ms gives 48.
    return (int) (ms * sampleRate / 1000.0);
}

TEST(DelayDsp, EchoesAtTheSetTimeAndDecaysByTheFeedback)
{
    struct Case
    {
        int lengthMs;
        float feedbackDb, mix;
    };

    for (auto testCase : { Case { 150, -6.0f, 0.3f }, Case { 1, -30.0f, 1.0f }, Case { 1000, 0.0f, 0.5f }, Case { 40, -12.0f, 0.8f } })
    {
        DelayDsp delay;
        delay.setLengthMs(testCase.lengthMs);
        delay.setFeedbackDb(testCase.feedbackDb);
        delay.setMixProportion(testCase.mix);
        delay.prepare(sampleRate, 256, 2);

        const auto period = samplesForMs(testCase.lengthMs);
        // Long enough for three echoes. At 1 ms that is 154 samples, so all of them fall within a
        // single 256-sample block.
        auto signal = halden::test::makeImpulse(period * 3 + 10, 2, 0, 1.0f);
        halden::test::processInBlocks(signal, { 256 }, [&](auto& buffer, int start, int count) { delay.process(buffer, start, count); });

        const auto feedback = std::pow(10.0f, testCase.feedbackDb / 20.0f);
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_FLOAT_EQ(signal.getSample(channel, 0), 1.0f - testCase.mix);
            // The first echo carries the mix alone; feedback counts from the second on. With mix
            // 0.3 and -6 dB the values are 0.7 dry, then 0.3, about 0.150 and about 0.075.
            EXPECT_FLOAT_EQ(signal.getSample(channel, period), testCase.mix);
            EXPECT_FLOAT_EQ(signal.getSample(channel, 2 * period), testCase.mix * feedback);
            EXPECT_NEAR(signal.getSample(channel, 3 * period), testCase.mix * feedback * feedback, 1e-6);
            EXPECT_EQ(signal.getSample(channel, period / 2 + 1), 0.0f);
        }
    }
}

TEST(DelayDsp, ChangingTheLengthGlidesInsteadOfJumping)
{
    DelayDsp delay;
    // Fully wet, so the dry sine cannot mask a jump in the delayed one.
    delay.setMixProportion(1.0f);
    delay.setFeedbackDb(-30.0f);
    delay.prepare(sampleRate, 512, 1);

    auto tone = halden::test::makeSine(200.0, sampleRate, (int) sampleRate, 1, 0.5f);
    const auto half = tone.getNumSamples() / 2;
    delay.process(tone, 0, half);
    delay.setLengthMs(400);
    delay.process(tone, half, tone.getNumSamples() - half);

    // A jump of the read position would show as a step far bigger than a 200 Hz sine's slope.
    const auto maxSlope = 0.5f * juce::MathConstants<float>::twoPi * 200.0f / (float) sampleRate;
    // The first comparison spans the two process calls, where the new length takes effect. The
    // limit comes to about 0.039 per sample.
    for (int i = half; i < tone.getNumSamples(); ++i)
        ASSERT_LT(std::abs(tone.getSample(0, i) - tone.getSample(0, i - 1)), 3.0f * maxSlope) << i;
}

} // namespace

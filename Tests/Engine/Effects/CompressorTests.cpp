/*
 * Checks the compressor's steady gain and its attack and release times against closed-form values,
 * using square waves at 48 kHz. A square keeps the same magnitude from sample to sample, so the
 * level can be read from single output samples instead of being averaged. The timing test recovers
 * the detector's envelope from the output, which works because an infinite ratio ties the gain
 * directly to that envelope.
 */
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/CompressorDsp.h>
#include <gtest/gtest.h>

namespace
{

using engine::dsp::CompressorDsp;

constexpr double sampleRate = 48000.0;

double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

/** A constant-magnitude square through the compressor; answers the settled output level. */
double settledOutputLevel(CompressorDsp& compressor, float inputLevel)
{
    // The tests set the parameters before this call, so prepare must keep them. Two seconds of
    // signal is 40 times the 50 ms release used here, enough for the gain to settle.
    compressor.prepare(sampleRate, 512, 2);
    auto signal = halden::test::makeSquare(100.0, sampleRate, (int) sampleRate * 2, 2, inputLevel);
    halden::test::processInBlocks(signal, { 512 }, [&](auto& buffer, int start, int count) { compressor.process(buffer, start, count); });

    const auto last = signal.getNumSamples() - 1;
    EXPECT_FLOAT_EQ(std::abs(signal.getSample(0, last)), std::abs(signal.getSample(1, last)));
    return std::abs(signal.getSample(0, last));
}

TEST(CompressorDsp, ReducesLevelAboveThresholdByTheRatioAndLeavesItBelow)
{
    struct Case
    {
        // The ratio is stored inverted: 0.5 means 2:1, and 0 means an infinite ratio.
        float threshold, inverseRatio, outputDb, inputLevel;
    };

    const Case cases[] = {
        { 0.501187f, 0.5f, 0.0f, 1.0f },   // 2:1, 6 dB over -> 3 dB over
        { 0.1f, 0.25f, 0.0f, 0.8f },       // 4:1
        { 0.1f, 0.0f, 0.0f, 0.9f },        // infinite ratio: limits to the threshold
        { 0.01f, 0.95f, 6.0f, 0.5f },      // gentlest ratio plus make-up gain
        { 0.5f, 0.25f, 0.0f, 0.3f },       // below the threshold: untouched
        { 0.5f, 0.0f, -10.0f, 0.2f },      // below, with output gain only
    };

    for (const auto& c : cases)
    {
        CompressorDsp compressor;
        compressor.setThreshold(c.threshold);
        compressor.setRatio(c.inverseRatio);
        compressor.setOutputGainDb(c.outputDb);
        compressor.setAttackMs(1.0f);
        compressor.setReleaseMs(50.0f);

        const auto overDb = juce::jmax(0.0, toDb(c.inputLevel) - toDb(c.threshold));
        // First case: input 0 dB and threshold -6 dB give 6 dB over, of which half is removed, so
        // -3 dB is expected. Below the threshold overDb is 0 and only the output gain remains.
        const auto expectedDb = toDb(c.inputLevel) - overDb * (1.0 - c.inverseRatio) + c.outputDb;
        EXPECT_NEAR(toDb(settledOutputLevel(compressor, c.inputLevel)), expectedDb, 0.01)
            << "threshold " << c.threshold << " ratio " << c.inverseRatio << " input " << c.inputLevel;
    }
}

/** Time for the detector, seen through an infinite-ratio limiter, to cover 1 - 1/e of a level step. */
double measuredTimeConstantMs(CompressorDsp& compressor, float fromLevel, float toLevel)
{
    // Must lie below both levels used, so that the limiter is working on each side of the step and
    // the output reveals the envelope.
    constexpr float threshold = 0.01f;
    compressor.setThreshold(threshold);
    compressor.setRatio(0.0f);
    compressor.prepare(sampleRate, 512, 1);

    const auto stepAt = (int) sampleRate;
    auto signal = halden::test::makeSquare(100.0, sampleRate, stepAt * 2, 1, fromLevel);
    signal.applyGain(stepAt, stepAt, toLevel / fromLevel);
    compressor.process(signal, 0, signal.getNumSamples());

    // Limiting to the threshold, output = input * threshold / envelope.
    const auto target = fromLevel + (toLevel - fromLevel) * (1.0 - std::exp(-1.0));
    // Stepping from 0.05 to 1 gives a target of about 0.65; from 1 to 0.05 it is about 0.40.
    for (int i = stepAt; i < signal.getNumSamples(); ++i)
    {
        const auto envelope = toLevel * threshold / std::abs(signal.getSample(0, i));
        // A rising envelope stops the search on reaching the target, a falling one on dropping
        // below it.
        if ((toLevel > fromLevel) == (envelope >= target))
            return (i - stepAt) * 1000.0 / sampleRate;
    }
    // The target was never reached; -1 lies outside the tolerance of each caller's check.
    return -1.0;
}

TEST(CompressorDsp, AttackAndReleaseAreTheDetectorsTimeConstants)
{
    for (auto ms : { 1.0f, 20.0f, 100.0f, 200.0f })
    {
        CompressorDsp compressor;
        compressor.setAttackMs(ms);
        // The fixed 0.05 ms is about two samples, which matters for the 1 ms case.
        EXPECT_NEAR(measuredTimeConstantMs(compressor, 0.05f, 1.0f), ms, ms * 0.05 + 0.05) << "attack " << ms;
    }

    for (auto ms : { 10.0f, 100.0f, 300.0f })
    {
        CompressorDsp compressor;
        // A short attack lets the detector reach the full starting level well before the step.
        compressor.setAttackMs(0.3f);
        compressor.setReleaseMs(ms);
        EXPECT_NEAR(measuredTimeConstantMs(compressor, 1.0f, 0.05f), ms, ms * 0.05) << "release " << ms;
    }
}

} // namespace

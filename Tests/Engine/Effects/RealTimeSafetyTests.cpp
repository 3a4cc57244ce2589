/*
 * Runs the effects from one table through noise and checks two properties that hold across them.
 * The first suite prepares an effect, then counts allocations while blocks are processed,
 * parameters move and resets happen, and finally checks that the samples are finite. The second
 * suite fixes the parameters, renders the same input with different block splits and demands
 * identical samples. Both suites get their effects from allEffects() and work on copies of the
 * test parameter, with processInBlocks cutting the signal into the calls the effect sees.
 */
#include "AllocationCounter.h"
#include "EffectUnderTest.h"
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/ChorusDsp.h>
#include <Engine/plugins/effects/dsp/CompressorDsp.h>
#include <Engine/plugins/effects/dsp/DelayDsp.h>
#include <Engine/plugins/effects/dsp/EqualiserDsp.h>
#include <Engine/plugins/effects/dsp/FilterDsp.h>
#include <Engine/plugins/effects/dsp/PhaserDsp.h>
#include <Engine/plugins/effects/dsp/PitchShiftDsp.h>
#include <Engine/plugins/effects/dsp/ReverbDsp.h>
#include <gtest/gtest.h>

namespace
{

using namespace engine::dsp;
using halden::test::EffectUnderTest;
using halden::test::makeEffectUnderTest;

constexpr double sampleRate = 48000.0;
// The size announced to prepare(). The allocation test goes up to three times this, 1536 samples,
// so process() must also cope with longer blocks.
constexpr int maxBlockSize = 512;

/** Each effect, with a way to push its parameters around their ranges; step 0 is the defaults. */
std::vector<EffectUnderTest> allEffects()
{
    // Spreads steps over the range in a scattered but repeatable order. 37 and 101 share no
    // factor, so steps 1 to 100 hit each whole percentage from 1 to 100 once. Step 1 gives 37 %,
    // step 3 gives 111 % 101 = 10 %, which is -16 in the range -20 to 20, and step 30 reaches the
    // top end.
    const auto sweep = [](int step, float low, float high) { return step == 0 ? low : low + (high - low) * (float) ((step * 37) % 101) / 100.0f; };

    return {
        makeEffectUnderTest<EqualiserDsp>("Equaliser", [=](EqualiserDsp& e, int step) {
            // Without this return, step 0 would write the low end of each range over the effect's
            // own defaults.
            if (step == 0) return;
            for (auto band : { EqualiserDsp::Band::lowShelf, EqualiserDsp::Band::mid1, EqualiserDsp::Band::mid2, EqualiserDsp::Band::highShelf })
            {
                e.setFrequency(band, sweep(step, 20, 20000));
                e.setGainDb(band, sweep(step, -20, 20));
                e.setQ(band, sweep(step, 0.1f, 4));
            }
        }),
        makeEffectUnderTest<CompressorDsp>("Compressor", [=](CompressorDsp& e, int step) {
            if (step == 0) return;
            e.setThreshold(sweep(step, 0.01f, 1));
            e.setRatio(sweep(step, 0, 0.95f));
            e.setAttackMs(sweep(step, 0.3f, 200));
            e.setReleaseMs(sweep(step, 10, 300));
            e.setOutputGainDb(sweep(step, -10, 24));
        }),
        makeEffectUnderTest<ReverbDsp>("Reverb", [=](ReverbDsp& e, int step) {
            if (step == 0) return;
            e.setRoomSize(sweep(step, 0, 1));
            e.setDamping(sweep(step, 0, 1));
            e.setWetLevel(sweep(step, 0, 1));
            e.setDryLevel(sweep(step, 0, 1));
            e.setWidth(sweep(step, 0, 1));
        }),
        makeEffectUnderTest<DelayDsp>("Delay", [=](DelayDsp& e, int step) {
            if (step == 0) return;
            // The cast cuts to whole milliseconds: step 1 gives 1 + 999 * 0.37 = 370.63, so 370.
            e.setLengthMs((int) sweep(step, 1, 1000));
            e.setFeedbackDb(sweep(step, -30, 0));
            e.setMixProportion(sweep(step, 0, 1));
        }),
        makeEffectUnderTest<ChorusDsp>("Chorus", [=](ChorusDsp& e, int step) {
            if (step == 0) return;
            e.setDepthMs(sweep(step, 0.1f, 20));
            e.setSpeedHz(sweep(step, 0.1f, 10));
            e.setWidth(sweep(step, 0, 1));
            e.setMixProportion(sweep(step, 0, 1));
        }),
        makeEffectUnderTest<PhaserDsp>("Phaser", [=](PhaserDsp& e, int step) {
            if (step == 0) return;
            e.setRateHz(sweep(step, 0, 16));
            e.setDepthOctaves(sweep(step, 0.1f, 7));
            e.setFeedback(sweep(step, 0, 0.99f));
        }),
        makeEffectUnderTest<PitchShiftDsp>("PitchShift", [=](PitchShiftDsp& e, int step) {
            if (step != 0) e.setSemitones(sweep(step, -24, 24));
        }),
        makeEffectUnderTest<FilterDsp>("Filter", [=](FilterDsp& e, int step) {
            if (step == 0) return;
            e.setFrequency(sweep(step, 10, 22000));
            // Consecutive steps differ in parity, so the mode flips with each step while the
            // frequency jumps as well.
            e.setMode(step % 2 == 0 ? FilterDsp::Mode::lowPass : FilterDsp::Mode::highPass);
        }),
    };
}

class EveryEffect : public testing::TestWithParam<EffectUnderTest>
{
};

TEST_P(EveryEffect, ProcessesMonoAndStereoWithoutAllocatingEvenWhileParametersMove)
{
    for (auto numChannels : { 1, 2 })
    {
        auto effect = GetParam();
        // Preparing may allocate, so it has to come before the counter exists.
        effect.prepare(sampleRate, maxBlockSize, numChannels);
        auto signal = halden::test::makeNoise((int) sampleRate * 3, numChannels);

        int allocations = 0, step = 0;
        {
            // The counter covers just this scope. The count is copied out before the scope ends,
            // and the expectations stay outside, because building their messages could allocate
            // too.
            const halden::test::AllocationCounter counter;
            halden::test::processInBlocks(signal, { maxBlockSize, 1, 300, maxBlockSize * 3 }, [&](auto& buffer, int start, int count) {
                effect.moveParameters(++step);
                effect.process(buffer, start, count);
                // Resets fall inside the counted scope, so reset() is held to the same rule as
                // process().
                if (step % 50 == 0)
                    effect.reset();
            });
            allocations = counter.getCount();
        }

        EXPECT_EQ(allocations, 0) << numChannels << " channel(s)";
        EXPECT_TRUE(halden::test::allFinite(signal)) << numChannels << " channel(s)";
    }
}

// The effect names become test names, so they must be unique and consist of letters, digits or
// underscores; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, testing::ValuesIn(allEffects()), [](const auto& info) { return info.param.name; });

class BlockSizeIndependentEffect : public testing::TestWithParam<EffectUnderTest>
{
};

TEST_P(BlockSizeIndependentEffect, GivesTheSameOutputWhateverTheBlockSizes)
{
    const auto input = halden::test::makeNoise((int) sampleRate * 2, 2, 0.7f, 3);

    auto processedWith = [&](std::initializer_list<int> blockSizes) {
        auto effect = GetParam();
        // Step 7 puts each swept parameter at 259 % 101 = 57 % of its range. It stays fixed during
        // the run, since a change per block would itself make the output depend on the block
        // sizes.
        effect.moveParameters(7);
        // The same maximum is used in each run, so the split into blocks is the sole difference
        // between them.
        effect.prepare(sampleRate, 4096, 2);
        auto output = input;
        halden::test::processInBlocks(output, blockSizes, [&](auto& buffer, int start, int count) { effect.process(buffer, start, count); });
        return output;
    };

    const auto inOneGo = processedWith({ 4096 });
    // The tolerance is zero, so state carried across a block edge must match to the last bit.
    // Sizes 31, 32 and 33 lie around a power of two, where internal chunking would show.
    EXPECT_EQ(halden::test::maxDifference(inOneGo, processedWith({ 1, 31, 32, 33, 100, 7 })), 0.0f);
    EXPECT_EQ(halden::test::maxDifference(inOneGo, processedWith({ 512 })), 0.0f);
}

std::vector<EffectUnderTest> blockSizeIndependentEffects()
{
    auto effects = allEffects();
    // Exact equality is not asked of the pitch shifter. It is left out by name, so the string must
    // match the one in allEffects().
    effects.erase(std::remove_if(effects.begin(), effects.end(), [](const auto& e) { return e.name == "PitchShift"; }), effects.end());
    return effects;
}

INSTANTIATE_TEST_SUITE_P(Effects, BlockSizeIndependentEffect, testing::ValuesIn(blockSizeIndependentEffects()),
                         [](const auto& info) { return info.param.name; });

} // namespace

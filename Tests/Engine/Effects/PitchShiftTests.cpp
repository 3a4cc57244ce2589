/*
 * Shifts a 440 Hz sine and checks the output's pitch, continuity and start-up delay for several
 * intervals and block-size patterns. The delay is not assumed but found from the first audible
 * sample, and the later measurements are placed relative to it. A separate mono test checks that
 * reset discards the audio held inside the shifter.
 */
#include "Support/CaseNames.h"
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/PitchShiftDsp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using halden::test::caseName;
using engine::dsp::PitchShiftDsp;

constexpr double sampleRate = 44100.0;
constexpr float amplitude = 0.5f;

struct PitchCase
{
    float semitones;
    // Used in turn and repeated until the signal ends. One case uses 2048, more than the 512
    // announced to prepare, so larger blocks must work too.
    std::vector<int> blockSizes;
};

class PitchShiftDspShift : public testing::TestWithParam<PitchCase>
{
};

// Returns the buffer's length when nothing is audible, so a silent output fails the caller's
// latency check.
int firstAudibleSample(const juce::AudioBuffer<float>& buffer)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (std::abs(buffer.getSample(0, i)) > 0.01f)
            return i;
    return buffer.getNumSamples();
}

TEST_P(PitchShiftDspShift, MovesAToneByTheSemitonesWithoutGaps)
{
    const auto& testCase = GetParam();
    PitchShiftDsp shifter;
    shifter.setSemitones(testCase.semitones);
    shifter.prepare(sampleRate, 512, 2);

    auto signal = halden::test::makeSine(440.0, sampleRate, (int) sampleRate * 4, 2, amplitude);
    // The body advances start and the loop header advances next. The last block is cut to what
    // remains.
    for (int start = 0, next = 0; start < signal.getNumSamples(); next = (next + 1) % (int) testCase.blockSizes.size())
    {
        const auto count = juce::jmin(testCase.blockSizes[(size_t) next], signal.getNumSamples() - start);
        shifter.process(signal, start, count);
        start += count;
    }
    ASSERT_TRUE(halden::test::allFinite(signal));

    const auto latency = firstAudibleSample(signal);
    // Stops the test here, since the positions computed below rely on a sensible latency.
    ASSERT_LT(latency, (int) (sampleRate * 0.5)) << "the output should start within half a second";

    // Another half second after the first sound, so the start-up does not blur the frequency
    // measurement.
    const auto settled = latency + (int) (sampleRate * 0.5);
    // Twelve semitones up gives 880 Hz and seven down about 293.7 Hz.
    const auto expectedHz = 440.0 * std::pow(2.0, testCase.semitones / 12.0);
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto hz = halden::test::zeroCrossingFrequency(signal.getReadPointer(channel, settled), signal.getNumSamples() - settled, sampleRate);
        EXPECT_NEAR(hz, expectedHz, expectedHz * 0.01) << "channel " << channel;
    }

    // Once running, the output never drops out.
    const auto window = (int) (sampleRate * 0.01);
    // Windows are 441 samples, just over one period of the lowest tone, 110 Hz at -24 semitones. A
    // full sine of this amplitude has an RMS of about 0.354, and the limit is 0.15. Checking
    // starts 50 ms after the first sound.
    for (int start = latency + window * 5; start + window <= signal.getNumSamples(); start += window)
        ASSERT_GT(signal.getRMSLevel(0, start, window), amplitude * 0.3f) << "gap at sample " << start;
}

INSTANTIATE_TEST_SUITE_P(Semitones, PitchShiftDspShift,
                         testing::Values(PitchCase { 12.0f, { 512 } },
                                         PitchCase { -7.0f, { 512 } },
                                         PitchCase { 12.0f, { 64, 480, 333, 1 } },
                                         PitchCase { -7.0f, { 100, 512, 17 } },
                                         PitchCase { 0.0f, { 256 } },
                                         PitchCase { 24.0f, { 512 } },
                                         PitchCase { -24.0f, { 512 } },
                                         PitchCase { 3.5f, { 2048 } }),
                         [](const auto& info)
                         {
                             const auto& pitch = info.param;
                             // The sign goes into a word because the number is printed without it.
                             juce::String name(pitch.semitones < 0.0f ? "down " : "up ");
                             name << std::abs(pitch.semitones) << " blocks";
                             // Some intervals occur twice, so the block sizes are needed to keep
                             // the names unique.
                             for (auto size : pitch.blockSizes)
                                 name << " " << size;
                             return caseName(name.replaceCharacter('.', ' '));
                         });

TEST(PitchShiftDsp, MonoBufferWorksAndResetRestartsSilent)
{
    PitchShiftDsp shifter;
    shifter.setSemitones(5.0f);
    shifter.prepare(sampleRate, 256, 1);

    auto tone = halden::test::makeSine(440.0, sampleRate, (int) sampleRate, 1, amplitude);
    halden::test::processInBlocks(tone, { 256 }, [&](auto& buffer, int start, int count) { shifter.process(buffer, start, count); });
    // Measures the second half only, past the start-up delay. It also proves that the shifter
    // holds sound before it is reset.
    EXPECT_GT(tone.getRMSLevel(0, tone.getNumSamples() / 2, tone.getNumSamples() / 2), amplitude * 0.5f);

    shifter.reset();
    auto again = halden::test::makeSine(440.0, sampleRate, 256, 1, amplitude);
    shifter.process(again, 0, 256);
    // Exactly zero, so the 256 new samples must not be heard yet either: the start-up delay begins
    // afresh after a reset.
    EXPECT_EQ(again.getMagnitude(0, 256), 0.0f) << "nothing from before the reset may come out";
}

} // namespace

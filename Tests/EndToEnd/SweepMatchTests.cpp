/*
 * Checks the sweep matcher on computed recordings whose true start time and damage are known. Each
 * case builds samples from one of two sweeps, gets a rough time from estimateSweepTime() and
 * passes it to matchSweeps() for the exact fit. An intact recording must give back its start time
 * and gains, while a damaged one must leave a large residual.
 */
#include "Support/SweepMatch.h"

#include <gtest/gtest.h>

namespace halden::test
{
namespace
{

constexpr double SAMPLE_RATE = 44100.0;
const std::vector<Sweep> SWEEPS{{250.0, 900.0, 90.0, 0.5f}, {1800.0, 700.0, 90.0, 0.25f}};

/** Four seconds of one sweep from a time between samples, with `removed` samples at the middle
    taken out (or, when negative, that many played twice). */
std::vector<float> recordingOf(const Sweep& sweep, double startTime, int removed)
{
    std::vector<float> samples;
    const int length = (int) (4.0 * SAMPLE_RATE), middle = length / 2;
    for (int i = 0; i < length; ++i)
    {
        // The middle is sample 88200. With 441 removed, the source jumps from 88199 to 88641, a
        // loss of 10 ms. With -512 it goes back to 87688, so the 512 samples before the middle are
        // heard again.
        const auto source = i < middle ? i : i + removed;
        samples.push_back((float) sweep.valueAt(startTime + source / SAMPLE_RATE));
    }
    return samples;
}

struct Damage
{
    const char* name;
    // Index into SWEEPS. It must be 0 or 1, because the test finds the other sweep as 1 - sweep.
    size_t sweep;
    int removedSamples;
};

class SweepMatchOfARecording : public testing::TestWithParam<Damage>
{
};

TEST_P(SweepMatchOfARecording, PlacesItOnTheSweepAndShowsABlockLostOrRepeated)
{
    // Falls at about sample 544444.44, so a matcher that rounds to whole samples would miss the
    // tolerance of 1.0e-6 seconds.
    constexpr double startTime = 12.3456789;
    const auto sweep = GetParam().sweep, other = 1 - sweep;
    const auto samples = recordingOf(SWEEPS[sweep], startTime, GetParam().removedSamples);
    const auto guess = estimateSweepTime(samples.data(), (int) samples.size(), SAMPLE_RATE, SWEEPS[sweep]);
    // The guess must be closer than the 0.2 handed to matchSweeps() below.
    EXPECT_NEAR(guess, startTime, 0.1);
    const auto match = matchSweeps(samples.data(), (int) samples.size(), SAMPLE_RATE, SWEEPS, guess, 0.2);
    if (GetParam().removedSamples == 0)
    {
        EXPECT_NEAR(match.startTime, startTime, 1.0e-6);
        EXPECT_NEAR(match.gains[sweep], 1.0, 1.0e-4);
        EXPECT_NEAR(match.gains[other], 0.0, 1.0e-4);
        EXPECT_LT(match.worstResidual, 1.0e-3);
    }
    else
    {
        // Even one sample leaves more than the roads allow (1 %) at the low end of the sweeps.
        EXPECT_GT(match.worstResidual, 0.015);
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Damages, SweepMatchOfARecording,
                         testing::Values(Damage{"Intact", 0, 0}, Damage{"HighSweepIntact", 1, 0},
                                         Damage{"TenMillisecondsLost", 0, 441}, Damage{"ABlockLost", 0, 512},
                                         Damage{"ABlockRepeated", 0, -512}, Damage{"OneSampleLost", 0, 1},
                                         Damage{"OneSampleOfTheHighSweepLost", 1, 1}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace halden::test

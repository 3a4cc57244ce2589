/*
 * Adds lists of decibel levels into a meter sum and checks the total. Each parameter set starts a
 * fresh sum, feeds its levels in order and reads the result once; an empty list reads as the
 * floor, -100 dB.
 */
#include "UI/Edit/MeterLevelSum.h"

#include <gtest/gtest.h>

namespace
{
struct SumCase
{
    const char* name;
    std::vector<double> levels;
    double expectedDb;
};

class MeterLevelSumCases : public testing::TestWithParam<SumCase>
{
};

TEST_P(MeterLevelSumCases, AddsAmplitudesAndIgnoresSilence)
{
    Orvantis::MeterLevelSum sum;
    for (auto level : GetParam().levels)
        sum.add(level);
    EXPECT_NEAR(sum.getDb(), GetParam().expectedDb, 0.05);
}

// Amplitudes add, not decibels: -6.0206 dB is an amplitude of 0.5, and 0.5 + 0.5 = 1.0 is 0 dB.
INSTANTIATE_TEST_SUITE_P(Cases, MeterLevelSumCases,
                         testing::Values(SumCase{"NothingIsSilence", {}, -100.0},
                                         SumCase{"SilentSourcesStaySilent", std::vector<double>(17, -100.0), -100.0},
                                         SumCase{"BelowTheFloorIsSilence", {-120.0, -100.0}, -100.0},
                                         SumCase{"TwoHalfLevelSourcesMakeFullScale", {-6.0206, -6.0206}, 0.0},
                                         SumCase{"OneSourceAmongSilentOnes", {-20.0, -100.0, -100.0, -100.0}, -20.0}),
                         [](const testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });
} // namespace

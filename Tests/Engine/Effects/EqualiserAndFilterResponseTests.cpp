/*
 * Measures the gain of the equaliser and the filter with steady sines and compares it with the
 * theoretical response at the same frequency. For the equaliser the reference is a set of biquad
 * coefficients evaluated directly, with the bands' decibels added up; for the filter it is a
 * closed Butterworth formula. Both go through the same measuring helper, which prepares the
 * effect, lets it settle and measures each channel. A last test runs the filter with a cutoff
 * above half the sample rate.
 */
#include "Support/CaseNames.h"
#include "Support/EffectTestSignals.h"

#include <Engine/plugins/effects/dsp/EqualiserDsp.h>
#include <Engine/plugins/effects/dsp/FilterDsp.h>
#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace
{

using halden::test::caseName;
using engine::dsp::EqualiserDsp;
using engine::dsp::FilterDsp;
using Band = EqualiserDsp::Band;

constexpr double sampleRate = 48000.0;
constexpr auto pi = juce::MathConstants<double>::pi;

/** The analogue-prototype formulas of the audio EQ cookbook, evaluated on the unit circle. */
struct CookbookBiquad
{
    // Numerator b and denominator a, not divided by a0; the magnitude is a quotient of the two, so
    // a common scale would cancel.
    double b0, b1, b2, a0, a1, a2;

    double magnitudeDbAt(double hz) const
    {
        // One sample of delay at this frequency is a rotation by -w; at a quarter of the sample
        // rate z1 is -j and z2 is -1.
        const auto z1 = std::polar(1.0, -2.0 * pi * hz / sampleRate);
        const auto z2 = z1 * z1;
        return 20.0 * std::log10(std::abs((b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2)));
    }

    static CookbookBiquad make(Band band, double f0, double gainDb, double q)
    {
        // A is the square root of the linear gain, hence 40 and not 20. For 12 dB, A is about
        // 1.995 and A squared about 3.98, which is 12 dB again.
        const auto A = std::pow(10.0, gainDb / 40.0);
        const auto w0 = 2.0 * pi * f0 / sampleRate;
        const auto c = std::cos(w0);
        const auto alpha = std::sin(w0) / (2.0 * q);
        // Used by the shelves only; the peaks work with alpha directly.
        const auto k = 2.0 * std::sqrt(A) * alpha;

        switch (band)
        {
            // At 0 Hz the numerator sums to 4 * A * A * (1 - c) and the denominator to 4 * (1 -
            // c), so the gain there is A squared, the full shelf gain. The high shelf mirrors the
            // signs to reach it at half the sample rate.
            case Band::lowShelf:
                return { A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
                         (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k };
            case Band::highShelf:
                return { A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
                         (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k };
            // Both mid bands are the same kind of peak. At f0 the response reduces to (alpha * A)
            // / (alpha / A), which is A squared, so the set gain is met exactly at the centre
            // whatever q is.
            case Band::mid1:
            case Band::mid2:
                return { 1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A };
        }
        // Reached only for a band the switch does not handle. The zero coefficients then give NaN,
        // which fails the comparison in the test.
        return {};
    }
};

/** Runs a steady sine through the effect and answers its gain in dB, per channel. */
template <typename Effect>
std::vector<double> measuredGainDb(Effect& effect, double hz, int numChannels)
{
    constexpr float amplitude = 0.25f;
    // Each part is 24000 samples, half a second. A 30 Hz probe fits 15 periods into the measured
    // part, while 1001 Hz would leave half a period over, so new probe frequencies should be even
    // whole numbers.
    const auto settle = (int) sampleRate / 2, measure = (int) sampleRate / 2; // even frequencies fit whole periods

    // Comes after the caller has set the parameters, so they have to outlast prepare.
    effect.prepare(sampleRate, 512, numChannels);
    auto signal = halden::test::makeSine(hz, sampleRate, settle + measure, numChannels, amplitude);
    halden::test::processInBlocks(signal, { 512 }, [&](auto& buffer, int start, int count) { effect.process(buffer, start, count); });

    std::vector<double> gains;
    // Reading starts at settle, which keeps the filter's starting transient out of the result.
    for (int channel = 0; channel < numChannels; ++channel)
        gains.push_back(20.0 * std::log10(halden::test::sineAmplitude(signal.getReadPointer(channel, settle), measure, hz, sampleRate) / amplitude));
    return gains;
}

struct BandSetting
{
    Band band;
    float frequency, gainDb, q;
};

struct EqualiserCase
{
    const char* name;
    // Bands not listed keep their defaults, whose gain is 0 dB, so they add nothing to the
    // expected response. An empty list therefore expects 0 dB at each probe.
    std::vector<BandSetting> bands;
    std::vector<double> probeFrequencies;
};

class EqualiserResponse : public testing::TestWithParam<EqualiserCase>
{
};

TEST_P(EqualiserResponse, MatchesTheCookbookBiquadsInSeries)
{
    const auto& testCase = GetParam();

    for (auto numChannels : { 1, 2 })
    {
        for (auto hz : testCase.probeFrequencies)
        {
            // A new equaliser for each probe, so no filter state or setting carries over from the
            // previous one.
            EqualiserDsp equaliser;
            auto expectedDb = 0.0;
            for (const auto& setting : testCase.bands)
            {
                equaliser.setFrequency(setting.band, setting.frequency);
                equaliser.setGainDb(setting.band, setting.gainDb);
                equaliser.setQ(setting.band, setting.q);
                // Bands in series multiply their magnitudes, which is a sum in decibels.
                expectedDb += CookbookBiquad::make(setting.band, setting.frequency, setting.gainDb, setting.q).magnitudeDbAt(hz);
            }

            for (auto gainDb : measuredGainDb(equaliser, hz, numChannels))
                EXPECT_NEAR(gainDb, expectedDb, 0.05) << hz << " Hz, " << numChannels << " channel(s)";
        }
    }
}

// GoogleTest builds test names from the generator at the end, so the case names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bands, EqualiserResponse,
    testing::Values(EqualiserCase { "defaultsAreFlat", {}, { 40, 1000, 3000, 17000 } },
                    EqualiserCase { "lowShelfBoost", { { Band::lowShelf, 200, 12, 0.7f } }, { 30, 200, 1000, 6000 } },
                    EqualiserCase { "firstPeakCut", { { Band::mid1, 1000, -9, 2 } }, { 500, 1000, 2000 } },
                    EqualiserCase { "secondPeakBoost", { { Band::mid2, 5000, 6, 0.5f } }, { 2500, 5000, 10000 } },
                    EqualiserCase { "highShelfCut", { { Band::highShelf, 8000, -15, 1 } }, { 1000, 8000, 16000 } },
                    EqualiserCase { "allFourTogether",
                                    { { Band::lowShelf, 100, 6, 0.5f }, { Band::mid1, 800, -6, 1 }, { Band::mid2, 3000, 9, 3 }, { Band::highShelf, 12000, 4, 0.5f } },
                                    { 50, 800, 3000, 14000 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Checks landmarks that need no coefficients. Q is left at its default, because neither the gain
// at a peak's centre nor the half gain in decibels at a shelf's corner depends on it.
TEST(EqualiserResponse, PeakGivesItsFullGainAtItsCentreAndShelvesHalfAtTheirCorner)
{
    EqualiserDsp peak;
    peak.setFrequency(Band::mid1, 2000);
    peak.setGainDb(Band::mid1, 10);
    EXPECT_NEAR(measuredGainDb(peak, 2000, 1)[0], 10.0, 0.05);

    EqualiserDsp shelf;
    shelf.setFrequency(Band::lowShelf, 400);
    shelf.setGainDb(Band::lowShelf, -12);
    EXPECT_NEAR(measuredGainDb(shelf, 400, 1)[0], -6.0, 0.05);
}

struct FilterCase
{
    FilterDsp::Mode mode;
    float cutoff;
    // In Hz, like the cutoff, and held to the same even-number rule as the equaliser's probes.
    double probe;
};

class FilterResponse : public testing::TestWithParam<FilterCase>
{
};

TEST_P(FilterResponse, IsSecondOrderButterworth)
{
    const auto& testCase = GetParam();
    FilterDsp filter;
    filter.setMode(testCase.mode);
    filter.setFrequency(testCase.cutoff);

    // A bilinear-transformed Butterworth: |H|^2 = 1 / (1 + (tan(w/2) / tan(wc/2))^(+-4)).
    const auto ratio = std::tan(pi * testCase.probe / sampleRate) / std::tan(pi * testCase.cutoff / sampleRate);
    // The sign swaps passband and stopband. At the cutoff the ratio is 1 and both modes give -3.01
    // dB; a low pass at 1000 Hz probed at 4000 Hz has a ratio of about 4.09 and gives about -24.5
    // dB.
    const auto exponent = testCase.mode == FilterDsp::Mode::lowPass ? 4.0 : -4.0;
    const auto expectedDb = -10.0 * std::log10(1.0 + std::pow(ratio, exponent));

    for (auto gainDb : measuredGainDb(filter, testCase.probe, 2))
        EXPECT_NEAR(gainDb, expectedDb, 0.05) << testCase.probe << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, FilterResponse,
                         testing::Values(FilterCase { FilterDsp::Mode::lowPass, 1000, 200 },
                                         FilterCase { FilterDsp::Mode::lowPass, 1000, 1000 },
                                         FilterCase { FilterDsp::Mode::lowPass, 1000, 4000 },
                                         FilterCase { FilterDsp::Mode::lowPass, 100, 400 },
                                         FilterCase { FilterDsp::Mode::highPass, 1000, 250 },
                                         FilterCase { FilterDsp::Mode::highPass, 1000, 1000 },
                                         FilterCase { FilterDsp::Mode::highPass, 1000, 8000 },
                                         FilterCase { FilterDsp::Mode::highPass, 12000, 6000 }),
                         [](const auto& info)
                         {
                             // Mode, cutoff and probe are all needed to tell the cases apart.
                             const auto& filter = info.param;
                             return caseName(juce::String(filter.mode == FilterDsp::Mode::lowPass ? "low pass " : "high pass ") +
                                             juce::String(filter.cutoff) + " probed at " + juce::String(filter.probe));
                         });

TEST(FilterResponse, TopOfTheRangeStaysStableAtLowSampleRates)
{
    FilterDsp filter;
    // Almost twice the 11025 Hz that a rate of 22050 can represent. The setter runs before the
    // rate is known, so the filter has to cope with such a cutoff once it is prepared.
    filter.setFrequency(22000);
    filter.prepare(22050.0, 256, 1);
    auto noise = halden::test::makeNoise(22050, 1);
    filter.process(noise, 0, noise.getNumSamples());
    EXPECT_TRUE(halden::test::allFinite(noise));
    EXPECT_LT(noise.getMagnitude(0, 0, noise.getNumSamples()), 4.0f);
}

} // namespace

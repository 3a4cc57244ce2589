/*
 * Builds a low-pass kernel as a table with one row of taps per fractional position between two
 * source samples. The constructor does the costly sums once; later calls read the table.
 * findCycleLength tells a caller how many phases let a pair of whole rates land on rows exactly,
 * and interpolateTaps blends two neighbouring rows for other positions.
 */
#include "Engine/graph/PolyphaseFilter.h"

#include <cmath>
#include <numeric>

namespace engine
{

namespace
{
constexpr double kaiserBeta = 9.0;
// Beyond this a cycle of phases costs more memory than it saves.
constexpr int maximumCycleLength = 4096;

// Power series: term k is the one before times (x / 2k) squared, and the loop ends once a term
// adds under 1e-12 of the sum.
double besselI0(double x)
{
    double sum = 1.0, term = 1.0;

    for (int k = 1; k < 50; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;

        if (term < sum * 1.0e-12)
            break;
    }

    return sum;
}

double kaiser(double x)
{
    // The cut to 0 at the edge also keeps the square root's argument from going negative.
    return std::abs(x) >= 1.0 ? 0.0 : besselI0(kaiserBeta * std::sqrt(1.0 - x * x)) / besselI0(kaiserBeta);
}

double sinc(double x)
{
    return std::abs(x) < 1.0e-12
               ? 1.0
               : std::sin(juce::MathConstants<double>::pi * x) / (juce::MathConstants<double>::pi * x);
}

bool isWholeRate(double rate)
{
    return rate >= 1.0 && rate < 1.0e7 && rate == std::floor(rate);
}
} // namespace

PolyphaseFilter::PolyphaseFilter(double sourceStep, int phases) : numPhases(juce::jmax(1, phases))
{
    auto cutoff = sourceStep > 1.0 ? 1.0 / sourceStep : 1.0;
    // A step of 2 gives cut-off 0.5 and half-width 32, so 64 taps; steps above 16 meet the cap of
    // 256.
    halfWidth = juce::jlimit(zeroCrossings, maximumHalfWidth, (int) std::ceil(zeroCrossings / cutoff));

    // A capped kernel narrows the window, not the cut-off, so very fast reading stays alias-free.
    auto width = getNumTaps();
    // The extra row, for fraction 1, gives interpolateTaps an upper neighbour for the last phase.
    table.resize((size_t) (numPhases + 1) * (size_t) width);

    for (int phase = 0; phase <= numPhases; ++phase)
    {
        auto fraction = (double) phase / numPhases;

        for (int j = 0; j < width; ++j)
        {
            // With half-width 16 and fraction 0.25, tap 15 is sample k0 at distance 0.25 and tap
            // 16 the next sample at -0.75.
            auto distance = fraction + (halfWidth - 1 - j);
            table[(size_t) phase * (size_t) width + (size_t) j] =
                (float) (cutoff * sinc(cutoff * distance) * kaiser(distance / halfWidth));
        }
    }
}

int PolyphaseFilter::findCycleLength(double sourceRate, double outputRate)
{
    if (!isWholeRate(sourceRate) || !isWholeRate(outputRate))
        return 0;

    auto source = (juce::int64) sourceRate, output = (juce::int64) outputRate;
    // From 44100 to 48000 the divisor is 300, so the phases repeat after 160 output samples.
    auto cycle = output / std::gcd(source, output);
    return cycle <= maximumCycleLength ? (int) cycle : 0;
}

void PolyphaseFilter::interpolateTaps(double fraction, float* taps) const
{
    auto width = getNumTaps();
    auto scaled = juce::jlimit(0.0, (double) numPhases, fraction * numPhases);
    // At fraction 1 this stays on the last phase but one row, with alpha 1, so row1 is the table's
    // final row and not past it.
    auto phase = juce::jmin(numPhases - 1, (int) scaled);
    auto alpha = (float) (scaled - phase);
    auto* row0 = getTaps(phase);
    auto* row1 = row0 + width;

    for (int j = 0; j < width; ++j)
        taps[j] = row0[j] + alpha * (row1[j] - row0[j]);
}

} // namespace engine

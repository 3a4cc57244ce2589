/*
 * Tabulates a Kaiser-windowed sinc at a fixed grid of fractional positions, then answers a
 * position by blending the two nearest rows. The constructor sizes the kernel from the source step
 * and fills the table; computeWeights just reads it, so its cost depends on the kernel's width
 * alone.
 */
#include "Engine/graph/SincResampler.h"

#include <cmath>

namespace engine
{

namespace
{
constexpr double kaiserBeta = 9.0;

// Sums the series until a further term no longer matters at double precision's scale, with 50 as a
// bound on the loop.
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
    return std::abs(x) >= 1.0 ? 0.0 : besselI0(kaiserBeta * std::sqrt(1.0 - x * x)) / besselI0(kaiserBeta);
}

double sinc(double x)
{
    return std::abs(x) < 1.0e-12 ? 1.0 : std::sin(juce::MathConstants<double>::pi * x) / (juce::MathConstants<double>::pi * x);
}
} // namespace

SincResampler::SincResampler(double sourceStep)
{
    // Reading slower than the source needs no lower cut-off, so steps up to 1 share the same
    // 32-tap kernel.
    auto cutoff = sourceStep > 1.0 ? 1.0 / sourceStep : 1.0;
    halfWidth = juce::jlimit(zeroCrossings, maximumHalfWidth, (int) std::ceil(zeroCrossings / cutoff));

    // A capped kernel narrows the window, not the cut-off, so very fast reading stays alias-free.
    auto width = 2 * halfWidth;
    table.resize((size_t) ((numPhases + 1) * width));

    for (int phase = 0; phase <= numPhases; ++phase)
    {
        auto fraction = (double) phase / numPhases;

        for (int j = 0; j < width; ++j)
        {
            // Distance from the sample of weight j to the wanted point: positive for samples at or
            // before it, negative after.
            auto distance = fraction + (halfWidth - 1 - j);
            // A lower cut-off widens the sinc; scaling by it keeps the sum of the weights near 1,
            // and so the level.
            table[(size_t) (phase * width + j)]
                = (float) (cutoff * sinc(cutoff * distance) * kaiser(distance / halfWidth));
        }
    }
}

void SincResampler::computeWeights(double fraction, float* weights) const
{
    auto width = 2 * halfWidth;
    auto scaled = juce::jlimit(0.0, (double) numPhases, fraction * numPhases);
    // Fraction 0.3 scales to 76.8, giving row 76 and alpha 0.8; fraction 1 uses row 255 with alpha
    // 1.
    auto phase = juce::jmin(numPhases - 1, (int) scaled);
    auto alpha = (float) (scaled - phase);
    auto* row0 = table.data() + phase * width;
    auto* row1 = row0 + width;

    for (int j = 0; j < width; ++j)
        weights[j] = row0[j] + alpha * (row1[j] - row0[j]);
}

} // namespace engine

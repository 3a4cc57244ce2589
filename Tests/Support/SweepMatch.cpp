/*
 * Finds the moment of a sweep mix at which a recording begins. matchSweeps() narrows the start
 * time in two stages, a coarse grid over a few chunks and then a fine search over all samples, and
 * both score a candidate by the energy that fitGains() leaves unexplained. With the time settled
 * it fits the gains once more and looks for the window that fits worst. estimateSweepTime() can
 * supply the initial guess, and soundingPart() finds the stretch above a threshold.
 */
#include "Support/SweepMatch.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace halden::test
{

namespace
{
// Sixteen chunks of at most 512 samples cap the grid search at 8192 samples per candidate, however
// long the recording is.
constexpr int NUM_CHUNKS = 16;
constexpr int CHUNK_LENGTH = 512;
constexpr int FREQUENCY_WINDOWS = 32;
constexpr int GRID_STEPS_PER_SAMPLE = 4;

/** The sweeps' values at times startTime + i / sampleRate. */
std::vector<std::vector<double>> tabulate(const std::vector<Sweep>& sweeps, double startTime, int count,
                                          double sampleRate)
{
    // One row per sweep, worked out once, so that candidates look values up by offset instead of
    // evaluating the sweeps again.
    std::vector<std::vector<double>> table;
    for (const auto& sweep : sweeps)
    {
        auto& values = table.emplace_back((size_t) count);
        for (int i = 0; i < count; ++i)
            values[(size_t) i] = sweep.valueAt(startTime + i / sampleRate);
    }
    return table;
}

/** Least-squares gains of the sweeps' columns for the samples at `indices`, and the residual energy. */
struct Fit
{
    std::vector<double> gains;
    double residualEnergy = 0.0;
};

template <typename Value> Fit fitGains(const float* samples, const std::vector<int>& indices, Value&& valueOf)
{
    // Two sweeps at most in practice; the normal equations of a small least-squares problem.
    const auto numSweeps = valueOf.numSweeps;
    // `gram` is stored row by row; with two sweeps, entries 1 and 2 are the same cross product.
    std::vector<double> gram((size_t) (numSweeps * numSweeps)), projection((size_t) numSweeps);
    double energy = 0.0;
    for (auto i : indices)
    {
        for (int a = 0; a < numSweeps; ++a)
        {
            projection[(size_t) a] += valueOf(a, i) * samples[i];
            for (int b = 0; b < numSweeps; ++b)
                gram[(size_t) (a * numSweeps + b)] += valueOf(a, i) * valueOf(b, i);
        }
        energy += (double) samples[i] * samples[i];
    }

    Fit fit;
    fit.gains.assign((size_t) numSweeps, 0.0);
    if (numSweeps == 1)
        fit.gains[0] = gram[0] > 0.0 ? projection[0] / gram[0] : 0.0;
    else if (numSweeps == 2)
    {
        // Cramer's rule. For gram {2, 1, 1, 2} and projection {4, 5} the determinant is 3 and the
        // gains are 1 and 2. A determinant of zero leaves both gains 0, so the residual is the
        // recording's whole energy.
        const auto determinant = gram[0] * gram[3] - gram[1] * gram[2];
        if (std::abs(determinant) > 0.0)
        {
            fit.gains[0] = (projection[0] * gram[3] - projection[1] * gram[1]) / determinant;
            fit.gains[1] = (projection[1] * gram[0] - projection[0] * gram[2]) / determinant;
        }
    }
    // |x - G g|^2 = |x|^2 - g.(G^T x) at the least-squares gains.
    fit.residualEnergy = energy;
    for (int a = 0; a < numSweeps; ++a)
        fit.residualEnergy -= fit.gains[(size_t) a] * projection[(size_t) a];
    return fit;
}

/** Chunks spread over the whole recording: its start and its end both weigh in, so a shift by
    one period of the sweep, which fits a short stretch, does not fit them all. */
std::vector<int> spreadChunks(int numSamples)
{
    std::vector<int> indices;
    // Short recordings get shorter chunks: 1600 samples give 16 chunks of 100. Below 16 samples
    // the length would be 0 and nothing would be compared.
    const auto length = std::min(CHUNK_LENGTH, numSamples / NUM_CHUNKS);
    for (int chunk = 0; chunk < NUM_CHUNKS; ++chunk)
    {
        // The first chunk starts at 0 and the last ends on the final sample: for 16000 samples the
        // starts run 0, 1032 and so on up to 15488. The product is taken in 64 bits because it can
        // outgrow an int.
        const auto start = (int) ((juce::int64)(numSamples - length) * chunk / (NUM_CHUNKS - 1));
        for (int i = 0; i < length; ++i)
            indices.push_back(start + i);
    }
    return indices;
}

struct GridValues
{
    // Held by reference, so the table must outlive this object.
    const std::vector<std::vector<double>>& table;
    int offset;
    int numSweeps;
    double operator()(int sweep, int i) const
    {
        // One recorded sample spans four grid steps: at offset 3, sample 10 reads column 43.
        return table[(size_t) sweep][(size_t) (offset + i * GRID_STEPS_PER_SAMPLE)];
    }
};

// Evaluates the sweeps directly, so the start time need not lie on the grid.
struct ExactValues
{
    const std::vector<Sweep>& sweeps;
    double startTime, sampleRate;
    int numSweeps;
    double operator()(int sweep, int i) const { return sweeps[(size_t) sweep].valueAt(startTime + i / sampleRate); }
};

/** The start time, on a grid of a quarter sample, whose fit over the spread chunks leaves the
    least. Finer than a sample: half a period off and upside down, a high sweep fits a short
    stretch nearly as well as in place. */
double searchGrid(const float* samples, int numSamples, double sampleRate, const std::vector<Sweep>& sweeps,
                  double firstTime, double searchSeconds)
{
    const auto gridRate = sampleRate * GRID_STEPS_PER_SAMPLE;
    // Covers the search range on both sides with both ends included: 0.5 s at 8000 Hz is 32000
    // steps, so 32001 candidates.
    const auto numCandidates = (int) std::ceil(2.0 * searchSeconds * gridRate) + 1;
    // The extra columns let the last candidate read its last sample within the table.
    const auto table = tabulate(sweeps, firstTime, numCandidates + numSamples * GRID_STEPS_PER_SAMPLE, gridRate);
    const auto indices = spreadChunks(numSamples);
    int best = 0;
    double bestResidual = std::numeric_limits<double>::max();
    for (int candidate = 0; candidate < numCandidates; ++candidate)
    {
        const auto fit = fitGains(samples, indices, GridValues{table, candidate, (int) sweeps.size()});
        // The strict comparison keeps the earliest of equal candidates.
        if (fit.residualEnergy < bestResidual)
        {
            bestResidual = fit.residualEnergy;
            best = candidate;
        }
    }
    return firstTime + best / gridRate;
}

/** Golden-section search of the start time within a sample either side, over every sample. */
double refineFraction(const float* samples, const std::vector<int>& all, double sampleRate,
                      const std::vector<Sweep>& sweeps, double around)
{
    // The gains are fitted anew for each time, so only the time is searched.
    const auto residualAt = [&](double time) {
        return fitGains(samples, all, ExactValues{sweeps, time, sampleRate, (int) sweeps.size()}).residualEnergy;
    };
    // About 0.618. Its square equals one minus itself, so when the interval shrinks one old probe
    // falls where a new one is needed, and each step costs a single new fit.
    const auto ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    auto low = around - 1.0 / sampleRate, high = around + 1.0 / sampleRate;
    auto x1 = high - ratio * (high - low), x2 = low + ratio * (high - low);
    auto f1 = residualAt(x1), f2 = residualAt(x2);
    // 24 steps shrink the two-sample interval by about 100000 times, to some 0.00002 of a sample.
    for (int step = 0; step < 24; ++step)
    {
        // The lower probe tells which end to drop. This relies on the residual having a single
        // valley in the interval, which is why the grid search has to come first.
        if (f1 < f2)
        {
            high = x2;
            x2 = x1;
            f2 = f1;
            x1 = high - ratio * (high - low);
            f1 = residualAt(x1);
        }
        else
        {
            low = x1;
            x1 = x2;
            f1 = f2;
            x2 = low + ratio * (high - low);
            f2 = residualAt(x2);
        }
    }
    return (low + high) / 2.0;
}
} // namespace

SweepMatch matchSweeps(const float* samples, int numSamples, double sampleRate, const std::vector<Sweep>& sweeps,
                       double guessTime, double searchSeconds, double windowSeconds)
{
    SweepMatch match;
    // fitGains() solves for one or two sweeps only. A refused input returns the defaults: no gains
    // and a worst residual of 1.
    if (numSamples <= NUM_CHUNKS || sweeps.empty() || sweeps.size() > 2)
        return match;

    const auto onGrid = searchGrid(samples, numSamples, sampleRate, sweeps, guessTime - searchSeconds, searchSeconds);
    std::vector<int> all((size_t) numSamples);
    std::iota(all.begin(), all.end(), 0);
    match.startTime = refineFraction(samples, all, sampleRate, sweeps, onGrid);

    const ExactValues values{sweeps, match.startTime, sampleRate, (int) sweeps.size()};
    match.gains = fitGains(samples, all, values).gains;
    // At least one sample, or the loop below would never advance.
    const auto window = std::max(1, (int) std::lround(windowSeconds * sampleRate));
    // Cleared from its default of 1, which would otherwise hide smaller residuals.
    match.worstResidual = 0.0;
    // Only whole windows count: 1000 samples in windows of 480 are measured at 0 and 480, and the
    // last 40 are left out.
    for (int start = 0; start + window <= numSamples; start += window)
    {
        double residual = 0.0, fitted = 0.0;
        for (int i = start; i < start + window; ++i)
        {
            double value = 0.0;
            for (int sweep = 0; sweep < values.numSweeps; ++sweep)
                value += match.gains[(size_t) sweep] * values(sweep, i);
            residual += (samples[i] - value) * (samples[i] - value);
            fitted += value * value;
        }
        // A window where the fit is silent has nothing to compare with and counts as 1.
        const auto relative = fitted > 0.0 ? std::sqrt(residual / fitted) : 1.0;
        if (relative > match.worstResidual)
        {
            match.worstResidual = relative;
            match.worstWindow = start;
        }
    }
    return match;
}

double estimateSweepTime(const float* samples, int numSamples, double sampleRate, const Sweep& sweep)
{
    // Zero crossings give each window's frequency; the sweep's law turns it into its time.
    const auto growth = std::log(sweep.toHz / sweep.fromHz) / sweep.seconds;
    const auto window = numSamples / FREQUENCY_WINDOWS;
    double sum = 0.0;
    int counted = 0;
    // A window needs two samples to hold a crossing; recordings under 64 samples skip the loop and
    // yield 0.
    for (int w = 0; w < FREQUENCY_WINDOWS && window > 1; ++w)
    {
        int crossings = 0;
        for (int i = w * window + 1; i < (w + 1) * window; ++i)
            crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
        // Two crossings make a cycle, and a window has one fewer pair than samples: 20 crossings
        // in 481 samples at 48000 Hz give 1000 Hz.
        const auto frequency = crossings * sampleRate / (2.0 * (window - 1));
        // The logarithm below has no finite value for a window without crossings.
        if (frequency <= 0.0)
            continue;
        const auto middle = (w * window + window / 2.0) / sampleRate;
        // The sweep's time at the window's middle, less that middle's place in the recording, is
        // the window's own estimate for sample 0.
        sum += std::log(frequency / sweep.fromHz) / growth - middle;
        ++counted;
    }
    return counted > 0 ? sum / counted : 0.0;
}

juce::Range<int> soundingPart(const juce::AudioBuffer<float>& audio, float threshold)
{
    // Starting values that are the wrong way round, so a buffer with nothing above the threshold
    // ends as an empty range.
    int first = audio.getNumSamples(), last = -1;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (std::abs(audio.getSample(channel, i)) > threshold)
            {
                first = std::min(first, i);
                last = std::max(last, i);
            }
    return last >= first ? juce::Range<int>(first, last + 1) : juce::Range<int>();
}

} // namespace halden::test

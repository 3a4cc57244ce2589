#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace engine
{

/** The interpolation low-pass of one fixed ratio of source samples per output sample, a
    Kaiser-windowed sinc tabulated once as a bank of phases: phase p holds the taps for a point
    p / numPhases of a sample past a source sample. Above a ratio of 1 the cut-off falls with it,
    so downsampling and fast varispeed do not alias.

    A converter between two fixed rates visits only a short cycle of phases; built with exactly
    those (see findCycleLength) it reads its taps straight from the table. Arbitrary positions
    (varispeed, a clip that starts between two samples) interpolate between neighbouring phases.
    Nothing here allocates after construction, so the audio thread may use it.
*/
class PolyphaseFilter
{
public:
    /** sourceStep: source samples advanced per output sample (> 0). */
    PolyphaseFilter(double sourceStep, int numPhases);

    /** Phases enough to interpolate at any position. */
    static constexpr int densePhases = 256;

    /** The output samples after which a conversion between two whole rates visits its phases
        again, when that cycle is short enough to tabulate exactly; 0 otherwise. */
    static int findCycleLength(double sourceRate, double outputRate);

    /** Taps on each side of the interpolation point. */
    int getHalfWidth() const { return halfWidth; }
    int getNumTaps() const { return 2 * halfWidth; }
    int getNumPhases() const { return numPhases; }

    /** The taps of one phase (0...numPhases): tap j belongs to source sample k0 - halfWidth + 1 + j. */
    const float* getTaps(int phase) const { return table.data() + (size_t) phase * (size_t) getNumTaps(); }

    /** Fills `taps` (getNumTaps() values) for a point `fraction` (0...1) past source sample k0. */
    void interpolateTaps(double fraction, float* taps) const;

    /** Filters one channel: the sum of the taps times the source samples from `firstSample` on. */
    static float apply(const float* taps, const float* firstSample, int numTaps) noexcept
    {
        // Four running sums let the products overlap instead of waiting on one another.
        float sums[4] = {};
        int j = 0;

        for (; j + 4 <= numTaps; j += 4)
            for (int k = 0; k < 4; ++k)
                sums[k] += taps[j + k] * firstSample[j + k];

        for (; j < numTaps; ++j)
            sums[0] += taps[j] * firstSample[j];

        return (sums[0] + sums[1]) + (sums[2] + sums[3]);
    }

private:
    static constexpr int zeroCrossings = 16, maximumHalfWidth = 256;

    int halfWidth = zeroCrossings;
    const int numPhases;
    std::vector<float> table; // (numPhases + 1) rows of getNumTaps() taps
};

} // namespace engine

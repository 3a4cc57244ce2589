#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace engine
{

/** A windowed-sinc (Kaiser) interpolation kernel for one fixed ratio of source samples per
    output sample. Above a ratio of 1 the cut-off falls with it, so downsampling and fast
    varispeed do not alias. The kernel is tabulated at construction; interpolating allocates
    nothing and may run on the audio thread.
*/
class SincResampler
{
public:
    /** sourceStep: source samples advanced per output sample (> 0). */
    explicit SincResampler(double sourceStep);

    /** Taps on each side of the interpolation point. */
    int getHalfWidth() const { return halfWidth; }

    /** Fills `weights` (2 * halfWidth values) for a position `fraction` (0...1) past source
        sample k0; weight j belongs to source sample k0 - halfWidth + 1 + j.
    */
    void computeWeights(double fraction, float* weights) const;

private:
    static constexpr int zeroCrossings = 16, maximumHalfWidth = 256, numPhases = 256;

    int halfWidth = zeroCrossings;
    std::vector<float> table; // (numPhases + 1) rows of 2 * halfWidth weights
};

} // namespace engine

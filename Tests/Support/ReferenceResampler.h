#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace halden::test
{

/** The interpolation the engine's clips were resampled with before its filter was tabulated,
    evaluated exactly in double precision at every output sample: a Kaiser-windowed sinc
    (beta 9, 16 zero crossings, the cut-off at the lower of the two rates' Nyquist frequencies).
    It is what "today's sound" means to the resampling tests. Samples outside the source are
    silence.
*/
class ReferenceResampler
{
public:
    ReferenceResampler(double sourceRate, double outputRate);

    /** The value at source position `position` (in source samples) of one channel. */
    double valueAt(const float* source, int numSource, double position) const;

    /** numOutput samples per channel; output sample n sits at source position firstPosition + n * step. */
    juce::AudioBuffer<float> resample(const juce::AudioBuffer<float>& source, int numOutput,
                                      double firstPosition = 0.0) const;

private:
    double step, cutoff;
    int halfWidth;
};

/** An exponential sweep from `fromHz` to `toHz` over the whole buffer, at `amplitude`. */
struct Sweep
{
    double fromHz, toHz, seconds;
    float amplitude = 0.5f;

    double valueAt(double time) const;
    double frequencyAt(double time) const;
    juce::AudioBuffer<float> generate(int numChannels, double sampleRate) const;
};

} // namespace halden::test

#pragma once

#include <juce_core/juce_core.h>

namespace halden::test
{

/** Noise that sounds roughly like talk: its spectrum falls off above a few hundred hertz, and it
    comes in syllables of about a fifth of a second with a short pause every few seconds.
    Deterministic for a seed, and generated block by block so that long files need no memory.
    It uses no test framework, so the benchmarks build it too.
*/
class SpeechLikeNoise
{
public:
    SpeechLikeNoise(double sampleRate, juce::int64 seed);

    /** The next numSamples samples, peaking near `amplitude`. */
    void fill(float* samples, int numSamples, float amplitude);

private:
    float nextEnvelope();

    const double sampleRate;
    juce::Random random;
    juce::int64 position = 0;
    double lowPassState = 0.0, bandState = 0.0, syllablePhase = 0.0, syllableRate = 4.0;
};

} // namespace halden::test

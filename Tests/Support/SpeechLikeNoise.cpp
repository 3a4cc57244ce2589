#include "Support/SpeechLikeNoise.h"

#include <cmath>

namespace halden::test
{

namespace
{
constexpr double pauseEverySeconds = 3.0, pauseSeconds = 0.4;

double onePoleCoefficient(double cutoffHz, double sampleRate)
{
    return 1.0 - std::exp(-juce::MathConstants<double>::twoPi * cutoffHz / sampleRate);
}
} // namespace

SpeechLikeNoise::SpeechLikeNoise(double rate, juce::int64 seed) : sampleRate(rate), random(seed) {}

float SpeechLikeNoise::nextEnvelope()
{
    auto seconds = (double) position / sampleRate;

    if (std::fmod(seconds, pauseEverySeconds) > pauseEverySeconds - pauseSeconds)
        return 0.0f;

    syllablePhase += syllableRate / sampleRate;

    // Each syllable takes a slightly different time, as speech does.
    if (syllablePhase >= 1.0)
    {
        syllablePhase -= 1.0;
        syllableRate = 3.0 + 3.0 * random.nextDouble();
    }

    auto shape = std::sin(juce::MathConstants<double>::pi * syllablePhase);
    return (float) (shape * shape);
}

void SpeechLikeNoise::fill(float* samples, int numSamples, float amplitude)
{
    // A broad band around the voice's formants: low-passed noise minus its lowest part, plus a
    // little of the raw noise for the sibilants.
    const auto lowPass = onePoleCoefficient(3000.0, sampleRate), highPass = onePoleCoefficient(150.0, sampleRate);

    for (int i = 0; i < numSamples; ++i, ++position)
    {
        auto white = random.nextDouble() * 2.0 - 1.0;
        lowPassState += lowPass * (white - lowPassState);
        bandState += highPass * (lowPassState - bandState);
        auto voiced = 2.5 * (lowPassState - bandState) + 0.05 * white;
        samples[i] = amplitude * nextEnvelope() * (float) juce::jlimit(-1.0, 1.0, voiced);
    }
}

} // namespace halden::test

/*
 * Builds test tones, impulses and noise in memory and measures what comes back from them. The
 * sine, impulse and square makers hand a per-frame function to one shared loop, while noise fills
 * its buffer channel by channel. The measuring functions read samples without changing them and
 * keep no state, so calls can come in any order.
 */
#include "Support/EffectTestSignals.h"

#include <cmath>
#include <complex>

namespace halden::test
{

namespace
{
// Calls sampleAt once per frame and copies the value to every channel, so the channels are
// identical.
template <typename SampleAt>
juce::AudioBuffer<float> makeSignal(int numSamples, int numChannels, SampleAt&& sampleAt)
{
    juce::AudioBuffer<float> buffer(numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = sampleAt(i);
        for (int channel = 0; channel < numChannels; ++channel)
            buffer.setSample(channel, i, value);
    }
    return buffer;
}
} // namespace

juce::AudioBuffer<float> makeSine(double frequencyHz, double sampleRate, int numSamples, int numChannels, float amplitude)
{
    const auto step = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    return makeSignal(numSamples, numChannels, [&](int i) { return amplitude * (float) std::sin(step * i); });
}

juce::AudioBuffer<float> makeImpulse(int numSamples, int numChannels, int position, float amplitude)
{
    return makeSignal(numSamples, numChannels, [&](int i) { return i == position ? amplitude : 0.0f; });
}

juce::AudioBuffer<float> makeNoise(int numSamples, int numChannels, float amplitude, juce::int64 seed)
{
    // One generator runs on from channel to channel, so the channels differ, yet the same seed and
    // shape repeat the same noise.
    juce::Random random(seed);
    juce::AudioBuffer<float> buffer(numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample(channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

juce::AudioBuffer<float> makeSquare(double frequencyHz, double sampleRate, int numSamples, int numChannels, float level)
{
    // Kept as a fraction so that rounding does not add up: 1000 Hz at 48000 gives 24, so frames 0
    // to 23 are +level and 24 to 47 are -level.
    const auto halfPeriod = sampleRate / (2.0 * frequencyHz);
    return makeSignal(numSamples, numChannels, [&](int i) { return ((int) (i / halfPeriod)) % 2 == 0 ? level : -level; });
}

double sineAmplitude(const float* samples, int numSamples, double frequencyHz, double sampleRate)
{
    const auto step = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    std::complex<double> sum;
    for (int i = 0; i < numSamples; ++i)
        sum += (double) samples[i] * std::polar(1.0, -step * i);
    // A real sine of amplitude A sums to A * N / 2, hence the factor 2: 0.5 over 480 samples sums
    // to 120 and gives 0.5 again.
    return 2.0 * std::abs(sum) / numSamples;
}

double zeroCrossingFrequency(const float* samples, int numSamples, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (int i = 1; i < numSamples; ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            // Interpolates between the two samples: -0.25 followed by 0.75 crosses a quarter of a
            // sample after i - 1. The divisor cannot be zero, as the first is negative and the
            // second is not.
            const auto where = (i - 1) + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
            if (crossings++ == 0)
                first = where;
            last = where;
        }
    }

    // N crossings span N - 1 periods: 11 crossings over 480 samples at 48000 give 1000 Hz. Fewer
    // than two span no period and give 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite(buffer.getSample(channel, i)))
                return false;
    return true;
}

float maxDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert(a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    auto largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax(largest, std::abs(a.getSample(channel, i) - b.getSample(channel, i)));
    return largest;
}

} // namespace halden::test

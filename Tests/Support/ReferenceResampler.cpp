/*
 * Resamples audio by summing a windowed sinc directly around each output position, and generates
 * the exponential sweeps that can be fed to it. The constructor fixes the step, cut-off and kernel
 * width for one pair of rates, and no method changes them afterwards. resample() turns each output
 * index into a fractional source position, and valueAt() weighs the neighbouring source samples
 * with sinc() and kaiser().
 */
#include "Support/ReferenceResampler.h"

#include <cmath>

namespace halden::test
{

namespace
{
constexpr double kaiserBeta = 9.0;
constexpr int zeroCrossings = 16;

double kaiser(double x)
{
    static const auto atTheCentre = std::cyl_bessel_i(0.0, kaiserBeta);
    return std::abs(x) >= 1.0 ? 0.0 : std::cyl_bessel_i(0.0, kaiserBeta * std::sqrt(1.0 - x * x)) / atTheCentre;
}

double sinc(double x)
{
    const auto pi = juce::MathConstants<double>::pi;
    return std::abs(x) < 1.0e-12 ? 1.0 : std::sin(pi * x) / (pi * x);
}
} // namespace

// From 96000 to 48000 Hz the step is 2, the cut-off 0.5 and halfWidth 32 source samples; from
// 48000 to 96000 Hz they are 0.5, 1 and 16. Each initialiser reads the one before it, so the
// members must stay declared in this order.
ReferenceResampler::ReferenceResampler(double sourceRate, double outputRate)
    : step(sourceRate / outputRate), cutoff(step > 1.0 ? 1.0 / step : 1.0),
      halfWidth((int) std::ceil(zeroCrossings / cutoff))
{
}

double ReferenceResampler::valueAt(const float* source, int numSource, double position) const
{
    const auto whole = (int) std::floor(position);
    double sum = 0.0;

    // Covers 2 * halfWidth taps: position 10.25 with halfWidth 16 runs from k = -5 to 26, where
    // the window reaches zero.
    for (int k = whole - halfWidth + 1; k <= whole + halfWidth; ++k)
        if (k >= 0 && k < numSource)
        {
            const auto distance = position - k;
            // The factor cutoff offsets the widening of the sinc, which keeps the gain near one
            // when downsampling.
            sum += source[k] * cutoff * sinc(cutoff * distance) * kaiser(distance / halfWidth);
        }

    return sum;
}

juce::AudioBuffer<float> ReferenceResampler::resample(const juce::AudioBuffer<float>& source, int numOutput,
                                                      double firstPosition) const
{
    juce::AudioBuffer<float> output(source.getNumChannels(), numOutput);

    for (int channel = 0; channel < source.getNumChannels(); ++channel)
        for (int n = 0; n < numOutput; ++n)
            output.setSample(
                channel, n,
                (float) valueAt(source.getReadPointer(channel), source.getNumSamples(), firstPosition + n * step));

    return output;
}

double Sweep::frequencyAt(double time) const
{
    return fromHz * std::pow(toHz / fromHz, time / seconds);
}

double Sweep::valueAt(double time) const
{
    const auto growth = std::log(toHz / fromHz) / seconds;
    // This is the integral of twoPi * frequencyAt() from 0 to time, so the sweep starts at phase
    // zero.
    const auto phase = juce::MathConstants<double>::twoPi * fromHz * (std::exp(growth * time) - 1.0) / growth;
    return amplitude * std::sin(phase);
}

juce::AudioBuffer<float> Sweep::generate(int numChannels, double sampleRate) const
{
    juce::AudioBuffer<float> audio(numChannels, (int) std::llround(seconds * sampleRate));

    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int channel = 0; channel < numChannels; ++channel)
            audio.setSample(channel, i, (float) valueAt(i / sampleRate));

    return audio;
}

} // namespace halden::test

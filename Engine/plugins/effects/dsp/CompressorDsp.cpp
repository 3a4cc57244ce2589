/*
 * Turns the peak across all channels into one gain per sample and applies it to every channel. The
 * detector reads the input before any gain touches it, and the envelope carries over from block to
 * block until reset() clears it. Threshold, ratio and output gain glide, while attack and release
 * are read afresh for each block.
 */
#include "Engine/plugins/effects/dsp/CompressorDsp.h"

namespace engine::dsp
{

void CompressorDsp::prepare(double newSampleRate, int /*maxBlockSize*/, int /*numChannels*/)
{
    sampleRate = newSampleRate;
    smoothedThreshold.reset(sampleRate, parameterGlideSeconds);
    smoothedRatio.reset(sampleRate, parameterGlideSeconds);
    smoothedOutputGain.reset(sampleRate, parameterGlideSeconds);
    reset();
}

void CompressorDsp::reset()
{
    envelope = 0.0f;
    setSmoothingTargets();
    smoothedThreshold.setCurrentAndTargetValue(smoothedThreshold.getTargetValue());
    smoothedRatio.setCurrentAndTargetValue(smoothedRatio.getTargetValue());
    smoothedOutputGain.setCurrentAndTargetValue(smoothedOutputGain.getTargetValue());
}

void CompressorDsp::setSmoothingTargets() noexcept
{
    smoothedThreshold.setTargetValue(threshold.get());
    smoothedRatio.setTargetValue(ratio.get());
    smoothedOutputGain.setTargetValue(juce::Decibels::decibelsToGain(outputGainDb.get()));
}

// The result is the fraction of the remaining distance covered per sample: 100 ms at 44.1 kHz is
// 4410 samples, giving about 0.00023. The parameters' minimums of 0.3 and 10 ms keep the divisor
// above zero.
float CompressorDsp::smoothingCoefficientForMs(float ms) const noexcept
{
    // One-pole follower reaching 1 - 1/e of a step after the given time.
    return 1.0f - (float) std::exp(-1.0 / (ms * 0.001 * sampleRate));
}

void CompressorDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    setSmoothingTargets();

    const auto attack = smoothingCoefficientForMs(attackMs.get());
    const auto release = smoothingCoefficientForMs(releaseMs.get());
    const auto numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        auto peak = 0.0f;
        for (int channel = 0; channel < numChannels; ++channel)
            peak = juce::jmax(peak, std::abs(channels[channel][i]));

        envelope += (peak > envelope ? attack : release) * (peak - envelope);

        // All three glides advance on each sample, even below the threshold, so they keep time
        // whatever the level.
        const auto currentThreshold = smoothedThreshold.getNextValue();
        const auto currentRatio = smoothedRatio.getNextValue();
        auto gain = smoothedOutputGain.getNextValue();

        // With threshold 0.5, ratio 0.5 and envelope 1 the factor is 2^-0.5, about 0.71, so 6 dB
        // over comes out as 3. Ratio 0 gives threshold / envelope.
        if (envelope > currentThreshold)
            gain *= std::pow(envelope / currentThreshold, currentRatio - 1.0f);

        for (int channel = 0; channel < numChannels; ++channel)
            channels[channel][i] *= gain;
    }
}

} // namespace engine::dsp

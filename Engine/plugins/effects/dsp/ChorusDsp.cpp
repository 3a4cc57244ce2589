/*
 * Mixes each channel with a copy read from a delay line whose length follows one sine LFO shared
 * by all channels. prepare() sizes the line for the longest sweep; process() reloads the smoothing
 * targets from the parameters, then steps the glides, the line and the LFO together once per
 * sample. Speed alone is not smoothed and takes effect at the next block.
 */
#include "Engine/plugins/effects/dsp/ChorusDsp.h"

namespace engine::dsp
{

namespace
{
constexpr double minimumDelayMs = 5.0;
}

void ChorusDsp::prepare(double newSampleRate, int /*maxBlockSize*/, int numChannels)
{
    sampleRate = newSampleRate;
    // Room for the longest delay plus one sample: at 44.1 kHz, 5 + 20 ms is 1102.5 samples, so the
    // line is prepared for 1104.
    line.prepare((int) std::ceil((minimumDelayMs + depthMs.getMaximum()) * 0.001 * sampleRate) + 1, numChannels);

    smoothedDepthSamples.reset(sampleRate, parameterGlideSeconds);
    smoothedWidth.reset(sampleRate, parameterGlideSeconds);
    smoothedMix.reset(sampleRate, parameterGlideSeconds);
    reset();
}

void ChorusDsp::reset()
{
    line.clear();
    lfo.reset();
    jumpSmoothingToTargets();
}

void ChorusDsp::setSmoothingTargets() noexcept
{
    smoothedDepthSamples.setTargetValue((float) (depthMs.get() * 0.001 * sampleRate));
    smoothedWidth.setTargetValue(width.get());
    smoothedMix.setTargetValue(mixProportion.get());
}

void ChorusDsp::jumpSmoothingToTargets() noexcept
{
    setSmoothingTargets();
    smoothedDepthSamples.setCurrentAndTargetValue(smoothedDepthSamples.getTargetValue());
    smoothedWidth.setCurrentAndTargetValue(smoothedWidth.getTargetValue());
    smoothedMix.setCurrentAndTargetValue(smoothedMix.getTargetValue());
}

void ChorusDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    setSmoothingTargets();

    const auto numChannels = juce::jmin(buffer.getNumChannels(), line.getNumChannels());
    auto* const* channels = buffer.getArrayOfWritePointers();
    const auto minimumDelaySamples = (float) (minimumDelayMs * 0.001 * sampleRate);
    const auto rateHz = speedHz.get();

    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        const auto depth = smoothedDepthSamples.getNextValue();
        // Full width turns channel 1 by pi, half a cycle; a width of 0.5 turns it by a quarter,
        // and channel 0 is never offset.
        const auto stereoOffset = juce::MathConstants<double>::pi * smoothedWidth.getNextValue();
        const auto wet = smoothedMix.getNextValue();

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto sweep = lfo.unipolarValue(channel * stereoOffset);
            const auto input = channels[channel][i];
            const auto delayed = line.read(channel, minimumDelaySamples + depth * sweep);
            line.write(channel, input);
            channels[channel][i] = input * (1.0f - wet) + delayed * wet;
        }

        // Advanced after the channel loop so that every channel of a frame sees the same line
        // position and LFO phase.
        line.advance();
        lfo.advance(rateHz, sampleRate);
    }
}

} // namespace engine::dsp

/*
 * Runs each channel through a feedback delay line and blends the delayed signal with the input.
 * prepare() sizes the line for the longest length, so later length changes only move the read
 * position. process() takes new targets from the parameters at the start of each block and glides
 * towards them sample by sample; reset() jumps to them instead and clears the line.
 */
#include "Engine/plugins/effects/dsp/DelayDsp.h"

namespace engine::dsp
{

namespace
{
// Four times the usual glide: a length change moves the read position, and the slower it moves the
// smaller the pitch bend.
constexpr double lengthGlideSeconds = 0.2;
} // namespace

void DelayDsp::prepare(double newSampleRate, int /*maxBlockSize*/, int numChannels)
{
    sampleRate = newSampleRate;
    line.prepare((int) std::ceil(lengthMs.getMaximum() * 0.001 * sampleRate) + 1, numChannels);

    delaySamples.reset(sampleRate, lengthGlideSeconds);
    feedbackGain.reset(sampleRate, parameterGlideSeconds);
    mix.reset(sampleRate, parameterGlideSeconds);
    reset();
}

void DelayDsp::reset()
{
    line.clear();
    jumpSmoothingToTargets();
}

float DelayDsp::lengthInSamples() const noexcept
{
    return (float) (lengthMs.get() * 0.001 * sampleRate);
}

void DelayDsp::setSmoothingTargets() noexcept
{
    delaySamples.setTargetValue(lengthInSamples());
    // -30 dB becomes about 0.032, so the lowest setting still feeds a little back; 0 dB becomes 1,
    // where repeats keep their level.
    feedbackGain.setTargetValue(juce::Decibels::decibelsToGain(feedbackDb.get(), -1000.0f));
    mix.setTargetValue(mixProportion.get());
}

void DelayDsp::jumpSmoothingToTargets() noexcept
{
    setSmoothingTargets();
    delaySamples.setCurrentAndTargetValue(delaySamples.getTargetValue());
    feedbackGain.setCurrentAndTargetValue(feedbackGain.getTargetValue());
    mix.setCurrentAndTargetValue(mix.getTargetValue());
}

void DelayDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    setSmoothingTargets();

    const auto numChannels = juce::jmin(buffer.getNumChannels(), line.getNumChannels());
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        const auto delay = delaySamples.getNextValue();
        const auto feedback = feedbackGain.getNextValue();
        const auto wet = mix.getNextValue();

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto input = channels[channel][i];
            const auto delayed = line.read(channel, delay);
            // The line is fed whatever the mix is, so raising the mix from 0 brings in echoes of
            // audio already played.
            line.write(channel, input + feedback * delayed);
            channels[channel][i] = input * (1.0f - wet) + delayed * wet;
        }

        line.advance();
    }
}

} // namespace engine::dsp

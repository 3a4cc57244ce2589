/*
 * For each sample, one LFO position and one smoothed depth give a coefficient shared by all
 * channels, and each channel then runs its own all-pass chain with feedback. The smoothers and the
 * LFO step once per sample, outside the channel loop, so the channels sweep together. prepare()
 * has to size the channel states first; buffer channels beyond that count are left as they were.
 */
#include "Engine/plugins/effects/dsp/PhaserDsp.h"

namespace engine::dsp
{

namespace
{
constexpr float lowestSweepHz = 100.0f;
}

void PhaserDsp::prepare(double newSampleRate, int /*maxBlockSize*/, int numChannels)
{
    jassert(numChannels > 0);
    sampleRate = newSampleRate;
    channelStates.assign((size_t) numChannels, {});

    smoothedFeedback.reset(sampleRate, parameterGlideSeconds);
    smoothedDepth.reset(sampleRate, parameterGlideSeconds);
    reset();
}

void PhaserDsp::reset()
{
    std::fill(channelStates.begin(), channelStates.end(), ChannelState {});
    lfo.reset();
    smoothedFeedback.setCurrentAndTargetValue(feedback.get());
    smoothedDepth.setCurrentAndTargetValue(depthOctaves.get());
}

float PhaserDsp::allPassCoefficientForSweep(float sweep, float depth) const noexcept
{
    const auto highestHz = (float) (sampleRate * 0.45);
    // Depth 5 at sweep 1 gives 100 * 2^5 = 3200 Hz. The cap keeps the tangent below its pole at
    // half the sample rate.
    const auto hz = juce::jmin(highestHz, lowestSweepHz * std::exp2(depth * sweep));
    const auto t = std::tan(juce::MathConstants<float>::pi * hz / (float) sampleRate);
    return (t - 1.0f) / (t + 1.0f);
}

float PhaserDsp::runChain(ChannelState& state, float input, float coefficient) noexcept
{
    auto signal = input;

    for (auto& memory : state.stageMemory)
    {
        // One memory per stage is enough for (c + z^-1) / (1 + c z^-1), which has unit gain at
        // every frequency and changes only the phase.
        const auto output = coefficient * signal + memory;
        memory = signal - coefficient * output;
        signal = output;
    }

    return signal;
}

void PhaserDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    smoothedFeedback.setTargetValue(feedback.get());
    smoothedDepth.setTargetValue(depthOctaves.get());

    const auto numChannels = juce::jmin(buffer.getNumChannels(), (int) channelStates.size());
    auto* const* channels = buffer.getArrayOfWritePointers();
    const auto currentRateHz = rateHz.get();

    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        const auto sweep = lfo.unipolarValue();
        const auto coefficient = allPassCoefficientForSweep(sweep, smoothedDepth.getNextValue());
        const auto feedbackGain = smoothedFeedback.getNextValue();

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto& state = channelStates[(size_t) channel];
            const auto input = channels[channel][i];
            // The value fed back is the previous sample's output; as the chain has unit gain, a
            // feedback of at most 0.99 lets the loop decay.
            state.lastChainOutput = runChain(state, input + feedbackGain * state.lastChainOutput, coefficient);
            channels[channel][i] = 0.5f * (input + state.lastChainOutput);
        }

        lfo.advance(currentRateHz, sampleRate);
    }
}

} // namespace engine::dsp

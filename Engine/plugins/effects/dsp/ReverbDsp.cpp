/*
 * Wraps juce::Reverb: process() gathers the five stored controls into a parameter set, hands it
 * over if it differs from what the reverb has, then runs the block in place.
 */
#include "Engine/plugins/effects/dsp/ReverbDsp.h"

namespace engine::dsp
{

void ReverbDsp::prepare(double sampleRate, int /*maxBlockSize*/, int /*numChannels*/)
{
    // Parameters first: setSampleRate makes the reverb's gains start at their targets.
    reverb.setParameters(currentParameters());
    reverb.setSampleRate(sampleRate);
}

void ReverbDsp::reset()
{
    reverb.reset();
}

juce::Reverb::Parameters ReverbDsp::currentParameters() const noexcept
{
    juce::Reverb::Parameters parameters;
    parameters.roomSize = roomSize.get();
    parameters.damping = damping.get();
    parameters.wetLevel = wetLevel.get();
    parameters.dryLevel = dryLevel.get();
    parameters.width = width.get();
    // Freeze stays off. As this is constant, passParametersToReverb() leaves it out of its
    // comparison.
    parameters.freezeMode = 0.0f;
    return parameters;
}

void ReverbDsp::passParametersToReverb() noexcept
{
    const auto wanted = currentParameters();
    const auto& applied = reverb.getParameters();

    // Setting parameters recomputes the reverb's gains and damping, so blocks in which nothing
    // moved skip it.
    if (wanted.roomSize != applied.roomSize || wanted.damping != applied.damping || wanted.wetLevel != applied.wetLevel
        || wanted.dryLevel != applied.dryLevel || wanted.width != applied.width)
        reverb.setParameters(wanted);
}

void ReverbDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    passParametersToReverb();

    // Only the first two channels are processed; further ones keep their input, and a buffer
    // without channels does nothing.
    if (buffer.getNumChannels() >= 2)
        reverb.processStereo(buffer.getWritePointer(0, startSample), buffer.getWritePointer(1, startSample), numSamples);
    else if (buffer.getNumChannels() == 1)
        reverb.processMono(buffer.getWritePointer(0, startSample), numSamples);
}

} // namespace engine::dsp

/*
 * Feeds one biquad stage with the latest mode and cut-off before it is prepared, reset or asked to
 * process a block, so setters never touch the stage itself.
 */
#include "Engine/plugins/effects/dsp/FilterDsp.h"

namespace engine::dsp
{

namespace
{
// About 0.7071, the Q that puts the response 3 dB down at the cut-off.
constexpr float butterworthQ = juce::MathConstants<float>::sqrt2 * 0.5f;
}

void FilterDsp::prepare(double sampleRate, int /*maxBlockSize*/, int numChannels)
{
    passControlsToStage();
    stage.prepare(sampleRate, numChannels);
}

void FilterDsp::reset()
{
    passControlsToStage();
    stage.reset();
}

void FilterDsp::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    passControlsToStage();
    stage.process(buffer, startSample, numSamples);
}

void FilterDsp::passControlsToStage() noexcept
{
    stage.setShape(getMode() == Mode::highPass ? BiquadStage::Shape::highPass : BiquadStage::Shape::lowPass);
    stage.setTargets(frequency.get(), 0.0f, butterworthQ);
}

} // namespace engine::dsp

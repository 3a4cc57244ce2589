/*
 * Filters each channel through one second-order section whose coefficients follow gliding
 * frequency, gain and Q. The setters only record a shape or new targets; process() moves the
 * glides on in chunks and redesigns the coefficients when something has changed. prepare() has to
 * come first, since without its per-channel filters process() touches no audio.
 */
#include "Engine/plugins/effects/dsp/BiquadStage.h"

#include "Engine/plugins/effects/dsp/DspParameter.h"

namespace engine::dsp
{

namespace
{
using Designs = juce::dsp::IIR::ArrayCoefficients<float>;
}

// The starting section passes audio unchanged (b0 = 1, a0 = 1, the rest 0) until the first design
// replaces it.
BiquadStage::BiquadStage()
    : coefficients(new juce::dsp::IIR::Coefficients<float>(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
}

void BiquadStage::prepare(double newSampleRate, int numChannels)
{
    jassert(newSampleRate > 0.0 && numChannels > 0);
    sampleRate = newSampleRate;

    filters.clear();
    // Every filter holds the same coefficients object, so a redesign written into it reaches all
    // channels at once, while each channel keeps its own memory.
    for (int channel = 0; channel < numChannels; ++channel)
        filters.emplace_back(coefficients);

    frequency.reset(sampleRate, parameterGlideSeconds);
    gainDb.reset(sampleRate, parameterGlideSeconds);
    q.reset(sampleRate, parameterGlideSeconds);
    reset();
}

void BiquadStage::reset()
{
    frequency.setCurrentAndTargetValue(frequency.getTargetValue());
    gainDb.setCurrentAndTargetValue(gainDb.getTargetValue());
    q.setCurrentAndTargetValue(q.getTargetValue());
    updateCoefficients();

    for (auto& filter : filters)
        filter.reset();
}

void BiquadStage::setShape(Shape newShape) noexcept
{
    if (newShape != shape)
    {
        shape = newShape;
        coefficientsNeedUpdate = true;
    }
}

void BiquadStage::setTargets(float frequencyHz, float newGainDb, float newQ) noexcept
{
    frequency.setTargetValue(frequencyHz);
    gainDb.setTargetValue(newGainDb);
    q.setTargetValue(newQ);
}

bool BiquadStage::isGliding() const noexcept
{
    return frequency.isSmoothing() || gainDb.isSmoothing() || q.isSmoothing();
}

void BiquadStage::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    const auto numChannels = juce::jmin(buffer.getNumChannels(), (int) filters.size());

    for (int done = 0; done < numSamples;)
    {
        const auto chunk = juce::jmin(numSamples - done, samplesPerCoefficientUpdate);

        // The glides advance before the design, so a chunk uses the values at its end; 100 samples
        // run as chunks of 32, 32, 32 and 4.
        if (isGliding())
        {
            frequency.skip(chunk);
            gainDb.skip(chunk);
            q.skip(chunk);
            coefficientsNeedUpdate = true;
        }

        if (coefficientsNeedUpdate)
            updateCoefficients();

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = buffer.getWritePointer(channel, startSample + done);
            auto& filter = filters[(size_t) channel];

            for (int i = 0; i < chunk; ++i)
                samples[i] = filter.processSample(samples[i]);
        }

        done += chunk;
    }

    for (auto& filter : filters)
        filter.snapToZero();
}

// Assigns into the existing coefficients object rather than replacing it, because the filters
// point to that object. At 44.1 kHz the frequency limit is 21609 Hz, so a setting of 22000 Hz is
// designed at 21609. A gain of 20 dB becomes a factor of 10, and Q is held at 0.01 or more as the
// designs divide by it.
void BiquadStage::updateCoefficients() noexcept
{
    // Keep the design below Nyquist whatever the sample rate; the ranges go up to 22 kHz.
    const auto f = juce::jlimit(2.0f, (float) (sampleRate * 0.49), frequency.getCurrentValue());
    const auto gainFactor = juce::Decibels::decibelsToGain(gainDb.getCurrentValue(), -300.0f);
    const auto currentQ = juce::jmax(0.01f, q.getCurrentValue());

    switch (shape)
    {
        case Shape::lowShelf:  *coefficients = Designs::makeLowShelf(sampleRate, f, currentQ, gainFactor); break;
        case Shape::peak:      *coefficients = Designs::makePeakFilter(sampleRate, f, currentQ, gainFactor); break;
        case Shape::highShelf: *coefficients = Designs::makeHighShelf(sampleRate, f, currentQ, gainFactor); break;
        case Shape::lowPass:   *coefficients = Designs::makeLowPass(sampleRate, f, currentQ); break;
        case Shape::highPass:  *coefficients = Designs::makeHighPass(sampleRate, f, currentQ); break;
    }

    coefficientsNeedUpdate = false;
}

} // namespace engine::dsp

#pragma once

#include "Engine/plugins/effects/BuiltInEffectPlugin.h"

namespace engine
{

/** A built-in effect whose audio path is one DSP object with prepare, reset and process. */
template <class Dsp>
class DspEffectPlugin : public BuiltInEffectPlugin
{
protected:
    using BuiltInEffectPlugin::BuiltInEffectPlugin;

    void prepareDsp(double sampleRate, int maxBlockSize) override { dsp.prepare(sampleRate, maxBlockSize, numDspChannels); }
    void resetDsp() override { dsp.reset(); }
    void processDsp(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override
    {
        dsp.process(buffer, startSample, numSamples);
    }

    Dsp dsp;
};

} // namespace engine

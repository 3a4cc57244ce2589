#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/FilterDsp.h"

namespace engine
{

/** The low/high-pass filter ("lowpass"): a cut-off of 10-22000 Hz and the mode, a cached text
    that is "lowpass" or "highpass"; any other stored text reads as "lowpass".
*/
class LowPassPlugin : public DspEffectPlugin<dsp::FilterDsp>
{
public:
    static constexpr const char* xmlTypeName = "lowpass";
    static constexpr const char* lowPassMode = "lowpass";
    static constexpr const char* highPassMode = "highpass";

    explicit LowPassPlugin(PluginCreationInfo);

    juce::String getName() override { return "Low/High-Pass Filter"; }
    juce::String getPluginType() override { return xmlTypeName; }

    bool isLowPass() const;

    AutomatableParameter::Ptr frequency;
    juce::CachedValue<float> frequencyValue;
    juce::CachedValue<juce::String> mode;

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

private:
    void applyMode();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LowPassPlugin)
};

} // namespace engine

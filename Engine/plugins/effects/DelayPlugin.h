#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/DelayDsp.h"

namespace engine
{

/** The delay ("delay"): feedback in dB (-30-0), the mix proportion (0-1) and the length in
    whole milliseconds (1-1000), a cached value without a parameter.
*/
class DelayPlugin : public DspEffectPlugin<dsp::DelayDsp>
{
public:
    static constexpr const char* xmlTypeName = "delay";

    explicit DelayPlugin(PluginCreationInfo);

    juce::String getName() override { return "Delay"; }
    juce::String getPluginType() override { return xmlTypeName; }

    AutomatableParameter::Ptr feedback, mixProportion;
    juce::CachedValue<float> feedbackValue, mixProportionValue;
    juce::CachedValue<int> lengthMs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DelayPlugin)
};

} // namespace engine

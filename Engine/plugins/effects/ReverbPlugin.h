#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/ReverbDsp.h"

namespace engine
{

/** The reverb ("reverb"): room size, damping, wet and dry level and width, all 0-1. A wet level
    of 1/3 and a dry level of 1/2 are unity gain.
*/
class ReverbPlugin : public DspEffectPlugin<dsp::ReverbDsp>
{
public:
    static constexpr const char* xmlTypeName = "reverb";

    explicit ReverbPlugin(PluginCreationInfo);

    juce::String getName() override { return "Reverb"; }
    juce::String getPluginType() override { return xmlTypeName; }

    AutomatableParameter::Ptr roomSize, damping, wetLevel, dryLevel, width;
    juce::CachedValue<float> roomSizeValue, dampingValue, wetLevelValue, dryLevelValue, widthValue;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ReverbPlugin)
};

} // namespace engine

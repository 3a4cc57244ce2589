#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/ChorusDsp.h"

namespace engine
{

/** The chorus ("chorus"), with cached values only: depth 0.1-20 ms, speed 0.1-10 Hz, width and
    mix proportion 0-1.
*/
class ChorusPlugin : public DspEffectPlugin<dsp::ChorusDsp>
{
public:
    static constexpr const char* xmlTypeName = "chorus";

    explicit ChorusPlugin(PluginCreationInfo);

    juce::String getName() override { return "Chorus"; }
    juce::String getPluginType() override { return xmlTypeName; }

    juce::CachedValue<float> depthMs, speedHz, width, mixProportion;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChorusPlugin)
};

} // namespace engine

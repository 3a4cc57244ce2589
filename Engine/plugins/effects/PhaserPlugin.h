#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/PhaserDsp.h"

namespace engine
{

/** The phaser ("phaser"), with cached values only: rate 0-16 Hz (0 holds the sweep still),
    depth 0.1-7 octaves, feedback gain 0-0.99 (stored as "feedback").
*/
class PhaserPlugin : public DspEffectPlugin<dsp::PhaserDsp>
{
public:
    static constexpr const char* xmlTypeName = "phaser";

    explicit PhaserPlugin(PluginCreationInfo);

    juce::String getName() override { return "Phaser"; }
    juce::String getPluginType() override { return xmlTypeName; }

    juce::CachedValue<float> rate, depth, feedbackGain;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PhaserPlugin)
};

} // namespace engine

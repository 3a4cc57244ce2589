#pragma once

#include <Engine/engine.h>

/** The application's own noise gate, a built-in effect of type "noisegate".

    An envelope follower tracks the level of the sum of the track's channels. In gate mode the
    gate opens when the envelope rises above 1.1 times the threshold and closes when it falls
    below 0.9 times it; its gain ramps linearly to fully open over the gate attack time and to
    closed over the gate release time. In expander mode the signal below the threshold is
    attenuated by the cube of the envelope's ratio to it (1:4 downward expansion). The same gain
    multiplies every channel; there is no look-ahead and no latency. A new gate starts closed.

    Its five times and the threshold are stored on the plug-in's tree and exposed as automatable
    parameters; the expander switch is stored only. Parameters change on the message thread; the
    processing reads them through atomics, so a change takes effect within the next block.
*/
class NoiseGatePlugin : public engine::Plugin
{
public:
    static constexpr const char* xmlTypeName = "noisegate";

    explicit NoiseGatePlugin(engine::PluginCreationInfo);
    ~NoiseGatePlugin() override;

    /** Every time parameter lies in this range, in seconds. */
    static constexpr float minimumTime = 0.0003f, maximumTime = 1.0f;
    static constexpr float minimumThresholdDb = -90.0f, maximumThresholdDb = 0.0f;

    // Stored values, in the order of the tree's properties.
    juce::CachedValue<float> rectAttackValue, rectReleaseValue, gateAttackValue, gateReleaseValue, thresholdValue;
    juce::CachedValue<bool> expanderMode;

    // The parameters attached to them (ids "rectattack", "rectrelease", "gateattack",
    // "gaterelease", "threshold").
    engine::AutomatableParameter::Ptr rectAttack, rectRelease, gateAttack, gateRelease, threshold;

    /** The gain applied to the last sample of the last block. */
    float getLastGain() const;

    juce::String getName() override;
    juce::String getPluginType() override { return xmlTypeName; }
    juce::String getShortName(int suggestedLength) override;
    juce::String getSelectableDescription() override;

    void initialise(const engine::PlaybackInitialisationInfo&) override;
    void deinitialise() override {}
    void reset() override;
    void applyToBuffer(const engine::PluginRenderContext&) override;
    int getNumOutputChannelsGivenInputs(int numInputChannels) override { return numInputChannels; }
    bool needsConstantBufferSize() override { return false; }

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void restorePluginStateFromValueTree(const juce::ValueTree&) override;

private:
    class Core;

    engine::AutomatableParameter::Ptr addTimeParameter(const juce::String& paramID, const char* name,
                                                       juce::CachedValue<float>&);
    void updateCoreFrom(const juce::Identifier&);
    juce::Array<juce::CachedValue<float>*> getFloatValues();

    std::unique_ptr<Core> core;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NoiseGatePlugin)
};

#pragma once

#include "Engine/plugins/Plugin.h"

namespace engine
{

/** A fader and a balance ("volume"): every audio track has one, and so has the master.

    The fader law: dB = 20 ln(p) + 6 for p > 0, else -100, so 0.7408182 is 0 dB and 1 is +6 dB.
    Pan is a linear balance whose centre is unity on both sides.
*/
class VolumeAndPanPlugin : public Plugin
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VolumeAndPanPlugin>;

    static constexpr const char* xmlTypeName = "volume";
    static constexpr float defaultSliderPosition = 0.7408182f;
    static constexpr float minimumDb = -100.0f;

    explicit VolumeAndPanPlugin(PluginCreationInfo);
    ~VolumeAndPanPlugin() override;

    /** A new "PLUGIN" state of this type. */
    static juce::ValueTree create(Edit&);

    /** Fader position 0...1 and balance -1...1. */
    juce::CachedValue<float> volume, pan;
    AutomatableParameter::Ptr volParam, panParam;

    float getSliderPos() const { return volParam->getCurrentValue(); }
    void setSliderPos(float);
    float getVolumeDb() const { return sliderPositionToDb(getSliderPos()); }
    void setVolumeDb(float);
    float getPan() const { return panParam->getCurrentValue(); }
    void setPan(float);

    static float sliderPositionToDb(float position);
    static float dbToSliderPosition(float dB);
    static float dbToGain(float dB);

    juce::String getName() override { return "Volume & Pan"; }
    juce::String getPluginType() override { return xmlTypeName; }
    juce::String getShortName(int) override { return "Vol"; }

    /** Applies the fader and balance, ramping from the previous block's gains. */
    void initialise(const PlaybackInitialisationInfo&) override;
    void applyToBuffer(const PluginRenderContext&) override;

private:
    struct ChannelGains
    {
        float left = 1.0f, right = 1.0f;
    };

    ChannelGains getCurrentGains() const;
    ChannelGains lastGains;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VolumeAndPanPlugin)
};

} // namespace engine

/*
 * Declares the pitch-shift effect as a thin layer over DspEffectPlugin, which supplies the DSP
 * object that the one parameter drives.
 */
#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/PitchShiftDsp.h"

namespace engine
{

/** The pitch shifter ("pitchShifter"): -24 to +24 semitones, keeping the duration. */
class PitchShiftPlugin : public DspEffectPlugin<dsp::PitchShiftDsp>
{
public:
    static constexpr const char* xmlTypeName = "pitchShifter";

    explicit PitchShiftPlugin(PluginCreationInfo);

    juce::String getName() override { return "Pitch Shifter"; }
    juce::String getPluginType() override { return xmlTypeName; }

    AutomatableParameter::Ptr semitones;
    // The stored value behind semitones; the constructor binds the two together.
    juce::CachedValue<float> semitonesValue;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PitchShiftPlugin)
};

} // namespace engine

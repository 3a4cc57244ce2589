/*
 * Binds five automatable parameters to the reverb's DSP setters, all on one shared 0-1 range.
 */
#include "Engine/plugins/effects/ReverbPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

ReverbPlugin::ReverbPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    const juce::NormalisableRange<float> unit{0.0f, 1.0f};
    roomSize = addBoundParameter(roomSizeValue, IDs::roomSize, "room size", unit, 0.3f,
                                 [this](float v) { dsp.setRoomSize(v); });
    damping = addBoundParameter(dampingValue, IDs::damp, "damping", unit, 0.5f, [this](float v) { dsp.setDamping(v); });
    // The default of 1/3 is a position on the 0-1 scale, not a gain: it stands for unity, as 1/2
    // does for the dry level, so a fresh reverb plays both at full level.
    wetLevel = addBoundParameter(wetLevelValue, IDs::wet, "wet level", unit, 1.0f / 3.0f,
                                 [this](float v) { dsp.setWetLevel(v); });
    dryLevel = addBoundParameter(dryLevelValue, IDs::dry, "dry level", unit, 0.5f, [this](float v) { dsp.setDryLevel(v); });
    width = addBoundParameter(widthValue, IDs::width, "width", unit, 1.0f, [this](float v) { dsp.setWidth(v); });
}

} // namespace engine

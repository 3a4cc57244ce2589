/*
 * Ties each stored value to its DSP setter with a range and a default; feedback stops at 0.99,
 * below the unity gain at which a loop no longer decays.
 */
#include "Engine/plugins/effects/PhaserPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

PhaserPlugin::PhaserPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    bindCachedValue(rate, IDs::rate, {0.0f, 16.0f}, 0.4f, [this](float v) { dsp.setRateHz(v); });
    bindCachedValue(depth, IDs::depth, {0.1f, 7.0f}, 5.0f, [this](float v) { dsp.setDepthOctaves(v); });
    bindCachedValue(feedbackGain, IDs::feedback, {0.0f, 0.99f}, 0.7f, [this](float v) { dsp.setFeedback(v); });
}

} // namespace engine

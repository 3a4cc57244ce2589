/*
 * Binds four stored settings to the chorus DSP, each of which is checked and sent on as it is
 * bound; the base class has already constructed the DSP by then.
 */
#include "Engine/plugins/effects/ChorusPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

ChorusPlugin::ChorusPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    bindCachedValue(depthMs, IDs::depthMs, {0.1f, 20.0f}, 3.0f, [this](float v) { dsp.setDepthMs(v); });
    bindCachedValue(speedHz, IDs::speedHz, {0.1f, 10.0f}, 1.0f, [this](float v) { dsp.setSpeedHz(v); });
    bindCachedValue(width, IDs::width, {0.0f, 1.0f}, 0.5f, [this](float v) { dsp.setWidth(v); });
    bindCachedValue(mixProportion, IDs::mixProportion, {0.0f, 1.0f}, 0.5f, [this](float v) { dsp.setMixProportion(v); });
}

} // namespace engine

/*
 * Binds two automatable settings and a delay length to the delay DSP.
 */
#include "Engine/plugins/effects/DelayPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

DelayPlugin::DelayPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    feedback = addBoundParameter(feedbackValue, IDs::feedback, "feedback", {-30.0f, 0.0f}, -6.0f,
                                 [this](float v) { dsp.setFeedbackDb(v); });
    mixProportion = addBoundParameter(mixProportionValue, IDs::mix, "mix proportion", {0.0f, 1.0f}, 0.3f,
                                      [this](float v) { dsp.setMixProportion(v); });
    // The int cached value selects the whole-number overload, so the DSP receives rounded
    // milliseconds.
    bindCachedValue(lengthMs, IDs::length, {1, 1000}, 150, [this](int ms) { dsp.setLengthMs(ms); });
}

} // namespace engine

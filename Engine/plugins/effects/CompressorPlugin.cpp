/*
 * Binds five automatable settings to the compressor DSP, passing the threshold and ratio on in
 * their stored linear and inverse forms.
 */
#include "Engine/plugins/effects/CompressorPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

CompressorPlugin::CompressorPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    // The default of -6 dB is stored as a gain of about 0.501.
    threshold = addBoundParameter(thresholdValue, IDs::threshold, "threshold", {0.01f, 1.0f},
                                  juce::Decibels::decibelsToGain(-6.0f), [this](float v) { dsp.setThreshold(v); });
    // As an inverse, the default 0.5 means 2:1 and 0.25 would mean 4:1.
    ratio = addBoundParameter(ratioValue, IDs::ratio, "ratio", {0.0f, 0.95f}, 0.5f, [this](float v) { dsp.setRatio(v); });
    attack = addBoundParameter(attackValue, IDs::attack, "attack", {0.3f, 200.0f}, 100.0f,
                               [this](float v) { dsp.setAttackMs(v); });
    release = addBoundParameter(releaseValue, IDs::release, "release", {10.0f, 300.0f}, 100.0f,
                                [this](float v) { dsp.setReleaseMs(v); });
    outputGain = addBoundParameter(outputGainValue, IDs::outputDb, "output gain", {-10.0f, 24.0f}, 0.0f,
                                   [this](float v) { dsp.setOutputGainDb(v); });
}

} // namespace engine

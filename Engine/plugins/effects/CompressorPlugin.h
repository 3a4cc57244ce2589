#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/CompressorDsp.h"

namespace engine
{

/** The compressor/limiter ("compressor"). The threshold is a linear gain (0.01-1); the ratio is
    stored as the inverse of the compression ratio (0-0.95, 0 meaning a limiter); attack
    0.3-200 ms, release 10-300 ms, output gain -10-24 dB.
*/
class CompressorPlugin : public DspEffectPlugin<dsp::CompressorDsp>
{
public:
    static constexpr const char* xmlTypeName = "compressor";

    explicit CompressorPlugin(PluginCreationInfo);

    juce::String getName() override { return "Compressor/Limiter"; }
    juce::String getPluginType() override { return xmlTypeName; }

    AutomatableParameter::Ptr threshold, ratio, attack, release, outputGain;
    juce::CachedValue<float> thresholdValue, ratioValue, attackValue, releaseValue, outputGainValue;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CompressorPlugin)
};

} // namespace engine

#pragma once

#include "Engine/plugins/effects/DspEffectPlugin.h"
#include "Engine/plugins/effects/dsp/EqualiserDsp.h"

namespace engine
{

/** The four-band equaliser ("4bandEq"): a low shelf, two peaks and a high shelf, each with a
    frequency (20-20000 Hz), a gain (-20-20 dB) and a Q (0.1-4). The outer bands keep their
    stored names "Low-pass" and "High-pass", though they are shelves.
*/
class EqualiserPlugin : public DspEffectPlugin<dsp::EqualiserDsp>
{
public:
    static constexpr const char* xmlTypeName = "4bandEq";

    explicit EqualiserPlugin(PluginCreationInfo);

    juce::String getName() override { return "4-Band Equaliser"; }
    juce::String getPluginType() override { return xmlTypeName; }

    AutomatableParameter::Ptr loFreq, loGain, loQ, midFreq1, midGain1, midQ1, midFreq2, midGain2, midQ2, hiFreq,
        hiGain, hiQ;
    juce::CachedValue<float> loFreqValue, loGainValue, loQValue, midFreq1Value, midGain1Value, midQ1Value,
        midFreq2Value, midGain2Value, midQ2Value, hiFreqValue, hiGainValue, hiQValue;

private:
    using Band = dsp::EqualiserDsp::Band;

    /** The three stored values of one band. */
    struct BandMembers
    {
        Band band;
        float defaultFrequency;
        AutomatableParameter::Ptr &frequency, &gain, &q;
        juce::CachedValue<float> &frequencyValue, &gainValue, &qValue;
        juce::Identifier frequencyProperty, gainProperty, qProperty;
        const char *frequencyID, *gainID, *qID;
    };

    void bindBand(const BandMembers&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EqualiserPlugin)
};

} // namespace engine

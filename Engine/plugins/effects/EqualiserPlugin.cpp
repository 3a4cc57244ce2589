/*
 * Sets up four equaliser bands through one helper, which binds a frequency, a gain and a Q for
 * each and routes their changes to that band of the DSP. The bands differ in default frequency,
 * while ranges, flat 0 dB gain and Q of 0.5 are shared.
 */
#include "Engine/plugins/effects/EqualiserPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

EqualiserPlugin::EqualiserPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    // The parameter IDs say low-pass and high-pass, but the outer bands are shelves.
    bindBand({Band::lowShelf, 80.0f, loFreq, loGain, loQ, loFreqValue, loGainValue, loQValue, IDs::loFreq, IDs::loGain,
              IDs::loQ, "Low-pass freq", "Low-pass gain", "Low-pass Q"});
    bindBand({Band::mid1, 3000.0f, midFreq1, midGain1, midQ1, midFreq1Value, midGain1Value, midQ1Value, IDs::midFreq1,
              IDs::midGain1, IDs::midQ1, "Mid freq 1", "Mid gain 1", "Mid Q 1"});
    bindBand({Band::mid2, 5000.0f, midFreq2, midGain2, midQ2, midFreq2Value, midGain2Value, midQ2Value, IDs::midFreq2,
              IDs::midGain2, IDs::midQ2, "Mid freq 2", "Mid gain 2", "Mid Q 2"});
    bindBand({Band::highShelf, 17000.0f, hiFreq, hiGain, hiQ, hiFreqValue, hiGainValue, hiQValue, IDs::hiFreq,
              IDs::hiGain, IDs::hiQ, "High-pass freq", "High-pass gain", "High-pass Q"});
}

void EqualiserPlugin::bindBand(const BandMembers& m)
{
    // Copied because the lambdas outlive this call, whereas m refers to a temporary that is gone
    // once bindBand returns.
    const auto band = m.band;
    m.frequency = addBoundParameter(m.frequencyValue, m.frequencyProperty, m.frequencyID, {20.0f, 20000.0f},
                                    m.defaultFrequency, [this, band](float hz) { dsp.setFrequency(band, hz); });
    m.gain = addBoundParameter(m.gainValue, m.gainProperty, m.gainID, {-20.0f, 20.0f}, 0.0f,
                               [this, band](float db) { dsp.setGainDb(band, db); });
    m.q = addBoundParameter(m.qValue, m.qProperty, m.qID, {0.1f, 4.0f}, 0.5f,
                            [this, band](float q) { dsp.setQ(band, q); });
}

} // namespace engine

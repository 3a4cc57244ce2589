#pragma once

#include "Engine/plugins/effects/dsp/BiquadStage.h"
#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <array>

namespace engine::dsp
{

/** The four-band equaliser's audio path: a low shelf, two peaks and a high shelf in series, each an
    RBJ biquad with its own frequency (20-20000 Hz), gain (-20-20 dB) and Q (0.1-4).

    The outer bands are the ones the engine's parameters call "Low-pass" and "High-pass"; they are
    shelves. Setters may be called from any thread; process() runs on the audio thread.
*/
class EqualiserDsp
{
public:
    enum class Band
    {
        lowShelf,
        mid1,
        mid2,
        highShelf
    };

    static constexpr int numBands = 4;

    EqualiserDsp();

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setFrequency(Band, float hz) noexcept;
    void setGainDb(Band, float db) noexcept;
    void setQ(Band, float q) noexcept;

    float getFrequency(Band) const noexcept;
    float getGainDb(Band) const noexcept;
    float getQ(Band) const noexcept;

private:
    struct BandControls
    {
        DspParameter frequency, gainDb, q;
    };

    BandControls& controlsFor(Band band) noexcept { return controls[(size_t) band]; }
    const BandControls& controlsFor(Band band) const noexcept { return controls[(size_t) band]; }
    void passControlsToStages() noexcept;

    std::array<BandControls, numBands> controls;
    std::array<BiquadStage, numBands> stages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EqualiserDsp)
};

} // namespace engine::dsp

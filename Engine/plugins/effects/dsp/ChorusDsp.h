#pragma once

#include "Engine/plugins/effects/dsp/DspParameter.h"
#include "Engine/plugins/effects/dsp/FractionalDelayLine.h"
#include "Engine/plugins/effects/dsp/SineLfo.h"

namespace engine::dsp
{

/** The chorus's audio path: each channel is mixed with a copy of itself through a delay that a sine
    LFO sweeps between a short fixed minimum and that minimum plus the depth (0.1-20 ms), at the
    speed (0.1-10 Hz). Width (0-1) offsets the right channel's LFO by up to half a cycle, which is
    what spreads the effect across the stereo image; the mix (0-1) is the wet proportion.

    Setters may be called from any thread; process() runs on the audio thread.
*/
class ChorusDsp
{
public:
    ChorusDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setDepthMs(float ms) noexcept { depthMs.set(ms); }
    float getDepthMs() const noexcept { return depthMs.get(); }

    void setSpeedHz(float hz) noexcept { speedHz.set(hz); }
    float getSpeedHz() const noexcept { return speedHz.get(); }

    void setWidth(float newWidth) noexcept { width.set(newWidth); }
    float getWidth() const noexcept { return width.get(); }

    void setMixProportion(float proportion) noexcept { mixProportion.set(proportion); }
    float getMixProportion() const noexcept { return mixProportion.get(); }

private:
    void setSmoothingTargets() noexcept;
    void jumpSmoothingToTargets() noexcept;

    DspParameter depthMs { 0.1f, 20.0f, 3.0f };
    DspParameter speedHz { 0.1f, 10.0f, 1.0f };
    DspParameter width { 0.0f, 1.0f, 0.5f };
    DspParameter mixProportion { 0.0f, 1.0f, 0.5f };

    double sampleRate = 44100.0;
    SineLfo lfo;
    FractionalDelayLine line;
    juce::SmoothedValue<float> smoothedDepthSamples, smoothedWidth, smoothedMix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChorusDsp)
};

} // namespace engine::dsp

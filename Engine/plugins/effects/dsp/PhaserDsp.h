#pragma once

#include "Engine/plugins/effects/dsp/DspParameter.h"
#include "Engine/plugins/effects/dsp/SineLfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace engine::dsp
{

/** The phaser's audio path: a chain of first-order all-pass stages whose break frequency a sine LFO
    sweeps over the depth (0.1-7 octaves) upwards from a fixed low frequency, at the rate (0-16 Hz;
    0 holds the sweep still). The chain's output is fed back into its input at the feedback gain
    (0-0.99) and mixed half and half with the dry signal, which puts moving notches in the spectrum.

    Setters may be called from any thread; process() runs on the audio thread.
*/
class PhaserDsp
{
public:
    PhaserDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setRateHz(float hz) noexcept { rateHz.set(hz); }
    float getRateHz() const noexcept { return rateHz.get(); }

    void setDepthOctaves(float octaves) noexcept { depthOctaves.set(octaves); }
    float getDepthOctaves() const noexcept { return depthOctaves.get(); }

    void setFeedback(float gain) noexcept { feedback.set(gain); }
    float getFeedback() const noexcept { return feedback.get(); }

private:
    static constexpr size_t numStages = 6;

    struct ChannelState
    {
        std::array<float, numStages> stageMemory {};
        float lastChainOutput = 0.0f;
    };

    float allPassCoefficientForSweep(float sweep, float depth) const noexcept;
    static float runChain(ChannelState&, float input, float coefficient) noexcept;

    DspParameter rateHz { 0.0f, 16.0f, 0.4f };
    DspParameter depthOctaves { 0.1f, 7.0f, 5.0f };
    DspParameter feedback { 0.0f, 0.99f, 0.7f };

    double sampleRate = 44100.0;
    SineLfo lfo;
    std::vector<ChannelState> channelStates;
    juce::SmoothedValue<float> smoothedFeedback, smoothedDepth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PhaserDsp)
};

} // namespace engine::dsp

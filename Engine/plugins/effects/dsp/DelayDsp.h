#pragma once

#include "Engine/plugins/effects/dsp/DspParameter.h"
#include "Engine/plugins/effects/dsp/FractionalDelayLine.h"

namespace engine::dsp
{

/** The delay's audio path: each channel runs through its own delay line of 1-1000 ms whose output
    is fed back at 10^(feedback dB / 20), feedback -30-0 dB; the result is
    dry * (1 - mix) + delayed * mix.

    A change of length glides the read position (a short pitch sweep, no click); feedback and mix
    glide too. Setters may be called from any thread; process() runs on the audio thread.
*/
class DelayDsp
{
public:
    DelayDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setFeedbackDb(float db) noexcept { feedbackDb.set(db); }
    float getFeedbackDb() const noexcept { return feedbackDb.get(); }

    void setMixProportion(float proportion) noexcept { mixProportion.set(proportion); }
    float getMixProportion() const noexcept { return mixProportion.get(); }

    void setLengthMs(int ms) noexcept { lengthMs.set((float) ms); }
    int getLengthMs() const noexcept { return juce::roundToInt(lengthMs.get()); }

private:
    void setSmoothingTargets() noexcept;
    void jumpSmoothingToTargets() noexcept;
    float lengthInSamples() const noexcept;

    DspParameter feedbackDb { -30.0f, 0.0f, -6.0f };
    DspParameter mixProportion { 0.0f, 1.0f, 0.3f };
    DspParameter lengthMs { 1.0f, 1000.0f, 150.0f };

    double sampleRate = 44100.0;
    FractionalDelayLine line;
    juce::SmoothedValue<float> delaySamples, feedbackGain, mix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DelayDsp)
};

} // namespace engine::dsp

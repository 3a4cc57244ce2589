#pragma once

#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace engine::dsp
{

/** The compressor/limiter's audio path: a feed-forward design whose detector follows the peak of
    all channels together (so the stereo image holds still), rising with the attack time constant
    (0.3-200 ms) and falling with the release (10-300 ms).

    Above the threshold (a linear gain, 0.01-1) the level is scaled down so that every dB over it
    comes out as r dB, where r is the ratio parameter (0-0.95): the inverse of the compression
    ratio, 0 meaning an infinite ratio, a limiter. The output gain (-10-24 dB) follows.

    Setters may be called from any thread; process() runs on the audio thread.
*/
class CompressorDsp
{
public:
    CompressorDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setThreshold(float linearGain) noexcept { threshold.set(linearGain); }
    float getThreshold() const noexcept { return threshold.get(); }

    void setRatio(float inverseRatio) noexcept { ratio.set(inverseRatio); }
    float getRatio() const noexcept { return ratio.get(); }

    void setAttackMs(float ms) noexcept { attackMs.set(ms); }
    float getAttackMs() const noexcept { return attackMs.get(); }

    void setReleaseMs(float ms) noexcept { releaseMs.set(ms); }
    float getReleaseMs() const noexcept { return releaseMs.get(); }

    void setOutputGainDb(float db) noexcept { outputGainDb.set(db); }
    float getOutputGainDb() const noexcept { return outputGainDb.get(); }

private:
    void setSmoothingTargets() noexcept;
    float smoothingCoefficientForMs(float ms) const noexcept;

    DspParameter threshold { 0.01f, 1.0f, 0.501187f };
    DspParameter ratio { 0.0f, 0.95f, 0.5f };
    DspParameter attackMs { 0.3f, 200.0f, 100.0f };
    DspParameter releaseMs { 10.0f, 300.0f, 100.0f };
    DspParameter outputGainDb { -10.0f, 24.0f, 0.0f };

    double sampleRate = 44100.0;
    float envelope = 0.0f;
    juce::SmoothedValue<float> smoothedThreshold, smoothedRatio, smoothedOutputGain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CompressorDsp)
};

} // namespace engine::dsp

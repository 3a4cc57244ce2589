#pragma once

#include "Engine/plugins/effects/dsp/BiquadStage.h"
#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <SoundTouch.h>

#include <array>
#include <memory>
#include <vector>

namespace engine::dsp
{

/** The pitch shifter's audio path: moves the pitch by -24 to +24 semitones in real time, keeping
    the duration.

    SoundTouch stretches the time by the pitch factor p; the stretched signal is then resampled by
    p (after an anti-alias low-pass when p > 1). SoundTouch's own pitch control is not used: it
    redesigns a filter, allocating, on every change, and here the pitch can move on the audio
    thread.

    SoundTouch hands out its output in bursts. So after reset() the output stays silent until a
    cushion of stretched audio has built up, then runs continuously at that fixed latency, block
    after block, whatever the block size; only if the cushion runs dry (a large pitch jump) does
    it go silent and build up again. prepare() runs SoundTouch through the extremes of the range
    so that its buffers have grown to full size before the audio thread starts.

    Setters may be called from any thread; process() runs on the audio thread.
*/
class PitchShiftDsp
{
public:
    PitchShiftDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setSemitones(float semitones) noexcept { semitonesUp.set(semitones); }
    float getSemitones() const noexcept { return semitonesUp.get(); }

private:
    void processChunk(juce::AudioBuffer<float>&, int startSample, int numSamples, double pitchFactor) noexcept;
    void configureForPitch(double pitchFactor) noexcept;
    void feedSoundTouch(const juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;
    void collectStretchedOutput() noexcept;
    bool hasCushion(int numSamples, double pitchFactor) const noexcept;
    void resampleInto(juce::AudioBuffer<float>&, int startSample, int numSamples, double pitchFactor) noexcept;
    void clearOutput(juce::AudioBuffer<float>&, int startSample, int numSamples) const noexcept;
    void warmUp();

    static double pitchFactorFor(float semitones) noexcept;

    DspParameter semitonesUp { -24.0f, 24.0f, 0.0f };

    double sampleRate = 44100.0;
    int maxBlockSize = 0;
    int numChannels = 0;
    double configuredPitchFactor = 0.0;
    bool running = false;

    soundtouch::SoundTouch soundTouch;
    std::vector<float> interleaved;            // one block, in and out of SoundTouch
    juce::AudioBuffer<float> stretched;        // SoundTouch's output waiting to be resampled
    int numStretched = 0;
    std::array<BiquadStage, 2> antiAliasStages; // a fourth-order Butterworth low-pass
    std::unique_ptr<juce::LagrangeInterpolator[]> resamplers; // one per channel

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PitchShiftDsp)
};

} // namespace engine::dsp

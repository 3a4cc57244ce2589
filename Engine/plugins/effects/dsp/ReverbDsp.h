#pragma once

#include "Engine/plugins/effects/dsp/DspParameter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace engine::dsp
{

/** The reverb's audio path: juce::Reverb with room size, damping, wet level, dry level and width,
    all 0-1. The levels keep juce::Reverb's scaling: a wet level of 1/3 and a dry level of 1/2 are
    unity gain, so wet 0 with dry 1/2 passes the signal through unchanged.

    Stereo buffers get the stereo reverb, mono ones the mono form. Setters may be called from any
    thread; process() runs on the audio thread, where juce::Reverb glides its own gains.
*/
class ReverbDsp
{
public:
    ReverbDsp() = default;

    void prepare(double sampleRate, int maxBlockSize, int numChannels);
    void reset();
    void process(juce::AudioBuffer<float>&, int startSample, int numSamples) noexcept;

    void setRoomSize(float size) noexcept { roomSize.set(size); }
    float getRoomSize() const noexcept { return roomSize.get(); }

    void setDamping(float amount) noexcept { damping.set(amount); }
    float getDamping() const noexcept { return damping.get(); }

    void setWetLevel(float level) noexcept { wetLevel.set(level); }
    float getWetLevel() const noexcept { return wetLevel.get(); }

    void setDryLevel(float level) noexcept { dryLevel.set(level); }
    float getDryLevel() const noexcept { return dryLevel.get(); }

    void setWidth(float newWidth) noexcept { width.set(newWidth); }
    float getWidth() const noexcept { return width.get(); }

private:
    juce::Reverb::Parameters currentParameters() const noexcept;
    void passParametersToReverb() noexcept;

    DspParameter roomSize { 0.0f, 1.0f, 0.3f };
    DspParameter damping { 0.0f, 1.0f, 0.5f };
    DspParameter wetLevel { 0.0f, 1.0f, 1.0f / 3.0f };
    DspParameter dryLevel { 0.0f, 1.0f, 0.5f };
    DspParameter width { 0.0f, 1.0f, 1.0f };

    juce::Reverb reverb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ReverbDsp)
};

} // namespace engine::dsp

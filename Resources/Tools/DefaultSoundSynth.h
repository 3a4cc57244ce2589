#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Orvantis
{
/** Synthesises the factory sounds of the first pad bank: short stereo effects a podcaster
    reaches for between segments. Everything is computed from fixed seeds, so each build gives
    the same samples; every sound is faded at both ends and peak-normalised below full scale.
*/
class DefaultSoundSynth
{
public:
    static constexpr double SAMPLE_RATE = 48000.0;

    enum class Sound
    {
        applause,
        jingle,
        drumRoll,
        bell,
        whoosh,
        cheer,
        buzzer,
        countdown
    };

    DefaultSoundSynth() = default;

    /** Two channels at `sampleRate`. */
    juce::AudioBuffer<float> render(Sound) const;

private:
    static juce::AudioBuffer<float> applause();
    static juce::AudioBuffer<float> jingle();
    static juce::AudioBuffer<float> drumRoll();
    static juce::AudioBuffer<float> bell();
    static juce::AudioBuffer<float> whoosh();
    static juce::AudioBuffer<float> cheer();
    static juce::AudioBuffer<float> buzzer();
    static juce::AudioBuffer<float> countdown();

    static void finish(juce::AudioBuffer<float>&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DefaultSoundSynth)
};
} // namespace Orvantis

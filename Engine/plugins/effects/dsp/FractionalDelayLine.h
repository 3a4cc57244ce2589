#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace engine::dsp
{

/** A multi-channel ring buffer read at fractional delays with linear interpolation, shared by the
    delay and the chorus.

    Per sample: read() every channel's delayed value, write() every channel's new value, then
    advance() once. read(channel, d) answers the sample written d steps ago (d >= 1).
*/
class FractionalDelayLine
{
public:
    FractionalDelayLine() = default;

    /** Allocates room for delays up to maxDelaySamples; call off the audio thread. */
    void prepare(int maxDelaySamples, int numChannels);

    /** Fills the line with silence. */
    void clear() noexcept;

    int getNumChannels() const noexcept { return buffer.getNumChannels(); }
    float getMaximumDelay() const noexcept { return (float) (buffer.getNumSamples() - 2); }

    float read(int channel, float delaySamples) const noexcept;
    void write(int channel, float sample) noexcept { buffer.setSample(channel, writeIndex, sample); }
    void advance() noexcept;

private:
    juce::AudioBuffer<float> buffer;
    int writeIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FractionalDelayLine)
};

} // namespace engine::dsp

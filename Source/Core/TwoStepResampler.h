#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Orvantis
{

/** A reader's audio at another sample rate, in two steps: first up to twice the source rate,
    then down to the target rate, which sounds cleaner than one step. Reads from the reader's
    start, block after block; the reader must outlive this object. Up to two channels. */
class TwoStepResampler
{
public:
    TwoStepResampler(juce::AudioFormatReader& reader, double targetSampleRate, int maximumBlockSize);
    ~TwoStepResampler();

    /** The next `numSamples` frames into the buffer from `startSample` on. */
    void readNextBlock(juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

private:
    static constexpr int numChannels = 2;

    juce::AudioFormatReaderSource readerSource;
    juce::ResamplingAudioSource doubler;
    juce::ResamplingAudioSource resampler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TwoStepResampler)
};

} // namespace Orvantis

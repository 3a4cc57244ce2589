#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Orvantis
{

/** The LAME encoder's MP3 format, fed as it is written.

    The framework's LAME format writes the whole audio into a temporary WAV file and runs the
    encoder on it when the writer closes, so an export waits for its mix twice. This writer starts
    the encoder at once and streams the samples into its standard input as raw 16-bit PCM, so the
    encoder works while the mix is still being written; only the finished MP3 is copied into the
    writer's stream when it closes. Everything else (name, rates, quality options and the
    encoder's arguments) is the framework format's, and the samples reach the encoder converted
    exactly as its WAV writer converts them, so the MP3 is the same file.

    An encoder that cannot be started, or one that fails, shows as an empty stream once the writer
    has closed, as with the framework's format. One thread writes to a writer.
*/
class StreamingLameEncoderFormat : public juce::LAMEEncoderAudioFormat
{
public:
    explicit StreamingLameEncoderFormat(const juce::File& lameExecutable);

    juce::AudioFormatWriter* createWriterFor(juce::OutputStream*, double sampleRateToUse, unsigned int numberOfChannels,
                                             int bitsPerSample, const juce::StringPairArray& metadataValues,
                                             int qualityOptionIndex) override;

    using juce::AudioFormat::createWriterFor;

private:
    class Writer;
    juce::File lame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StreamingLameEncoderFormat)
};

} // namespace Orvantis

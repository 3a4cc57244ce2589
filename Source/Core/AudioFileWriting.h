#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Orvantis
{

/** A writer of `format` on `stream`, or null (for a null stream too).

    JUCE's writer takes the stream only when it is made; here the stream is always taken: the
    writer owns it from then on, and when no writer can be made the stream is deleted at once. So
    the caller never holds a stream that a writer may also delete. The two forms are JUCE's own:
    a channel count or a channel layout. */
std::unique_ptr<juce::AudioFormatWriter>
createWriterOnStream(juce::AudioFormat& format, std::unique_ptr<juce::OutputStream> stream, double sampleRate,
                     unsigned int numChannels, int bitsPerSample, const juce::StringPairArray& metadata = {},
                     int qualityIndex = 0);

std::unique_ptr<juce::AudioFormatWriter>
createWriterOnStream(juce::AudioFormat& format, std::unique_ptr<juce::OutputStream> stream, double sampleRate,
                     const juce::AudioChannelSet& channelLayout, int bitsPerSample,
                     const juce::StringPairArray& metadata = {}, int qualityIndex = 0);

} // namespace Orvantis

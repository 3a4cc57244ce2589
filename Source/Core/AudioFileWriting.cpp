/*
 * Creates audio writers so that the output stream has exactly one owner at each moment. Both
 * public overloads forward to one template, and they differ only in how they describe the
 * channels.
 */
#include "Core/AudioFileWriting.h"

namespace Orvantis
{

namespace
{
// Channels is an unsigned count or a juce::AudioChannelSet; its type selects the matching
// createWriterFor() overload.
template <typename Channels>
std::unique_ptr<juce::AudioFormatWriter>
takeStream(juce::AudioFormat& format, std::unique_ptr<juce::OutputStream> stream, double sampleRate,
           const Channels& channels, int bitsPerSample, const juce::StringPairArray& metadata, int qualityIndex)
{
    if (stream == nullptr)
        return {};

    // The stream is only lent here. If no writer comes back, the unique_ptr still owns the stream
    // and deletes it on return; if one does, ownership must be released, or the stream would be
    // deleted twice.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), sampleRate, channels, bitsPerSample, metadata, qualityIndex));

    if (writer != nullptr)
        stream.release(); // the writer owns it now

    return writer;
}
} // namespace

std::unique_ptr<juce::AudioFormatWriter> createWriterOnStream(juce::AudioFormat& format,
                                                              std::unique_ptr<juce::OutputStream> stream,
                                                              double sampleRate, unsigned int numChannels,
                                                              int bitsPerSample, const juce::StringPairArray& metadata,
                                                              int qualityIndex)
{
    return takeStream(format, std::move(stream), sampleRate, numChannels, bitsPerSample, metadata, qualityIndex);
}

std::unique_ptr<juce::AudioFormatWriter>
createWriterOnStream(juce::AudioFormat& format, std::unique_ptr<juce::OutputStream> stream, double sampleRate,
                     const juce::AudioChannelSet& channelLayout, int bitsPerSample,
                     const juce::StringPairArray& metadata, int qualityIndex)
{
    return takeStream(format, std::move(stream), sampleRate, channelLayout, bitsPerSample, metadata, qualityIndex);
}

} // namespace Orvantis

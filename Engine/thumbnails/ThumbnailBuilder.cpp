#include "Engine/thumbnails/ThumbnailBuilder.h"

namespace engine
{

namespace
{
// The framework's thumbnail format: the header, then a (min, max) byte pair per thumbnail
// sample and channel, channels interleaved.
constexpr int headerBytes = ThumbnailBuilder::headerBytes;
constexpr int maxChannels = 64;
// Thumbnail samples read per block: large blocks keep the reader streaming.
constexpr int thumbSamplesPerBlock = 256;

juce::int8 toLevel(float value)
{
    return (juce::int8) juce::jlimit(-128, 127, juce::roundToInt(value * 127.0f));
}

/** The framework's quantisation, so that a range never collapses to nothing drawn. */
void writeRange(juce::Range<float> range, juce::MemoryOutputStream& out)
{
    auto low = toLevel(range.getStart()), high = toLevel(range.getEnd());

    if (low == high)
    {
        if (high == 127)
            --low;
        else
            ++high;
    }

    out.writeByte((char) low);
    out.writeByte((char) high);
}

int getNumThumbSamples(juce::int64 totalSamples, int samplesPerThumbSample)
{
    return 1 + (int) (totalSamples / samplesPerThumbSample);
}
} // namespace

std::optional<juce::MemoryBlock> ThumbnailBuilder::build(juce::AudioFormatReader& reader, int samplesPerThumbSample,
                                                         const std::function<bool()>& shouldStop)
{
    const auto numChannels = (int) reader.numChannels;
    const auto totalSamples = reader.lengthInSamples;

    if (numChannels <= 0 || numChannels > maxChannels || totalSamples < 0 || reader.sampleRate <= 0.0)
        return std::nullopt;

    const auto numThumbSamples = getNumThumbSamples(totalSamples, samplesPerThumbSample);
    juce::MemoryBlock data;
    juce::MemoryOutputStream out(data, false);
    out.preallocate((size_t) headerBytes + (size_t) numThumbSamples * (size_t) numChannels * 2);
    out.write("jatm", 4);
    out.writeInt(samplesPerThumbSample);
    out.writeInt64(totalSamples);
    out.writeInt64(totalSamples);
    out.writeInt(numThumbSamples);
    out.writeInt(numChannels);
    out.writeInt((int) reader.sampleRate);
    out.writeInt64(0);
    out.writeInt64(0);

    const auto blockFrames = thumbSamplesPerBlock * samplesPerThumbSample;
    juce::AudioBuffer<float> block(numChannels, blockFrames);

    for (juce::int64 start = 0; start < totalSamples; start += blockFrames)
    {
        if (shouldStop())
            return std::nullopt;

        const auto numFrames = (int) juce::jmin((juce::int64) blockFrames, totalSamples - start);

        if (!reader.read(&block, 0, numFrames, start, true, true))
            return std::nullopt;

        appendLevels(block, numFrames, samplesPerThumbSample, out);
    }

    // The sample after the last whole run: empty, as the framework leaves it.
    if (totalSamples % samplesPerThumbSample == 0)
        for (int channel = 0; channel < numChannels; ++channel)
            out.writeShort(0);

    out.flush();
    return data;
}

void ThumbnailBuilder::appendLevels(const juce::AudioBuffer<float>& block, int numFrames, int samplesPerThumbSample,
                                    juce::MemoryOutputStream& out)
{
    for (int first = 0; first < numFrames; first += samplesPerThumbSample)
    {
        const auto length = juce::jmin(samplesPerThumbSample, numFrames - first);

        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            writeRange(juce::FloatVectorOperations::findMinAndMax(block.getReadPointer(channel, first), length), out);
    }
}

bool ThumbnailBuilder::isWellFormed(const juce::MemoryBlock& data, int samplesPerThumbSample)
{
    if (data.getSize() < (size_t) headerBytes)
        return false;

    juce::MemoryInputStream in(data, false);

    if (in.readByte() != 'j' || in.readByte() != 'a' || in.readByte() != 't' || in.readByte() != 'm')
        return false;

    const auto storedSamplesPer = in.readInt();
    const auto totalSamples = in.readInt64();
    const auto finished = in.readInt64();
    const auto numThumbSamples = in.readInt();
    const auto numChannels = in.readInt();
    const auto sampleRate = in.readInt();

    return storedSamplesPer == samplesPerThumbSample && totalSamples >= 0 && finished == totalSamples &&
           numThumbSamples == getNumThumbSamples(totalSamples, samplesPerThumbSample) && numChannels > 0 &&
           numChannels <= maxChannels && sampleRate > 0 &&
           data.getSize() == (size_t) headerBytes + (size_t) numThumbSamples * (size_t) numChannels * 2;
}

} // namespace engine

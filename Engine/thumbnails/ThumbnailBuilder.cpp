/*
 * Turns runs of audio frames into (min, max) byte pairs behind a fixed header, and checks such
 * blocks when they are read back. makeBlock sizes the block and writes the header; then
 * fillLevels, through a reader, or fillPcmLevels, from the raw bytes that findPcmLayout located,
 * writes the pairs for one range of frames. Both start where levelsAt points, so ranges that begin
 * at block multiples and do not overlap write separate bytes and need no lock.
 */
#include "Engine/thumbnails/ThumbnailBuilder.h"

#include <limits>

namespace engine
{

namespace
{
// The framework's thumbnail format: the header, then a (min, max) byte pair per thumbnail
// sample and channel, channels interleaved.
constexpr int headerBytes = ThumbnailBuilder::headerBytes;
constexpr int maxChannels = 64;

juce::int8 toLevel(float value)
{
    // Full scale maps to -127..127, and -128 is reached only by samples below -1. The clamp
    // matters for float files: 2.0 gives 254, which as a byte would wrap to -2.
    return (juce::int8) juce::jlimit(-128, 127, juce::roundToInt(value * 127.0f));
}

/** The framework's quantisation, so that a range never collapses to nothing drawn. */
void writeRange(juce::Range<float> range, juce::int8* out)
{
    auto low = toLevel(range.getStart()), high = toLevel(range.getEnd());

    // Silence, (0, 0), becomes (0, 1). At 127 the low end moves down instead, giving (126, 127),
    // because one more would not fit the byte.
    if (low == high)
    {
        if (high == 127)
            --low;
        else
            ++high;
    }

    out[0] = low;
    out[1] = high;
}

/** A sample as the framework's reader gives it, an integer of the full 32-bit range. */
template <int bytesPerSample> int sampleAt(const juce::uint8* p)
{
    // One load of four bytes, the fourth (the next sample's, or padding) shifted out.
    if constexpr (bytesPerSample == 3)
        return (int) (juce::ByteOrder::littleEndianInt(p) << 8);
    else
        return (int) (((juce::uint32) p[0] << 16) | ((juce::uint32) p[1] << 24));
}

/** What the framework's reader turns such an integer into. */
float toFloat(int sample)
{
    // As a float 0x7fffffff rounds to 2^31, so the 16-bit sample 16384, widened to 0x40000000,
    // gives 0.5 and then level 64.
    return (float) sample * (1.0f / (float) 0x7fffffff);
}

/** The levels of one channel's run of `length` frames, `stride` bytes apart. */
template <int bytesPerSample> void writeRunLevels(const juce::uint8* p, int stride, int length, juce::int8* out)
{
    // The extremes start inverted so that the first sample replaces both; the run must therefore
    // hold at least one frame, as the loop in appendPcmLevels ensures.
    auto low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();

    for (int i = 0; i < length; ++i, p += stride)
    {
        const auto sample = sampleAt<bytesPerSample>(p);
        low = juce::jmin(low, sample);
        high = juce::jmax(high, sample);
    }

    // The conversion keeps the order, so the extremes of the floats are those of the integers.
    writeRange({toFloat(low), toFloat(high)}, out);
}

// The extra one holds a partial last run: 1000 frames at 512 give 2, the second covering 488
// frames. An exact multiple such as 1024 gives 3, the last without frames.
int getNumThumbSamples(juce::int64 totalSamples, int samplesPerThumbSample)
{
    return 1 + (int) (totalSamples / samplesPerThumbSample);
}
} // namespace

std::optional<juce::MemoryBlock> ThumbnailBuilder::makeBlock(const juce::AudioFormatReader& reader,
                                                             int samplesPerThumbSample)
{
    const auto numChannels = (int) reader.numChannels;
    const auto totalSamples = reader.lengthInSamples;

    if (numChannels <= 0 || numChannels > maxChannels || totalSamples < 0 || reader.sampleRate <= 0.0)
        return std::nullopt;

    const auto numThumbSamples = getNumThumbSamples(totalSamples, samplesPerThumbSample);
    // Zeroed, so the sample after the last whole run stays empty, as the framework leaves it.
    juce::MemoryBlock data((size_t) headerBytes + (size_t) numThumbSamples * (size_t) numChannels * 2, true);
    juce::MemoryOutputStream out((size_t) headerBytes);
    // Order and widths must match what isWellFormed reads and add up to headerBytes, 52, where the
    // levels begin.
    out.write("jatm", 4);
    out.writeInt(samplesPerThumbSample);
    out.writeInt64(totalSamples);
    // The count of finished samples, written as complete before any level exists. The header
    // therefore cannot tell a filled block from an empty one; only the results of the fill calls
    // can.
    out.writeInt64(totalSamples);
    out.writeInt(numThumbSamples);
    out.writeInt(numChannels);
    out.writeInt((int) reader.sampleRate);
    out.writeInt64(0);
    out.writeInt64(0);
    data.copyFrom(out.getData(), 0, out.getDataSize());
    return data;
}

bool ThumbnailBuilder::fillLevels(juce::AudioFormatReader& reader, int samplesPerThumbSample, juce::MemoryBlock& block,
                                  juce::Range<juce::int64> frames, const std::function<bool()>& shouldStop)
{
    const auto numChannels = (int) reader.numChannels;
    const auto blockFrames = (int) getFramesPerBlock(samplesPerThumbSample);
    // The last part's range may reach past the end of the file.
    const auto end = juce::jmin(frames.getEnd(), reader.lengthInSamples);
    auto* out = levelsAt(block, frames.getStart(), samplesPerThumbSample, numChannels);
    juce::AudioBuffer<float> buffer(numChannels, blockFrames);

    // At 512 frames a run, 300000 frames are read as 131072, 131072 and 37856, giving 256, 256 and
    // 74 pairs per channel. Only the last block may end in a partial run, so `out` simply carries
    // on from block to block.
    for (auto start = frames.getStart(); start < end; start += blockFrames)
    {
        if (shouldStop())
            return false;

        const auto numFrames = (int) juce::jmin((juce::int64) blockFrames, end - start);

        if (!reader.read(&buffer, 0, numFrames, start, true, true))
            return false;

        out = appendLevels(buffer, numFrames, samplesPerThumbSample, out);
    }

    return true;
}

std::optional<ThumbnailBuilder::PcmLayout> ThumbnailBuilder::findPcmLayout(const juce::File& file,
                                                                           const juce::AudioFormatReader& reader)
{
    const auto bytesPerSample = (int) reader.bitsPerSample / 8;

    if (reader.getFormatName() != "WAV file" || reader.usesFloatingPointData ||
        (reader.bitsPerSample != 16 && reader.bitsPerSample != 24))
        return std::nullopt;

    // The chunks after the header, up to the one that holds the frames.
    juce::FileInputStream in(file);
    // The fifth byte stays zero and ends the string.
    char id[5] = {};

    if (!in.openedOk() || in.read(id, 4) != 4 || (juce::String(id) != "RIFF" && juce::String(id) != "RF64"))
        return std::nullopt;

    in.skipNextBytes(8);

    while (in.read(id, 4) == 4)
    {
        // Taken as unsigned, so that a chunk of 2 GB or more does not look negative.
        const auto size = (juce::int64)(juce::uint32) in.readInt();

        if (juce::String(id) == "data")
        {
            PcmLayout layout{in.getPosition(), reader.lengthInSamples, bytesPerSample, (int) reader.numChannels};
            // The frame count comes from the reader, not from the chunk's size. For 1000 frames of
            // 16-bit stereo from byte 44 the end is 4044; a file shorter than that gets no layout.
            const auto end = layout.firstByte + layout.numFrames * layout.numChannels * bytesPerSample;
            return end <= in.getTotalLength() ? std::optional<PcmLayout>(layout) : std::nullopt;
        }

        // Chunks are padded to an even length, so one of 27 bytes takes up 28.
        if (size <= 0 || !in.setPosition(in.getPosition() + size + (size & 1)))
            return std::nullopt;
    }

    return std::nullopt;
}

bool ThumbnailBuilder::fillPcmLevels(const juce::File& file, const PcmLayout& pcm, int samplesPerThumbSample,
                                     juce::MemoryBlock& block, juce::Range<juce::int64> frames,
                                     const std::function<bool()>& shouldStop)
{
    const auto bytesPerFrame = pcm.bytesPerSample * pcm.numChannels;
    const auto blockFrames = (int) getFramesPerBlock(samplesPerThumbSample);
    const auto end = juce::jmin(frames.getEnd(), pcm.numFrames);
    auto* out = levelsAt(block, frames.getStart(), samplesPerThumbSample, pcm.numChannels);
    juce::FileInputStream in(file);
    // With a byte to spare after the last sample, which sampleAt reads along.
    juce::HeapBlock<juce::uint8> bytes((size_t) blockFrames * (size_t) bytesPerFrame + 1, true);

    if (!in.openedOk() || !in.setPosition(pcm.firstByte + frames.getStart() * bytesPerFrame))
        return false;

    for (auto start = frames.getStart(); start < end; start += blockFrames)
    {
        if (shouldStop())
            return false;

        const auto numFrames = (int) juce::jmin((juce::int64) blockFrames, end - start);

        // A short read, as when the file has shrunk since its layout was found, fails the whole
        // part.
        if (in.read(bytes, numFrames * bytesPerFrame) != numFrames * bytesPerFrame)
            return false;

        out = appendPcmLevels(bytes, pcm, numFrames, samplesPerThumbSample, out);
    }

    return true;
}

juce::int8* ThumbnailBuilder::appendPcmLevels(const juce::uint8* bytes, const PcmLayout& pcm, int numFrames,
                                              int samplesPerThumbSample, juce::int8* out)
{
    const auto bytesPerFrame = pcm.bytesPerSample * pcm.numChannels;

    for (int first = 0; first < numFrames; first += samplesPerThumbSample)
    {
        const auto length = juce::jmin(samplesPerThumbSample, numFrames - first);

        for (int channel = 0; channel < pcm.numChannels; ++channel, out += 2)
        {
            const auto* p = bytes + (size_t) (first * bytesPerFrame + channel * pcm.bytesPerSample);

            // The width is chosen once per run, which keeps the test out of the loop over samples.
            if (pcm.bytesPerSample == 3)
                writeRunLevels<3>(p, bytesPerFrame, length, out);
            else
                writeRunLevels<2>(p, bytesPerFrame, length, out);
        }
    }

    return out;
}

juce::int8* ThumbnailBuilder::levelsAt(juce::MemoryBlock& block, juce::int64 firstFrame, int samplesPerThumbSample,
                                       int numChannels)
{
    // The division is exact only when firstFrame starts a run. Frame 131072 of a stereo file at
    // 512 is run 256, at byte 52 + 256 * 2 * 2 = 1076.
    return static_cast<juce::int8*>(block.getData()) + headerBytes +
           (size_t) (firstFrame / samplesPerThumbSample) * (size_t) numChannels * 2;
}

juce::int8* ThumbnailBuilder::appendLevels(const juce::AudioBuffer<float>& block, int numFrames,
                                           int samplesPerThumbSample, juce::int8* out)
{
    // Bounded by numFrames, not by the buffer's size: after a shorter last block the buffer still
    // holds older samples behind it.
    for (int first = 0; first < numFrames; first += samplesPerThumbSample)
    {
        const auto length = juce::jmin(samplesPerThumbSample, numFrames - first);

        for (int channel = 0; channel < block.getNumChannels(); ++channel, out += 2)
            writeRange(juce::FloatVectorOperations::findMinAndMax(block.getReadPointer(channel, first), length), out);
    }

    return out;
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

    // The signs and the channel limit are tested before the size is computed from them. Two
    // channels of 1000 frames at 512 must be exactly 52 + 2 * 2 * 2 = 60 bytes, so both a cut-off
    // block and one with trailing bytes are refused.
    return storedSamplesPer == samplesPerThumbSample && totalSamples >= 0 && finished == totalSamples &&
           numThumbSamples == getNumThumbSamples(totalSamples, samplesPerThumbSample) && numChannels > 0 &&
           numChannels <= maxChannels && sampleRate > 0 &&
           data.getSize() == (size_t) headerBytes + (size_t) numThumbSamples * (size_t) numChannels * 2;
}

} // namespace engine

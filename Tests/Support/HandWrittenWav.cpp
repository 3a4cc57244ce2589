#include "Support/HandWrittenWav.h"

#include <gtest/gtest.h>

namespace halden::test
{

namespace
{
void put16(juce::MemoryOutputStream& out, int value)
{
    out.writeShort((short) value);
}

void put32(juce::MemoryOutputStream& out, juce::int64 value)
{
    out.writeInt((int) (juce::uint32) value);
}

juce::uint32 get32(const juce::uint8* bytes)
{
    return (juce::uint32) bytes[0] | (juce::uint32) bytes[1] << 8 | (juce::uint32) bytes[2] << 16 |
           (juce::uint32) bytes[3] << 24;
}

int get16(const juce::uint8* bytes)
{
    return (int) ((juce::uint32) bytes[0] | (juce::uint32) bytes[1] << 8);
}

int getSample(const juce::uint8* bytes, int bytesPerSample)
{
    juce::uint32 value = 0;

    for (int b = 0; b < bytesPerSample; ++b)
        value |= (juce::uint32) bytes[b] << (8 * b);

    const auto signBit = 1u << (8 * bytesPerSample - 1);
    return (int) (value ^ signBit) - (int) signBit;
}
} // namespace

juce::MemoryBlock HandWrittenWav::make(const Header& header, const std::vector<int>& interleavedSamples)
{
    const auto bytesPerSample = header.bitsPerSample / 8;
    const auto dataBytes = (juce::int64) interleavedSamples.size() * bytesPerSample;

    juce::MemoryOutputStream out;
    const auto riffBytes = 4 + 8 + 16 + 8 + dataBytes + (juce::int64) header.trailingChunks.getSize();
    out.write("RIFF", 4);
    put32(out, header.declaredRiffSize >= 0 ? header.declaredRiffSize : riffBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, header.numChannels);
    put32(out, header.sampleRate);
    put32(out, (juce::int64) header.sampleRate * header.numChannels * bytesPerSample);
    put16(out, header.numChannels * bytesPerSample);
    put16(out, header.bitsPerSample);
    out.write("data", 4);
    put32(out, header.declaredDataSize >= 0 ? header.declaredDataSize : dataBytes);

    for (auto sample : interleavedSamples)
        for (int b = 0; b < bytesPerSample; ++b)
            out.writeByte((char) (((juce::uint32) sample >> (8 * b)) & 0xFF));

    out << header.trailingChunks;
    return out.getMemoryBlock();
}

void HandWrittenWav::write(const juce::File& file, const Header& header, const std::vector<int>& interleavedSamples)
{
    file.getParentDirectory().createDirectory();
    const auto bytes = make(header, interleavedSamples);
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize())) << file.getFullPathName();
}

HandWrittenWav::Contents HandWrittenWav::read(const juce::File& file)
{
    juce::MemoryBlock block;
    Contents contents;

    if (!file.loadFileAsData(block) || block.getSize() < 12)
        return contents;

    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    const auto size = block.getSize();

    if (memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0)
        return contents;

    for (size_t chunk = 12; chunk + 8 <= size;)
    {
        const auto chunkSize = (size_t) get32(bytes + chunk + 4);
        const auto* body = bytes + chunk + 8;

        if (memcmp(bytes + chunk, "fmt ", 4) == 0 && chunkSize >= 16)
        {
            contents.numChannels = get16(body + 2);
            contents.sampleRate = get32(body + 4);
            contents.bitsPerSample = get16(body + 14);
        }
        else if (memcmp(bytes + chunk, "data", 4) == 0 && contents.numChannels > 0)
        {
            const auto bytesPerSample = contents.bitsPerSample / 8;

            if (bytesPerSample < 2 || bytesPerSample > 3 || chunk + 8 + chunkSize > size)
                return contents;

            for (size_t offset = 0; offset + (size_t) bytesPerSample <= chunkSize; offset += (size_t) bytesPerSample)
                contents.samples.push_back(getSample(body + offset, bytesPerSample));

            contents.ok = true;
            return contents;
        }

        chunk += 8 + chunkSize + (chunkSize & 1);
    }

    return contents;
}

} // namespace halden::test

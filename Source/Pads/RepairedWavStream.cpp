/*
 * Serves a WAV file's bytes with corrected size fields laid over them, leaving the file itself
 * untouched. Construction walks the chunks once, up to the first "data" chunk, and records at most
 * two four-byte patches. From then on read() applies those patches to whatever range is asked for.
 * A patch replaces bytes without adding or removing any, so length and position pass straight
 * through to the file stream.
 */
#include "Pads/RepairedWavStream.h"

namespace Orvantis
{

namespace
{
constexpr juce::int64 chunkHeaderBytes = 8;
constexpr juce::int64 firstChunkOffset = 12;
constexpr juce::int64 largestSize = 0xFFFFFFFF;

bool isChunkName(const char* name)
{
    return std::all_of(name, name + 4, [](char c) { return c >= 0x20 && c <= 0x7E; });
}
} // namespace

std::unique_ptr<RepairedWavStream> RepairedWavStream::open(const juce::File& file)
{
    auto source = std::make_unique<juce::FileInputStream>(file);

    if (source->failedToOpen())
        return nullptr;

    return std::unique_ptr<RepairedWavStream>(new RepairedWavStream(std::move(source)));
}

RepairedWavStream::RepairedWavStream(std::unique_ptr<juce::FileInputStream> file) : source(std::move(file))
{
    findSizesToRepair();
    // The scan leaves the source somewhere inside the file, while a reader expects to start at
    // byte 0.
    source->setPosition(0);
}

juce::uint32 RepairedWavStream::readSizeAt(juce::int64 offset)
{
    source->setPosition(offset);
    return (juce::uint32) source->readInt();
}

void RepairedWavStream::findSizesToRepair()
{
    const auto total = source->getTotalLength();
    char name[4] = {};

    if (source->read(name, 4) != 4 || memcmp(name, "RIFF", 4) != 0)
        return;

    const auto riffSize = (juce::int64) readSizeAt(4);

    for (auto chunk = firstChunkOffset; chunk + chunkHeaderBytes <= total;)
    {
        source->setPosition(chunk);
        source->read(name, 4);
        const auto size = (juce::int64) readSizeAt(chunk + 4);
        const auto body = chunk + chunkHeaderBytes;

        if (memcmp(name, "data", 4) != 0)
        {
            // A chunk of odd size is followed by one padding byte: size 5 moves on by 8 + 5 + 1 =
            // 14. The 64-bit sum cannot wrap, and each step is at least 8, so the loop ends.
            chunk = body + size + (size & 1);
            continue;
        }

        const auto held = std::min(total - body, largestSize);

        // A recording that is really empty has its next chunk right behind its header.
        char next[4] = {};
        // Reading the size left the source exactly at the body, so this read needs no seek.
        const bool chunkFollows = held >= chunkHeaderBytes && source->read(next, 4) == 4 && isChunkName(next);
        const bool unfinished = size == 0 && !chunkFollows;
        // With the body at 44 in a file of 1044 bytes, a size of 5000, or a 0 with no chunk name
        // behind it, becomes 1000.
        heldDataSize = unfinished || size > held ? held : size;

        if (heldDataSize != size)
            patches.push_back({chunk + 4, (juce::uint32) heldDataSize});

        // The RIFF size leaves out the file's first 8 bytes: body 44 with 1000 bytes of data needs
        // 1036. A larger value stays as it is.
        if (const auto needed = body + heldDataSize - chunkHeaderBytes; riffSize < needed)
            patches.push_back({4, (juce::uint32) std::min(needed, largestSize)});

        return;
    }
}

juce::int64 RepairedWavStream::getTotalLength()
{
    return source->getTotalLength();
}

bool RepairedWavStream::isExhausted()
{
    return source->isExhausted();
}

int RepairedWavStream::read(void* destBuffer, int maxBytesToRead)
{
    const auto start = source->getPosition();
    const auto numRead = source->read(destBuffer, maxBytesToRead);
    auto* bytes = static_cast<juce::uint8*>(destBuffer);

    // A read may cover only part of a field, so each byte is tested alone: two bytes read from
    // offset 40 get the low half of a patch at 40.
    for (const auto& patch : patches)
        for (int b = 0; b < 4; ++b)
            if (const auto at = patch.offset + b; at >= start && at < start + numRead)
                bytes[at - start] = (juce::uint8)((patch.value >> (8 * b)) & 0xFF);

    return numRead;
}

juce::int64 RepairedWavStream::getPosition()
{
    return source->getPosition();
}

bool RepairedWavStream::setPosition(juce::int64 newPosition)
{
    return source->setPosition(newPosition);
}

} // namespace Orvantis

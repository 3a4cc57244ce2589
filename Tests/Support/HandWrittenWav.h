#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace halden::test
{

/** WAV files written and read byte by byte, without JUCE's WAV code: fixtures with exact
    integer samples or damaged headers, and an independent check of what our writers wrote.
*/
struct HandWrittenWav
{
    /** The header fields of a plain PCM file; the declared sizes may lie about the data. */
    struct Header
    {
        juce::uint32 sampleRate = 48000;
        juce::uint16 numChannels = 1;
        juce::uint16 bitsPerSample = 24;
        /** The "data" chunk's size field; -1 gives the size of the frames written. */
        juce::int64 declaredDataSize = -1;
        /** The RIFF size field; -1 gives the size of what follows it. */
        juce::int64 declaredRiffSize = -1;
        /** Whole chunks written after the samples. */
        juce::MemoryBlock trailingChunks{};
    };

    /** Signed integer samples at the header's depth, interleaved frame by frame. */
    static juce::MemoryBlock make(const Header&, const std::vector<int>& interleavedSamples);

    /** Writes `make`'s bytes; fails the test when the file cannot be written. */
    static void write(const juce::File&, const Header&, const std::vector<int>& interleavedSamples);

    /** What a file holds, as its own header fields and its "data" chunk say. */
    struct Contents
    {
        bool ok = false;
        int numChannels = 0;
        int bitsPerSample = 0;
        juce::uint32 sampleRate = 0;
        std::vector<int> samples; // interleaved, sign-extended
    };

    /** Walks the chunks of a PCM file (plain or extensible format, 16 or 24 bits). */
    static Contents read(const juce::File&);
};

} // namespace halden::test

#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <optional>

namespace engine
{

/** Computes a file's waveform: the minimum and maximum of every run of samplesPerThumbSample
    frames of each channel, in the form juce::AudioThumbnail::loadFrom reads. The file is read
    in large blocks, which is what makes it fast (the framework's own loader asks the reader for
    one run at a time), and in parts that may be filled side by side.
*/
class ThumbnailBuilder
{
public:
    /** Bytes before the levels: a magic, the header fields and 16 reserved bytes. */
    static constexpr int headerBytes = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 16;

    /** A build in parts, each perhaps on a thread and reader of its own: makeBlock gives the
        block for the reader's file, with its header and every level still empty (null when the
        file's dimensions are refused), and fillLevels writes the levels of one part of the
        file's frames into it; parts start at multiples of getFramesPerBlock(), and once every
        part is filled the block is the file's waveform. fillLevels is false when reading fails
        or `shouldStop` answers true. */
    static std::optional<juce::MemoryBlock> makeBlock(const juce::AudioFormatReader&, int samplesPerThumbSample);
    static bool fillLevels(juce::AudioFormatReader&, int samplesPerThumbSample, juce::MemoryBlock&,
                           juce::Range<juce::int64> frames, const std::function<bool()>& shouldStop);

    /** Where the frames of a WAV file of 16- or 24-bit integer samples lie, which
        fillPcmLevels reads straight from the file's bytes. */
    struct PcmLayout
    {
        juce::int64 firstByte = 0, numFrames = 0;
        int bytesPerSample = 0, numChannels = 0;
    };

    /** The layout when the reader's file is such a WAV file, else nothing (the reader is then
        read as it is). */
    static std::optional<PcmLayout> findPcmLayout(const juce::File&, const juce::AudioFormatReader&);

    /** fillLevels for a file of that layout, with the same levels: the samples' extremes are
        found as integers and only they are converted, which costs a third of reading the file
        through its reader. */
    static bool fillPcmLevels(const juce::File&, const PcmLayout&, int samplesPerThumbSample, juce::MemoryBlock&,
                              juce::Range<juce::int64> frames, const std::function<bool()>& shouldStop);

    /** Frames read at once: large blocks keep the reader streaming. */
    static constexpr juce::int64 getFramesPerBlock(int samplesPerThumbSample)
    {
        return (juce::int64) thumbSamplesPerBlock * samplesPerThumbSample;
    }

    /** True when the data is what a build writes for some file: the header is sane and the
        levels fill the rest exactly. Anything read from disk is checked with this first.
    */
    static bool isWellFormed(const juce::MemoryBlock&, int samplesPerThumbSample);

private:
    static constexpr int thumbSamplesPerBlock = 256;

    static juce::int8* appendLevels(const juce::AudioBuffer<float>&, int numFrames, int samplesPerThumbSample,
                                    juce::int8* out);
    static juce::int8* appendPcmLevels(const juce::uint8* bytes, const PcmLayout&, int numFrames,
                                       int samplesPerThumbSample, juce::int8* out);
    /** Where the levels of the frame `firstFrame` go in the block. */
    static juce::int8* levelsAt(juce::MemoryBlock&, juce::int64 firstFrame, int samplesPerThumbSample,
                                int numChannels);
};

} // namespace engine

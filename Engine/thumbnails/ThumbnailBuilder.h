#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <optional>

namespace engine
{

/** Computes a file's waveform in one pass: the minimum and maximum of every run of
    samplesPerThumbSample frames of each channel, in the form juce::AudioThumbnail::loadFrom
    reads. The reader is read in large blocks, which is what makes it fast: the framework's own
    loader asks the reader for one run at a time.
*/
class ThumbnailBuilder
{
public:
    /** Bytes before the levels: a magic, the header fields and 16 reserved bytes. */
    static constexpr int headerBytes = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 16;

    /** Null when reading fails or `shouldStop` answers true. */
    static std::optional<juce::MemoryBlock> build(juce::AudioFormatReader&, int samplesPerThumbSample,
                                                  const std::function<bool()>& shouldStop);

    /** True when the data is what build() writes for some file: the header is sane and the
        levels fill the rest exactly. Anything read from disk is checked with this first.
    */
    static bool isWellFormed(const juce::MemoryBlock&, int samplesPerThumbSample);

private:
    static void appendLevels(const juce::AudioBuffer<float>&, int numFrames, int samplesPerThumbSample,
                             juce::MemoryOutputStream&);
};

} // namespace engine

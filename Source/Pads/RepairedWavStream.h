#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Orvantis
{

/** Reads a WAV file with its size fields made to agree with the file, so that a reader neither
    trusts a damaged header nor drops a recording whose header was never finished:
    - a "data" size beyond the end of the file is cut to what the file holds;
    - a "data" size of 0 with samples after it (a recording cut off by a power loss) becomes the
      rest of the file, and a RIFF size too small for it grows with it.
    Other files, and WAV files whose sizes agree, read exactly as they are.
*/
class RepairedWavStream : public juce::InputStream
{
public:
    /** Null when the file cannot be opened. */
    static std::unique_ptr<RepairedWavStream> open(const juce::File&);

    /** The bytes of the sample data the file holds; -1 when it has no "data" chunk. */
    juce::int64 getHeldDataSize() const { return heldDataSize; }

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 newPosition) override;

private:
    /** A 32-bit little-endian size field shown in place of the file's own. */
    struct Patch
    {
        juce::int64 offset;
        juce::uint32 value;
    };

    explicit RepairedWavStream(std::unique_ptr<juce::FileInputStream>);
    void findSizesToRepair();
    juce::uint32 readSizeAt(juce::int64 offset);

    std::unique_ptr<juce::FileInputStream> source;
    std::vector<Patch> patches;
    juce::int64 heldDataSize = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RepairedWavStream)
};

} // namespace Orvantis

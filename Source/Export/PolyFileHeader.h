#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Orvantis
{

/** A marker of the edit as a poly file carries it: a cue point with a label. */
struct PolyFileMarker
{
    double startSeconds = 0.0; // from the start of the edit
    juce::String name;
};

/** The header of one poly file fragment: the bytes in front of its samples.

    A poly file is a 48 kHz, 24-bit broadcast WAV file: RIFF, a JUNK chunk that keeps the header
    at one length whichever format chunk follows, "fmt " (plain PCM for 2 or 9 and more channels,
    the extensible form with a speaker mask for 3 to 8), a 1116-byte "bext", and, with markers,
    "cue " and a "LIST"/"adtl" of labels, then the "data" chunk's own header. Every fragment
    carries the same complete cue list, counted from the start of the edit; its time reference
    says where in the edit it starts. The layout is fixed, because the device and the poly import
    read it; the importer and other WAV readers find the cue points in it.
*/
class PolyFileHeader
{
public:
    struct Fields
    {
        int numChannels = 2;
        juce::int64 numFrames = 0;     // of this fragment
        juce::int64 timeReference = 0; // the fragment's first frame in the edit, at 48 kHz
        juce::Time creationTime;       // the origination date and time, local
        std::vector<PolyFileMarker> markers;
    };

    /** The bytes from "RIFF" up to and including the "data" chunk's size. */
    static juce::MemoryBlock create(const Fields& fields);

    /** The sample bytes of a fragment, without the pad byte. */
    static juce::int64 getDataSize(int numChannels, juce::int64 numFrames);

    /** The size of the whole file: header, samples and the pad byte of an odd data length. */
    static juce::int64 getFileSize(const Fields& fields);

    /** The speaker mask of the extensible format for 3 to 8 channels; 0 otherwise. */
    static juce::uint32 getSpeakerMask(int numChannels);

    static constexpr int sampleRate = 48000;
    static constexpr int bitsPerSample = 24;
};

} // namespace Orvantis

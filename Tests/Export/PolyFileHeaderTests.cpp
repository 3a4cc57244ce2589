/*
 * Checks, byte by byte, the header that goes in front of the audio in a multichannel WAV file.
 * Each test fills the fields, creates the header in memory and reads it back at fixed offsets; no
 * file or audio is involved. Without markers the header has a constant size of 1228 bytes, because
 * a filler chunk evens out the two forms of the format chunk. Markers add a cue chunk and a label
 * list, which push the data chunk further back.
 */
#include "Export/PolyFileHeader.h"

#include <gtest/gtest.h>

using namespace Orvantis;

namespace
{
/** Reads little-endian fields out of a header at the offsets the format fixes. */
struct Bytes
{
    // Only a reference, so the header must be a named variable that lives longer than this reader.
    // The offsets are not checked against the block's size either; callers stay inside it.
    const juce::MemoryBlock& block;

    juce::uint32 u32(size_t offset) const
    {
        return juce::ByteOrder::littleEndianInt(static_cast<const char*>(block.getData()) + offset);
    }
    juce::uint16 u16(size_t offset) const
    {
        return juce::ByteOrder::littleEndianShort(static_cast<const char*>(block.getData()) + offset);
    }
    juce::String text(size_t offset, size_t length) const
    {
        return juce::String::fromUTF8(static_cast<const char*>(block.getData()) + offset, (int) length);
    }
    bool allEqual(size_t offset, size_t length, juce::uint8 value) const
    {
        for (size_t i = 0; i < length; ++i)
            if (static_cast<const juce::uint8*>(block.getData())[offset + i] != value)
                return false;
        return true;
    }
};

// The time reference does not fit 32 bits: its low half is 86400000 and its high half 1, and the
// header stores the two separately.
PolyFileHeader::Fields fieldsFor(int numChannels, juce::int64 numFrames, std::vector<PolyFileMarker> markers = {})
{
    PolyFileHeader::Fields fields;
    fields.numChannels = numChannels;
    fields.numFrames = numFrames;
    fields.timeReference = 86400000LL + 0x100000000LL;     // exercises both halves
    fields.creationTime = juce::Time(2024, 2, 9, 7, 5, 3); // 9 March 2024 (months count from 0)
    fields.markers = std::move(markers);
    return fields;
}
} // namespace

TEST(PolyFileHeader, LayoutWithoutMarkersForEachFormChunk)
{
    struct Case
    {
        int numChannels;
        juce::uint32 junkSize;
        juce::uint16 formatTag;
        juce::uint32 speakerMask;
    };
    // Three to eight channels use the longer format chunk with a speaker mask, which has one bit
    // per channel: 0x33 has four bits set, 0xF7 seven. Other counts use the plain form, and the
    // mask of 0 in those cases is not looked at.
    for (const auto& c : {Case{2, 52, 1, 0}, Case{3, 28, 0xFFFE, 0x7}, Case{4, 28, 0xFFFE, 0x33},
                          Case{5, 28, 0xFFFE, 0x37}, Case{6, 28, 0xFFFE, 0x3F}, Case{7, 28, 0xFFFE, 0xF7},
                          Case{8, 28, 0xFFFE, 0xFF}, Case{9, 52, 1, 0}, Case{14, 52, 1, 0}})
    {
        SCOPED_TRACE(c.numChannels);
        // Odd on purpose. Samples take 3 bytes, so an odd channel count gives an odd data size,
        // such as 1001 x 3 x 3 = 9009, and with it a padding byte; two channels give 6006 and
        // none.
        const juce::int64 numFrames = 1001;
        const auto fields = fieldsFor(c.numChannels, numFrames);
        const auto header = PolyFileHeader::create(fields);
        const Bytes bytes{header};
        const auto dataSize = (juce::uint32)(numFrames * c.numChannels * 3);
        const auto pad = dataSize % 2;

        ASSERT_EQ(header.getSize(), 1228u);
        EXPECT_EQ(bytes.text(0, 4), "RIFF");
        // The RIFF size leaves out its own tag and size field, 8 bytes, but includes the padding
        // byte. The data chunk's size, checked at the end, does not include it.
        EXPECT_EQ(bytes.u32(4), 1228 + dataSize + pad - 8);
        EXPECT_EQ(PolyFileHeader::getFileSize(fields), 1228 + dataSize + pad);
        EXPECT_EQ(bytes.text(8, 4), "WAVE");
        EXPECT_EQ(bytes.text(12, 4), "JUNK");
        EXPECT_EQ(bytes.u32(16), c.junkSize);
        EXPECT_TRUE(bytes.allEqual(20, c.junkSize, 0));

        // The filler makes both forms end at the same place: 20 + 52 + 8 + 16 = 96 and 20 + 28 + 8
        // + 40 = 96. This is why the chunk after it can be checked at a fixed offset.
        const size_t format = 20 + c.junkSize;
        EXPECT_EQ(bytes.text(format, 4), "fmt ");
        EXPECT_EQ(bytes.u32(format + 4), c.formatTag == 1 ? 16u : 40u);
        EXPECT_EQ(bytes.u16(format + 8), c.formatTag);
        EXPECT_EQ(bytes.u16(format + 10), c.numChannels);
        EXPECT_EQ(bytes.u32(format + 12), 48000u);
        EXPECT_EQ(bytes.u32(format + 16), 144000u * c.numChannels);
        EXPECT_EQ(bytes.u16(format + 20), 3 * c.numChannels);
        EXPECT_EQ(bytes.u16(format + 22), 24);
        if (c.formatTag == 0xFFFE)
        {
            // The 22 bytes that follow are 2 for the valid bits, 4 for the speaker mask and the 16
            // compared below.
            EXPECT_EQ(bytes.u16(format + 24), 22);
            EXPECT_EQ(bytes.u16(format + 26), 24);
            EXPECT_EQ(bytes.u32(format + 28), c.speakerMask);
            const juce::uint8 pcm[] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
            EXPECT_EQ(std::memcmp(static_cast<const char*>(header.getData()) + format + 32, pcm, 16), 0);
        }

        EXPECT_EQ(bytes.text(96, 4), "bext");
        EXPECT_EQ(bytes.u32(100), 1116u);
        EXPECT_EQ(bytes.text(1220, 4), "data");
        EXPECT_EQ(bytes.u32(1224), dataSize);
    }
}

TEST(PolyFileHeader, BroadcastExtensionFields)
{
    const auto header = PolyFileHeader::create(fieldsFor(14, 10));
    const Bytes bytes{header};
    // The chunk starts at 96, and its tag and size take 8 bytes.
    const size_t bext = 104;
    EXPECT_TRUE(bytes.allEqual(bext, 256, 0));
    EXPECT_EQ(bytes.text(bext + 256, 13), "VELMOR Halden");
    // The text fills 13 of the field's 32 bytes and the rest must be zero, so no stray memory ends
    // up in the file.
    EXPECT_TRUE(bytes.allEqual(bext + 256 + 13, 32 - 13, 0));
    EXPECT_TRUE(bytes.allEqual(bext + 288, 32, 0));
    // Date and time stand directly after each other without a terminator, 10 and 8 bytes. The
    // month is 3 here although it was given as 2, because juce::Time counts months from 0.
    EXPECT_EQ(bytes.text(bext + 320, 10), "2024-03-09");
    EXPECT_EQ(bytes.text(bext + 330, 8), "07:05:03");
    EXPECT_EQ(bytes.u32(bext + 338), 86400000u);
    EXPECT_EQ(bytes.u32(bext + 342), 1u);
    EXPECT_EQ(bytes.u16(bext + 346), 0);
    EXPECT_TRUE(bytes.allEqual(bext + 348, 64 + 190, 0));
    // This area is filled with spaces, not zeros. With the two zero bytes after it the chunk
    // reaches 1114 + 2 = 1116, the size the layout test expects.
    EXPECT_TRUE(bytes.allEqual(bext + 602, 512, ' '));
    EXPECT_TRUE(bytes.allEqual(bext + 1114, 2, 0));
}

TEST(PolyFileHeader, CuePointsAndLabelsFollowTheMarkers)
{
    // Names of odd and even UTF-8 length, an empty one, and a marker at 12.5 s.
    const std::vector<PolyFileMarker> markers = {
        {12.5, "Intro"}, {0.0, "Q&"}, {61.00001, ""}, {3.25, juce::String::fromUTF8("\xc3\xa9t\xc3\xa9")}};
    // Seven frames of two channels are just 42 bytes of audio, so most of the markers lie far past
    // its end. They are written all the same.
    const auto fields = fieldsFor(2, 7, markers);
    const auto header = PolyFileHeader::create(fields);
    const Bytes bytes{header};

    // Where the data chunk starts in a header without markers.
    size_t at = 1220;
    EXPECT_EQ(bytes.text(at, 4), "cue ");
    EXPECT_EQ(bytes.u32(at + 4), 4u + 24u * 4u);
    EXPECT_EQ(bytes.u32(at + 8), 4u);
    // Seconds times 48000, in the order given and not sorted by time. 61.00001 s is 2928000.48
    // frames and becomes 2928000.
    const juce::uint32 offsets[] = {600000, 0, 2928000, 156000};
    for (juce::uint32 i = 0; i < 4; ++i)
    {
        const size_t record = at + 12 + 24 * i;
        EXPECT_EQ(bytes.u32(record), i);
        EXPECT_EQ(bytes.u32(record + 4), i);
        EXPECT_EQ(bytes.text(record + 8, 4), "data");
        EXPECT_EQ(bytes.u32(record + 12), 0u);
        EXPECT_EQ(bytes.u32(record + 16), 0u);
        EXPECT_EQ(bytes.u32(record + 20), offsets[i]);
    }

    // Steps over the cue chunk: 8 bytes of tag and size, 4 for the count and 24 for each of the
    // four markers, which leads to 1328.
    at += 8 + 4 + 24 * 4;
    EXPECT_EQ(bytes.text(at, 4), "LIST");
    struct Label
    {
        juce::uint32 recordSize;
        const char* text;
        size_t textBytes;
    };
    // 4 + B + 1, one more when B + 1 is odd.
    const Label labels[] = {{10, "Intro", 5}, {8, "Q&", 2}, {6, "", 0}, {10, "\xc3\xa9t\xc3\xa9", 5}};
    // Starts with the 4 bytes of "adtl"; the records add 4 x 8 + 34, so the list size is 70.
    juce::uint32 listSize = 4;
    for (const auto& label : labels)
        listSize += 8 + label.recordSize;
    EXPECT_EQ(bytes.u32(at + 4), listSize);
    EXPECT_EQ(bytes.text(at + 8, 4), "adtl");

    size_t record = at + 12;
    for (juce::uint32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes.text(record, 4), "labl");
        EXPECT_EQ(bytes.u32(record + 4), labels[i].recordSize);
        EXPECT_EQ(bytes.u32(record + 8), i);
        EXPECT_EQ(
            std::memcmp(static_cast<const char*>(header.getData()) + record + 12, labels[i].text, labels[i].textBytes),
            0);
        // Behind the text come the terminating zero and, where needed, the padding byte: one zero
        // for "Intro", two for "Q&".
        EXPECT_TRUE(
            bytes.allEqual(record + 12 + labels[i].textBytes, labels[i].recordSize - 4 - labels[i].textBytes, 0));
        record += 8 + labels[i].recordSize;
    }

    // After the last label the position must be exactly that of the data chunk; a wrong record
    // size anywhere before would show here.
    EXPECT_EQ(bytes.text(record, 4), "data");
    EXPECT_EQ(bytes.u32(record + 4), 42u);
    EXPECT_EQ(header.getSize(), record + 8);
    EXPECT_EQ(bytes.u32(4), header.getSize() + 42 - 8);
}

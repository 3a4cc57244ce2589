/*
 * Builds the bytes that precede the samples of a fragment. The size functions and the write
 * functions describe the same layout separately, so a change to a chunk has to be made in both.
 * create() needs the sizes up front, because the RIFF size near the start covers the whole file;
 * it then writes the chunks in order and asserts that the two descriptions agree. Each chunk's
 * size field leaves out the 8 bytes of its own id and size.
 */
#include "Export/PolyFileHeader.h"

namespace Orvantis
{

namespace
{
constexpr int bytesPerSample = PolyFileHeader::bitsPerSample / 8;
// 602 bytes of fixed fields, 512 of coding history and 2 closing zeros; writeBroadcastExtension()
// has to write exactly this many.
constexpr int bextSize = 1116;
constexpr int cueRecordSize = 24;
constexpr const char* originator = "VELMOR Halden";
constexpr int codingHistoryLength = 512;
constexpr juce::uint8 pcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                          0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool usesExtensibleFormat(int numChannels)
{
    return numChannels >= 3 && numChannels <= 8;
}
int getJunkSize(int numChannels)
{
    // Balances getFormatSize(): 28 + 40 and 52 + 16 both make 68, so the chunks after the format
    // start at the same offset for any channel count.
    return usesExtensibleFormat(numChannels) ? 28 : 52;
}
int getFormatSize(int numChannels)
{
    return usesExtensibleFormat(numChannels) ? 40 : 16;
}

/** The label record of one marker, without its "labl" and size: identifier, name, zero, pad. */
int getLabelRecordSize(const PolyFileMarker& marker)
{
    // The terminator counts as text, and the pad makes the record even: "Hook" takes 4 + 5 + 1 =
    // 10 bytes, "Verse" 4 + 6 + 0 = 10.
    const auto textBytes = (int) marker.name.getNumBytesAsUTF8() + 1;
    return 4 + textBytes + (textBytes % 2);
}

int getListDataSize(const std::vector<PolyFileMarker>& markers)
{
    int size = 4; // "adtl"
    for (const auto& marker : markers)
        size += 8 + getLabelRecordSize(marker);
    return size;
}

int getHeaderSize(const PolyFileHeader::Fields& fields)
{
    // Without markers this comes to 1228 bytes with the data chunk's header. One marker named
    // "Hook" adds 36 for the cue chunk and 30 for the list, which makes 1294.
    auto size = 12 + 8 + getJunkSize(fields.numChannels) + 8 + getFormatSize(fields.numChannels) + 8 + bextSize;
    if (!fields.markers.empty())
        size += 8 + 4 + cueRecordSize * (int) fields.markers.size() + 8 + getListDataSize(fields.markers);
    return size + 8;
}

void writeId(juce::MemoryOutputStream& out, const char* id)
{
    out.write(id, 4);
}

void writeFixedText(juce::MemoryOutputStream& out, const juce::String& text, int fieldSize)
{
    // The block starts zeroed, so shorter text is padded with zeros. Without the extra byte a date
    // of ten characters would lose its last digit to the terminator.
    juce::HeapBlock<char> field((size_t) fieldSize + 1, true); // room for the terminator that is not written
    text.copyToUTF8(field.get(), (size_t) fieldSize + 1);
    out.write(field.get(), (size_t) fieldSize);
}

void writeZeros(juce::MemoryOutputStream& out, int numBytes)
{
    out.writeRepeatedByte(0, (size_t) numBytes);
}

void writeFormat(juce::MemoryOutputStream& out, int numChannels)
{
    writeId(out, "fmt ");
    out.writeInt(getFormatSize(numChannels));
    out.writeShort(usesExtensibleFormat(numChannels) ? (short) 0xFFFE : (short) 1);
    out.writeShort((short) numChannels);
    out.writeInt(PolyFileHeader::sampleRate);
    // Bytes per second, then bytes per frame: stereo gives 48000 * 3 * 2 = 288000 and 6.
    out.writeInt(PolyFileHeader::sampleRate * bytesPerSample * numChannels);
    out.writeShort((short) (bytesPerSample * numChannels));
    out.writeShort((short) PolyFileHeader::bitsPerSample);
    if (!usesExtensibleFormat(numChannels))
        return;
    // The bytes still to come: 2 for the valid bits, 4 for the mask and 16 for the sub-format.
    // With the 16 before and this field's own 2 they make the 40 of getFormatSize().
    out.writeShort(22);
    out.writeShort((short) PolyFileHeader::bitsPerSample);
    out.writeInt((int) PolyFileHeader::getSpeakerMask(numChannels));
    out.write(pcmSubFormat, sizeof(pcmSubFormat));
}

void writeBroadcastExtension(juce::MemoryOutputStream& out, const PolyFileHeader::Fields& fields)
{
    writeId(out, "bext");
    out.writeInt(bextSize);
    writeZeros(out, 256); // description
    writeFixedText(out, originator, 32);
    writeZeros(out, 32); // originator reference
    writeFixedText(out, fields.creationTime.formatted("%Y-%m-%d"), 10);
    writeFixedText(out, fields.creationTime.formatted("%H:%M:%S"), 8);
    // The 64-bit frame count is stored as two halves, low one first. At 48 kHz the high half stays
    // 0 for starts within about the first 24.8 hours.
    out.writeInt((int) (juce::uint32)(fields.timeReference & 0xFFFFFFFF));
    out.writeInt((int) (juce::uint32)((juce::uint64) fields.timeReference >> 32));
    out.writeShort(0);    // version
    writeZeros(out, 64);  // UMID
    writeZeros(out, 190); // reserved
    out.writeRepeatedByte(' ', codingHistoryLength);
    writeZeros(out, 2);
}

void writeCuePoints(juce::MemoryOutputStream& out, const std::vector<PolyFileMarker>& markers)
{
    writeId(out, "cue ");
    out.writeInt(4 + cueRecordSize * (int) markers.size());
    out.writeInt((int) markers.size());
    for (size_t index = 0; index < markers.size(); ++index)
    {
        // Fractions of a frame are cut off: 1.5 s gives 72000. The offset counts from the start of
        // the edit, not of the fragment.
        const auto offset = (juce::uint32)(juce::int64)(markers[index].startSeconds * PolyFileHeader::sampleRate);
        out.writeInt((int) index);
        out.writeInt((int) index);
        writeId(out, "data");
        out.writeInt(0);
        out.writeInt(0);
        out.writeInt((int) offset);
    }
}

void writeLabels(juce::MemoryOutputStream& out, const std::vector<PolyFileMarker>& markers)
{
    writeId(out, "LIST");
    out.writeInt(getListDataSize(markers));
    writeId(out, "adtl");
    for (size_t index = 0; index < markers.size(); ++index)
    {
        const auto recordSize = getLabelRecordSize(markers[index]);
        writeId(out, "labl");
        out.writeInt(recordSize);
        // The same index that writeCuePoints() uses as identifier; it ties the name to its cue
        // point, so both loops must number the markers alike.
        out.writeInt((int) index);
        const auto textBytes = (int) markers[index].name.getNumBytesAsUTF8();
        out.write(markers[index].name.toRawUTF8(), (size_t) textBytes);
        // Writes the terminator and, if needed, the pad: 2 zeros for "Hook", 1 for "Verse".
        writeZeros(out, recordSize - 4 - textBytes);
    }
}
} // namespace

// Each mask has as many bits set as there are channels, for example four in 0x33.
juce::uint32 PolyFileHeader::getSpeakerMask(int numChannels)
{
    switch (numChannels)
    {
        case 3:
            return 0x7;
        case 4:
            return 0x33;
        case 5:
            return 0x37;
        case 6:
            return 0x3F;
        case 7:
            return 0xF7;
        case 8:
            return 0xFF;
        default:
            return 0;
    }
}

juce::int64 PolyFileHeader::getDataSize(int numChannels, juce::int64 numFrames)
{
    // The 64-bit frame count comes first, so the whole product is computed in 64 bits.
    return numFrames * numChannels * bytesPerSample;
}

juce::int64 PolyFileHeader::getFileSize(const Fields& fields)
{
    const auto dataSize = getDataSize(fields.numChannels, fields.numFrames);
    // One frame of 3 channels is 9 bytes, so a pad byte is added. The RIFF size includes it, while
    // the data chunk's size does not.
    return getHeaderSize(fields) + dataSize + (dataSize % 2);
}

juce::MemoryBlock PolyFileHeader::create(const Fields& fields)
{
    const auto dataSize = getDataSize(fields.numChannels, fields.numFrames);
    juce::MemoryOutputStream out((size_t) getHeaderSize(fields));

    writeId(out, "RIFF");
    // The field has 32 bits, so the caller has to keep a fragment's whole file below 4 GiB.
    out.writeInt((int) (juce::uint32)(getFileSize(fields) - 8));
    writeId(out, "WAVE");

    writeId(out, "JUNK");
    out.writeInt(getJunkSize(fields.numChannels));
    writeZeros(out, getJunkSize(fields.numChannels));

    writeFormat(out, fields.numChannels);
    writeBroadcastExtension(out, fields);
    if (!fields.markers.empty())
    {
        writeCuePoints(out, fields.markers);
        writeLabels(out, fields.markers);
    }

    writeId(out, "data");
    out.writeInt((int) (juce::uint32) dataSize);

    jassert((int) out.getDataSize() == getHeaderSize(fields));
    return out.getMemoryBlock();
}

} // namespace Orvantis

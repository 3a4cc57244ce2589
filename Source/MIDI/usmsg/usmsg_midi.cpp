/*
 * Turns a payload into a System Exclusive frame and back by moving its bits one at a time between
 * eight-bit and seven-bit bytes. Unpacking leaves a reader ready for usmsg_get.
 */
#include "MIDI/usmsg/usmsg_midi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
const uint8_t frameHeader[USMSG_MIDI_HEADER_SIZE] = {0xf0, 0x7d, 0x50, 0x23, 0x00};
constexpr uint8_t frameEnd = 0xf7;
constexpr int maxPayloadBits = USMSG_PAYLOAD_CAPACITY * 8;
} // namespace

// Rounds the packed bytes up and adds five header bytes and the end byte: 3 payload bytes need 4
// packed, 10 in all.
int usmsg_midi_frame_size(int payloadSize) { return (8 * payloadSize + 6) / 7 + 6; }

int usmsg_midi_pack(const usmsg_t* msg, uint8_t* frame)
{
    const int payloadSize = msg->pos;
    const int packedSize = (8 * payloadSize + 6) / 7;

    std::memcpy(frame, frameHeader, sizeof(frameHeader));
    uint8_t* packed = frame + USMSG_MIDI_HEADER_SIZE;
    // The loop only sets bits, so the area must start at zero. Bit 7 of each packed byte stays
    // clear, as MIDI data bytes require.
    std::memset(packed, 0, (size_t) packedSize);

    for (int bit = 0; bit < payloadSize * 8; ++bit)
        if ((msg->data[bit / 8] >> (bit % 8)) & 1)
            packed[bit / 7] |= (uint8_t) (1u << (bit % 7));

    packed[packedSize] = frameEnd;
    return packedSize + 6;
}

int usmsg_midi_unpack(const uint8_t* message, int length, uint8_t* buffer, usmsg_t* reader)
{
    reader->data = buffer;
    reader->end = 0;
    reader->pos = 0;

    // Checked first, so the header comparison and the last-byte read stay inside the message.
    if (length < 6)
    {
        std::printf("Source/MIDI/usmsg/usmsg_midi:108:ERROR\n");
        return 1;
    }
    if (std::memcmp(message, frameHeader, sizeof(frameHeader)) != 0)
    {
        std::printf("Source/MIDI/usmsg/usmsg_midi:114:ERROR\n");
        return 1;
    }
    if (message[length - 1] != frameEnd)
    {
        std::printf("Source/MIDI/usmsg/usmsg_midi:121:ERROR\n");
        return 1;
    }

    const int packedSize = length - 6;
    // Drops the padding bits: 4 packed bytes hold 28 bits, of which 24 make 3 payload bytes.
    const int bits = (int) (std::min((long) packedSize * 7, (long) maxPayloadBits) / 8 * 8);
    const uint8_t* packed = message + USMSG_MIDI_HEADER_SIZE;

    std::memset(buffer, 0, (size_t) (bits / 8));
    for (int bit = 0; bit < bits; ++bit)
        if ((packed[bit / 7] >> (bit % 7)) & 1)
            buffer[bit / 8] |= (uint8_t) (1u << (bit % 8));

    // Surplus packed bytes are reported but the frame still counts as decoded.
    if ((bits + 6) / 7 < packedSize)
        std::printf("Source/MIDI/usmsg/usmsg_midi:138:ERROR\n");

    reader->end = (uint8_t) (bits / 8);
    return 0;
}

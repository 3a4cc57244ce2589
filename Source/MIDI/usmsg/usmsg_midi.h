#pragma once

#include "MIDI/usmsg/usmsg.h"

/*  The System Exclusive frame around a payload: F0 7D 50 23 00, the payload packed seven bits
    per byte (least significant bit first), F7. The receiving half is lenient as the device
    expects: it decodes what it can and prints a line for what it cannot. */

enum
{
    USMSG_MIDI_HEADER_SIZE = 5,
    /** The largest frame a 128-byte payload needs. */
    USMSG_MIDI_MAX_FRAME_SIZE = (8 * USMSG_PAYLOAD_CAPACITY + 6) / 7 + 6
};

/** The frame length of a payload of n bytes. */
int usmsg_midi_frame_size(int payloadSize);

/** Frames the payload bytes data[0 .. msg->pos) into frame (at least usmsg_midi_frame_size bytes);
    answers the frame length. */
int usmsg_midi_pack(const usmsg_t* msg, uint8_t* frame);

/** Checks and unpacks a received frame into buffer (USMSG_PAYLOAD_CAPACITY bytes) and points
    reader at the unpacked bytes. Answers 0 when the frame was decoded, 1 when its header checks
    failed (the reader is then empty). */
int usmsg_midi_unpack(const uint8_t* message, int length, uint8_t* buffer, usmsg_t* reader);

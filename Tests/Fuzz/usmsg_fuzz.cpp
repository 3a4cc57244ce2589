// Feeds arbitrary bytes to the receiving half of the device codec, as a stray or hostile device
// could, and checks that packing then unpacking any payload gives it back.

#include "MIDI/usmsg/usmsg.h"
#include "MIDI/usmsg/usmsg_ctl.h"
#include "MIDI/usmsg/usmsg_midi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Unpacks one frame and walks its items. A frame the unpacker rejects is a normal result; abort()
// is kept for broken promises, which the fuzzer reports as crashes.
void decodeAsTheReceiverDoes(const uint8_t* data, size_t size)
{
    uint8_t buffer[USMSG_PAYLOAD_CAPACITY];
    usmsg_t reader;
    // Capping the size at 65536 keeps the conversion to int from overflowing.
    if (usmsg_midi_unpack(data, (int) std::min<size_t>(size, 1 << 16), buffer, &reader) != 0)
        return;
    if (reader.end > USMSG_PAYLOAD_CAPACITY)
        std::abort();

    unsigned tag;
    int type;
    uint64_t value;
    uint8_t valueSize;
    int items = 0;
    while (usmsg_get(&reader, &tag, &type, &value, &valueSize) == 0)
    {
        // An item takes up at least one byte, so more items than the payload can hold means the
        // reader has stopped advancing.
        if (reader.pos > reader.end || ++items > USMSG_PAYLOAD_CAPACITY)
            std::abort();
        if (type == USMSG_TYPE_BYTES)
        {
            // For bytes, the value is an address inside the unpacked payload and not a copy, so
            // the whole range must lie within it.
            const auto* bytes = (const uint8_t*) (uintptr_t) value;
            if (bytes < buffer || bytes + valueSize > buffer + reader.end)
                std::abort();
        }
        usmsg_date_time_t clock;
        usmsg_ctl_get_date_time(tag, type, value, valueSize, &clock);
    }
}

void roundTrip(const uint8_t* data, size_t size)
{
    uint8_t payload[USMSG_PAYLOAD_CAPACITY] = {};
    // Longer input is cut to the capacity; empty input tests an empty payload.
    const auto n = std::min<size_t>(size, USMSG_PAYLOAD_CAPACITY);
    std::memcpy(payload, data, n);
    usmsg_t message{payload, USMSG_PAYLOAD_CAPACITY, (uint8_t) n};

    uint8_t frame[USMSG_MIDI_MAX_FRAME_SIZE];
    const auto length = usmsg_midi_pack(&message, frame);
    if (length != usmsg_midi_frame_size((int) n))
        std::abort();
    // Between the first and last byte, MIDI allows only data bytes, with the top bit clear.
    for (int i = 1; i < length - 1; ++i)
        if (frame[i] & 0x80)
            std::abort();

    uint8_t back[USMSG_PAYLOAD_CAPACITY];
    usmsg_t reader;
    if (usmsg_midi_unpack(frame, length, back, &reader) != 0 || reader.end != n || std::memcmp(back, payload, n) != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    decodeAsTheReceiverDoes(data, size);
    roundTrip(data, size);
    return 0;
}

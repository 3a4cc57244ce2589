#pragma once

#include <cstdint>

/*  The item layer of the device's control messages.

    A message payload is a short run of items, each a tag (what it is about), a type (how its
    value is stored) and a little-endian value. `usmsg_t` is the cursor over a caller-owned
    byte area, used for writing (end = capacity) and for reading (end = valid bytes). This is
    plain C-style code with no framework dependency, so the decoder can be fuzzed on its own.
*/

enum
{
    USMSG_TYPE_END = 0,
    USMSG_TYPE_NONE = 1,
    USMSG_TYPE_U8 = 2,
    USMSG_TYPE_U16 = 3,
    USMSG_TYPE_U32 = 4,
    USMSG_TYPE_U64 = 5,
    USMSG_TYPE_BYTES = 6
};

enum
{
    USMSG_TAG_VERSION = 0x01,
    USMSG_TAG_TRANSPORT = 0x11,
    USMSG_TAG_DATE_TIME = 0x12,
    USMSG_TAG_SD_CAPACITY = 0x20,
    USMSG_TAG_SD_USED = 0x21,
    USMSG_TAG_SD_WRITE_PROTECT = 0x22,
    USMSG_TAG_SD_STATE = 0x23,
    USMSG_TAG_CONFIG_SAVE = 0x32,
    USMSG_TAG_CONFIG_LOAD = 0x33
};

/** Every sender uses a payload area of this size; a payload never exceeds it. */
enum
{
    USMSG_PAYLOAD_CAPACITY = 128
};

struct usmsg_t
{
    uint8_t* data; // caller-owned payload bytes
    uint8_t end;   // capacity when writing, valid bytes when reading
    uint8_t pos;   // write position, or read position
};

/** Reads the item at pos. Answers 0 and advances pos past it, or 1 at the end of the data or on
    a bad item (pos unchanged). Any output may be null. For types 2-5 value is the number and
    size its width; for type 1 both are 0; for type 6 value is the address of the first value
    byte inside the buffer and size the length byte. */
int usmsg_get(usmsg_t* msg, unsigned int* tag, int* type, uint64_t* value, uint8_t* size);

/** Writers: store one item at pos and advance pos. Capacity is not checked; every message the
    program writes is at most 10 bytes. */
void usmsg_put_request(usmsg_t* msg, uint8_t tag);
void usmsg_put_u8(usmsg_t* msg, uint8_t tag, uint8_t value);
void usmsg_put_bytes(usmsg_t* msg, uint8_t tag, const uint8_t* bytes, uint8_t length);

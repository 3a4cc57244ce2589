/*
 * Reads and writes the tagged items of a control message through a cursor over bytes the caller
 * owns. Writers append at pos, and the reader checks that an item fits before end and then steps
 * past it, so repeated calls walk a payload until one answers 1.
 */
#include "MIDI/usmsg/usmsg.h"

#include <cstdio>
#include <cstring>

namespace
{
// Starts at the highest byte and shifts down: bytes 34 12 with width 2 give 0x12, then 0x1234.
uint64_t readLittleEndian(const uint8_t* bytes, int width)
{
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

int numericWidth(int type)
{
    switch (type)
    {
        case USMSG_TYPE_U8: return 1;
        case USMSG_TYPE_U16: return 2;
        case USMSG_TYPE_U32: return 4;
        case USMSG_TYPE_U64: return 8;
        default: return 0;
    }
}
} // namespace

int usmsg_get(usmsg_t* msg, unsigned int* tag, int* type, uint64_t* value, uint8_t* size)
{
    // Signed arithmetic, so a pos beyond end gives a negative count and is refused.
    const int left = (int) msg->end - (int) msg->pos;
    if (left < 2)
        return 1;

    const uint8_t* item = msg->data + msg->pos;
    const int itemType = item[1];
    int itemSize = 0;
    uint64_t itemValue = 0;
    uint8_t valueSize = 0;

    switch (itemType)
    {
        case USMSG_TYPE_END: return 1;
        case USMSG_TYPE_NONE: itemSize = 2; break;
        case USMSG_TYPE_U8:
        case USMSG_TYPE_U16:
        case USMSG_TYPE_U32:
        case USMSG_TYPE_U64:
        {
            const int width = numericWidth(itemType);
            if (left < width + 2)
                return 1;
            itemSize = width + 2;
            itemValue = readLittleEndian(item + 2, width);
            valueSize = (uint8_t) width;
            break;
        }
        case USMSG_TYPE_BYTES:
        {
            // The length byte must itself be present before it is read.
            if (left < 3)
                return 1;
            const int length = item[2];
            if (left < length + 3)
                return 1;
            itemSize = length + 3;
            // The value is an address inside msg->data, so it is valid only while that buffer
            // lives and keeps its contents.
            itemValue = (uint64_t) (uintptr_t) (item + 3);
            valueSize = (uint8_t) length;
            break;
        }
        default:
            std::printf("Source/MIDI/usmsg/usmsg:222:ERROR %#x\n", (unsigned) itemType);
            return 1;
    }

    // Moved only after the size checks, so a refused item leaves pos where it was; the sum cannot
    // pass end and fits a byte.
    msg->pos = (uint8_t) (msg->pos + itemSize);
    if (tag != nullptr)
        *tag = item[0];
    if (type != nullptr)
        *type = itemType;
    if (value != nullptr)
        *value = itemValue;
    if (size != nullptr)
        *size = valueSize;
    return 0;
}

void usmsg_put_request(usmsg_t* msg, uint8_t tag)
{
    msg->data[msg->pos++] = tag;
    msg->data[msg->pos++] = USMSG_TYPE_NONE;
}

void usmsg_put_u8(usmsg_t* msg, uint8_t tag, uint8_t value)
{
    msg->data[msg->pos++] = tag;
    msg->data[msg->pos++] = USMSG_TYPE_U8;
    msg->data[msg->pos++] = value;
}

void usmsg_put_bytes(usmsg_t* msg, uint8_t tag, const uint8_t* bytes, uint8_t length)
{
    // Seven value bytes written at pos 0 leave pos at 10: tag, type, length, then the values.
    msg->data[msg->pos++] = tag;
    msg->data[msg->pos++] = USMSG_TYPE_BYTES;
    msg->data[msg->pos++] = length;
    std::memcpy(msg->data + msg->pos, bytes, length);
    msg->pos = (uint8_t) (msg->pos + length);
}

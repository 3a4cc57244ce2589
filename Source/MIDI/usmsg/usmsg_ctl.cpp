/*
 * Converts between the seven value bytes of a clock item and a date-time struct. The reading side
 * takes what usmsg_get returned, so the buffer behind that item must still be alive.
 */
#include "MIDI/usmsg/usmsg_ctl.h"

#include <cstdio>

namespace
{
constexpr int clockBytes = 7;
}

int usmsg_ctl_get_date_time(unsigned int tag, int type, uint64_t value, uint8_t size, usmsg_date_time_t* out)
{
    if (tag != USMSG_TAG_DATE_TIME || type != USMSG_TYPE_BYTES)
        return 1;

    if (size < clockBytes)
    {
        std::printf("Source/MIDI/usmsg/usmsg_ctl:77:ERROR\n");
        std::printf("Source/MIDI/MarluneManager:866:ERROR\n");
        return 1;
    }

    // For a bytes item the number is really an address. Year bytes E8 07 give 232 + 1792 = 2024;
    // value bytes after the seventh are ignored.
    const auto* bytes = (const uint8_t*) (uintptr_t) value;
    out->year = (unsigned) bytes[0] | ((unsigned) bytes[1] << 8);
    out->month = bytes[2];
    out->day = bytes[3];
    out->hour = bytes[4];
    out->minute = bytes[5];
    out->second = bytes[6];
    return 0;
}

void usmsg_ctl_put_date_time(usmsg_t* msg, const usmsg_date_time_t* time)
{
    const uint8_t bytes[clockBytes] = {(uint8_t) (time->year & 0xff), (uint8_t) (time->year >> 8),
                                       (uint8_t) time->month,         (uint8_t) time->day,
                                       (uint8_t) time->hour,          (uint8_t) time->minute,
                                       (uint8_t) time->second};
    // Needs ten free bytes at pos, three of them for the item's head.
    usmsg_put_bytes(msg, USMSG_TAG_DATE_TIME, bytes, clockBytes);
}

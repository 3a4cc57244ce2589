#pragma once

#include "MIDI/usmsg/usmsg.h"

/*  Decoding of the control items whose values are structured rather than plain numbers. */

/** A device clock in local time, as the clock item carries it. */
struct usmsg_date_time_t
{
    unsigned year, month, day, hour, minute, second;
};

/** Decodes a clock item read by usmsg_get. Answers 0 with *out filled when the item is a clock of
    type 6 with at least seven value bytes; 1 otherwise (a short clock prints its error lines). */
int usmsg_ctl_get_date_time(unsigned int tag, int type, uint64_t value, uint8_t size, usmsg_date_time_t* out);

/** Fills the seven clock bytes (year little-endian, month, day, hour, minute, second). */
void usmsg_ctl_put_date_time(usmsg_t* msg, const usmsg_date_time_t* time);

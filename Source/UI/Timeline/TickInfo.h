#pragma once

namespace Orvantis
{

/** One tick of the time ruler, for one width of the lanes. */
struct TickInfo
{
    double time = 0.0;      // seconds
    int x = 0;              // pixels from the left edge of the width the ticks were made for
    int level = 1;          // 3 on the major step, 2 halfway between, else 1
    bool subSecond = false; // the major step of this set of ticks is below one second
};

} // namespace Orvantis

#pragma once

#include "Engine/core/EditTimeRange.h"

namespace engine
{

/** Where a clip lies on the timeline and where it starts in its source, in timeline seconds. */
struct ClipPosition
{
    EditTimeRange time;
    double offset = 0.0;

    double getStart() const { return time.getStart(); }
    double getEnd() const { return time.getEnd(); }
    double getLength() const { return time.getLength(); }
    double getOffset() const { return offset; }
};

} // namespace engine

/*
 * Computes the overlap and the enclosing span of two time ranges.
 */
#include "Engine/core/EditTimeRange.h"

#include <algorithm>

namespace engine
{

EditTimeRange EditTimeRange::getIntersectionWith(const EditTimeRange& other) const
{
    auto newStart = std::max(start, other.start);
    // For 0..2 and 5..8 the smaller end, 2, is raised to the start, giving the empty 5..5 and no
    // negative length.
    return {newStart, std::max(newStart, std::min(end, other.end))};
}

EditTimeRange EditTimeRange::getUnionWith(const EditTimeRange& other) const
{
    return {std::min(start, other.start), std::max(end, other.end)};
}

} // namespace engine

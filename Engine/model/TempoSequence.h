#pragma once

#include "Engine/core/EditTimeRange.h"

namespace engine
{

/** The edit's tempo: a fixed 120 bpm in 4/4, never stored. */
class TempoSequence
{
public:
    static constexpr double beatsPerMinute = 120.0;

    double beatsToTime(double beats) const { return beats * 60.0 / beatsPerMinute; }
    double timeToBeats(double seconds) const { return seconds * beatsPerMinute / 60.0; }

    /** There are no tempo changes to remove. */
    void deleteRegion(EditTimeRange) {}
};

} // namespace engine

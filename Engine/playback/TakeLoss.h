#pragma once

#include "Engine/core/EditItemID.h"

#include <juce_core/juce_core.h>

namespace engine
{

/** What one take of a finished recording lost: the input samples its writer had to drop because
    the disk fell behind by more than the writer's buffer holds, or refused a write. The take has
    gaps there, or ends early. */
struct TakeLoss
{
    EditItemID trackID;
    juce::File file;
    juce::int64 samplesDropped = 0;
    double sampleRate = 0.0;

    double getSecondsDropped() const { return sampleRate > 0.0 ? (double) samplesDropped / sampleRate : 0.0; }
};

} // namespace engine

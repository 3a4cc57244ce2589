#pragma once

#include "Engine/core/EditTimeRange.h"

namespace engine
{

/** A parameter's automation curve. The engine stores no automation, so it is always empty. */
class AutomationCurve
{
public:
    int getNumPoints() const { return 0; }

    /** Nothing to remove or shift while the curve holds no points. */
    void removeRegionAndCloseGap(EditTimeRange) {}
};

} // namespace engine

#pragma once

#include <juce_events/juce_events.h>

/** An async updater for owners with several kinds of pending work: each kind has a bool flag,
    set with setFlagAndUpdate, and handleAsyncUpdate tests and clears the flags in its own order.
    Any number of changes before the update runs give one update. */
class FlaggedAsyncUpdater : public juce::AsyncUpdater
{
public:
    void setFlagAndUpdate(bool& flag) noexcept
    {
        flag = true;
        triggerAsyncUpdate();
    }

    static bool testAndClearFlag(bool& flag) noexcept
    {
        const auto wasSet = flag;
        flag = false;
        return wasSet;
    }
};

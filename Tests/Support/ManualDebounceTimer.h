#pragma once

#include "Device/DebounceTimer.h"

#include <optional>

namespace halden::test
{

/** A debounce timer that fires only when the test fires it; it remembers the last delay asked. */
class ManualDebounceTimer : public DebounceTimer
{
public:
    void start(int delayMs, std::function<void()> actionToRun) override
    {
        pendingDelayMs = delayMs;
        action = std::move(actionToRun);
        ++starts;
    }

    void stop() override
    {
        pendingDelayMs.reset();
        action = nullptr;
    }

    /** Runs the waiting action as the delay's end would; false when nothing waits. */
    bool fire()
    {
        auto toRun = std::move(action);
        stop();
        if (!toRun)
            return false;
        toRun();
        return true;
    }

    std::optional<int> getPendingDelayMs() const { return pendingDelayMs; }
    int getStarts() const { return starts; }

private:
    std::optional<int> pendingDelayMs;
    std::function<void()> action;
    int starts = 0;
};

} // namespace halden::test

#pragma once

#include <functional>
#include <memory>

/** Runs an action once, some time after the last start: a later start replaces the earlier wait.

    The volume list settles bursts of mount changes with one of these; tests hand it one they fire
    by hand instead of waiting the delays out. Message thread only.
*/
class DebounceTimer
{
public:
    virtual ~DebounceTimer() = default;

    /** (Re)starts the wait; `action` runs `delayMs` after this call unless started again or stopped. */
    virtual void start(int delayMs, std::function<void()> action) = 0;

    /** Drops the wait, if any; its action does not run. */
    virtual void stop() = 0;

    /** The framework's message-thread timer. */
    static std::unique_ptr<DebounceTimer> createMessageThreadTimer();
};

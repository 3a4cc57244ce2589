/*
 * Builds a one-shot wait on juce::Timer, which by itself repeats until stopped and begins its
 * countdown afresh when started again.
 */
#include "Device/DebounceTimer.h"

#include <juce_events/juce_events.h>

namespace
{
class MessageThreadDebounceTimer : public DebounceTimer, private juce::Timer
{
public:
    ~MessageThreadDebounceTimer() override { stopTimer(); }

    void start(int delayMs, std::function<void()> actionToRun) override
    {
        action = std::move(actionToRun);
        startTimer(delayMs);
    }

    void stop() override
    {
        stopTimer();
        action = nullptr;
    }

private:
    void timerCallback() override
    {
        // Stopped before the action runs, so that a wait the action starts is not cancelled.
        stopTimer();
        // The action may start the wait again, which replaces `action`.
        auto toRun = std::move(action);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        action = nullptr;
        if (toRun)
            toRun();
    }

    std::function<void()> action;
};
} // namespace

std::unique_ptr<DebounceTimer> DebounceTimer::createMessageThreadTimer()
{
    return std::make_unique<MessageThreadDebounceTimer>();
}

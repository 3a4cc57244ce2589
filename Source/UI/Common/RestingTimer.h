#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Orvantis
{

/** Paces a read-out that polls what it shows. It ticks at the busy rate while the owner's tick
    answers that something shown is still moving, drops to the resting rate once nothing is, and
    ticks at once and goes busy again when the owner hears of a change (the transport starts, the
    position is moved, a device connects). The resting ticks only look for what nobody announces,
    such as a level arriving at a meter. Message thread only. */
class RestingTimer : private juce::Timer
{
public:
    /** `tick` brings the read-out up to date and answers whether anything it shows still moves. */
    RestingTimer(int busyMilliseconds, int restingMilliseconds, std::function<bool()> tick);
    ~RestingTimer() override;

    /** Goes busy; the first tick comes after the busy interval. */
    void start();
    /** Ticks now and goes on at the rate the tick asks for. */
    void wake();
    void stop();

    /** Running, at the resting rate. */
    bool isResting() const { return isTimerRunning() && getTimerInterval() == restingMs; }

private:
    void timerCallback() override;

    const int busyMs, restingMs;
    const std::function<bool()> tick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RestingTimer)
};

} // namespace Orvantis

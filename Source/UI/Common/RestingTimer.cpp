/*
 * Runs a tick callback on a JUCE timer and picks the next interval from the tick's answer.
 */
#include "UI/Common/RestingTimer.h"

namespace Orvantis
{

RestingTimer::RestingTimer(int busyMilliseconds, int restingMilliseconds, std::function<bool()> tickToRun)
    : busyMs(busyMilliseconds), restingMs(restingMilliseconds), tick(std::move(tickToRun))
{
}

RestingTimer::~RestingTimer()
{
    stopTimer();
}

void RestingTimer::start()
{
    startTimer(busyMs);
}

void RestingTimer::wake()
{
    timerCallback();
}

void RestingTimer::stop()
{
    stopTimer();
}

void RestingTimer::timerCallback()
{
    const auto interval = tick() ? busyMs : restingMs;

    // Restarting resets the countdown, so a timer already at the right rate is left alone.
    if (!isTimerRunning() || getTimerInterval() != interval)
        startTimer(interval);
}

} // namespace Orvantis

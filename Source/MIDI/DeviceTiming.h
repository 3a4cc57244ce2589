#pragma once

#include <juce_core/juce_core.h>

/** The clock of the device link's waits and pauses.

    Every delay of a card hand-over is written in nominal milliseconds; the scale turns them into
    real ones, so tests can run a 15 s hand-over in a fraction of a second. The answer time-out
    is real time and never scaled: it is how long a device has to answer.
*/
class DeviceTiming
{
public:
    explicit DeviceTiming(double scale = 1.0);

    /** Sleeps for the nominal time, at least one real millisecond. */
    void sleep(int nominalMs) const;

    /** Monotonic time in nominal milliseconds. */
    double now() const;

    /** Real milliseconds for a nominal duration, at least 1. */
    int toRealMs(double nominalMs) const;

    double getScale() const { return scale; }

    int answerTimeoutMs = 100;

private:
    const double scale;
};

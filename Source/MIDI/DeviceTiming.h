#pragma once

#include <juce_core/juce_core.h>

/** The clock of the device link's waits and pauses.

    Every delay of a card hand-over is written in nominal milliseconds; the scale turns them into
    real ones, so tests can run a 15 s hand-over in a fraction of a second. The answer time-out
    is real time and never scaled, since it is how long a device has to answer; tests on a slow
    or instrumented machine give it more room and count it in nominal time where they bound a
    duration.
*/
class DeviceTiming
{
public:
    static constexpr int DEFAULT_ANSWER_TIMEOUT_MS = 100;

    explicit DeviceTiming(double scale = 1.0, int answerTimeoutMs = DEFAULT_ANSWER_TIMEOUT_MS);

    /** Sleeps for the nominal time, at least one real millisecond. */
    void sleep(int nominalMs) const;

    /** Monotonic time in nominal milliseconds. */
    double now() const;

    /** Real milliseconds for a nominal duration, at least 1. */
    int toRealMs(double nominalMs) const;

    double getScale() const { return scale; }

    /** Real milliseconds a request waits for its answer. */
    int getAnswerTimeoutMs() const { return answerTimeoutMs; }

    /** The answer time-out in nominal milliseconds: what an unanswered request adds to a duration. */
    double getAnswerTimeoutNominalMs() const { return answerTimeoutMs / scale; }

private:
    const double scale;
    const int answerTimeoutMs;
};

#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** A source of time in seconds for what moves on screen (falling meters, held peaks, fades),
    so that tests step time instead of waiting for it. Only differences between readings mean
    anything. */
class Clock
{
public:
    virtual ~Clock() = default;

    virtual double getSeconds() const = 0;

    /** The system's high-resolution millisecond counter, in seconds; holds no state. */
    static const Clock& getSystemClock();
};

} // namespace Orvantis

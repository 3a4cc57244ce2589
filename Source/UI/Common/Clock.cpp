/*
 * Reads the high-resolution millisecond counter as seconds; the shared instance is built on the
 * first getSystemClock call.
 */
#include "UI/Common/Clock.h"

namespace Orvantis
{

namespace
{
class SystemClock : public Clock
{
public:
    double getSeconds() const override { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }
};
} // namespace

const Clock& Clock::getSystemClock()
{
    static const SystemClock clock;
    return clock;
}

} // namespace Orvantis

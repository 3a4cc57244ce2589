#pragma once

#include "UI/Common/Clock.h"

namespace halden::test
{

/** A clock that moves only when the test moves it. */
class ManualClock : public Orvantis::Clock
{
public:
    explicit ManualClock(double startSeconds = 1000.0) : seconds(startSeconds) {}

    double getSeconds() const override { return seconds; }

    void advance(double deltaSeconds) { seconds += deltaSeconds; }
    void set(double newSeconds) { seconds = newSeconds; }

private:
    double seconds;
};

} // namespace halden::test

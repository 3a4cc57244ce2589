#pragma once

#include <juce_events/juce_events.h>

namespace Orvantis
{

/** A timer that calls a function object on every tick. The owner sets `callback` before
    starting it; a tick with an empty callback is a programming error and throws. */
struct AnyTimer : public juce::Timer
{
    std::function<void()> callback;

    void timerCallback() override { callback(); }
};

} // namespace Orvantis

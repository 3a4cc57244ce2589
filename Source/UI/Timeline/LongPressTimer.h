#pragma once

#include <juce_events/juce_events.h>

namespace Orvantis
{

/** A one-shot timer for long presses: started at the press, stopped by a release or a move,
    and on its tick it stops itself and runs `onLongPress`. */
struct LongPressTimer : public juce::Timer
{
    std::function<void()> onLongPress;

    void timerCallback() override
    {
        stopTimer();
        onLongPress();
    }
};

} // namespace Orvantis

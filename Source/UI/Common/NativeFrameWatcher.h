#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Tells once when the window manager has given a window on the desktop its frame (title bar and
    borders). The frame is known only some time after the window is shown, once the window manager
    has taken it up; without a window manager none comes, and the watch ends after a while. It looks
    often at first and ever less often, so a desktop without one is not kept busy while it waits. */
class NativeFrameWatcher : private juce::Timer
{
public:
    using Callback = std::function<void(juce::BorderSize<int>)>;

    NativeFrameWatcher(juce::Component& window, Callback onFrameKnown);

    static constexpr int FIRST_INTERVAL_MS = 20;
    static constexpr int LONGEST_INTERVAL_MS = 1000;
    static constexpr int LIMIT_MS = 10000;

private:
    void timerCallback() override;

    juce::Component::SafePointer<juce::Component> window;
    Callback onFrameKnown;
    int waitedMs = 0;
};

} // namespace Orvantis

#pragma once

#include "Core/OrvantisDialogWindow.h"

namespace Orvantis
{

/** The splash picture shown while the start-up finishes: always on top, without a title bar,
    dismissed by its own timer after two seconds (or by Escape). Entered modal with deletion on
    dismissal; its destructor runs `onClosed`, the second half of the start-up, exactly once.
*/
class SplashWindow : public OrvantisDialogWindow, private juce::Timer
{
public:
    explicit SplashWindow(std::function<void()> onClosed);
    ~SplashWindow() override;

    /** Run by the destructor. */
    std::function<void()> onClosed;

    static constexpr int IMAGE_WIDTH = 520;
    static constexpr int IMAGE_HEIGHT = 320;
    static constexpr int DURATION_MS = 2000;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SplashWindow)
};

} // namespace Orvantis

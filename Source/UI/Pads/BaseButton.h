#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A toggling text button with a second action, run by a right click (once enabled) and by
    holding the button for half a second. The press that ran the long press makes no click.
*/
class BaseButton : public juce::TextButton
{
public:
    explicit BaseButton(const juce::String& name);
    ~BaseButton() override;

    /** The second action. */
    std::function<void()> onRightClick;

    /** With true a right click runs onRightClick instead of the click, and a long press does too. */
    void setRightClickEnabled(bool enabled);

    static constexpr int LONG_PRESS_MS = 500;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

protected:
    void internalClickCallback(const juce::ModifierKeys&) override;

private:
    class LongPressWatcher : private juce::Timer
    {
    public:
        std::function<void()> onLongPress;

        using juce::Timer::isTimerRunning;
        using juce::Timer::startTimer;
        using juce::Timer::stopTimer;

    private:
        void timerCallback() override;
    };

    std::unique_ptr<LongPressWatcher> longPressWatcher;
    bool rightClickEnabled = false;
    bool longPressFired = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BaseButton)
};

/** A bank's button on the pad page. */
class BankButton : public BaseButton
{
public:
    using BaseButton::BaseButton;
};

} // namespace Orvantis

/*
 * Routes presses to either the normal toggling click or a second action. A timer started on mouse
 * down detects the long press, and a flag kept until the end of mouse up holds back the click that
 * would follow. Right clicks are told apart in the click callback.
 */
#include "UI/Pads/BaseButton.h"

namespace Orvantis
{

void BaseButton::LongPressWatcher::timerCallback()
{
    // JUCE timers repeat, so this one is stopped to fire once per press.
    stopTimer();

    if (onLongPress)
        onLongPress();
}

BaseButton::BaseButton(const juce::String& name) : juce::TextButton(name)
{
    setClickingTogglesState(true);
}

BaseButton::~BaseButton() = default;

void BaseButton::setRightClickEnabled(bool enabled)
{
    rightClickEnabled = enabled;

    if (!enabled)
    {
        longPressWatcher.reset();
        return;
    }

    longPressWatcher = std::make_unique<LongPressWatcher>();
    longPressWatcher->onLongPress = [this]
    {
        longPressFired = true;
        setState(juce::Button::buttonNormal);

        if (onRightClick)
            onRightClick();
    };
}

void BaseButton::mouseDown(const juce::MouseEvent& e)
{
    longPressFired = false;
    juce::TextButton::mouseDown(e);

    if (longPressWatcher != nullptr)
        longPressWatcher->startTimer(LONG_PRESS_MS);
}

void BaseButton::mouseDrag(const juce::MouseEvent& e)
{
    // Leaving the button cancels the long press for good; coming back does not restart the timer.
    if (longPressWatcher != nullptr && longPressWatcher->isTimerRunning() && !contains(e.getPosition()))
        longPressWatcher->stopTimer();

    juce::TextButton::mouseDrag(e);
}

void BaseButton::mouseUp(const juce::MouseEvent& e)
{
    if (longPressWatcher != nullptr)
        longPressWatcher->stopTimer();

    juce::TextButton::mouseUp(e);
    // The flag is cleared only after the base class has handled the release, which is where the
    // click would be made.
    longPressFired = false;
}

void BaseButton::internalClickCallback(const juce::ModifierKeys& modifiers)
{
    if (longPressFired)
        return;

    if (rightClickEnabled && modifiers.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick();
        // Returning here skips the base class, so a right click does not run the normal click.
        return;
    }

    juce::TextButton::internalClickCallback(modifiers);
}

} // namespace Orvantis

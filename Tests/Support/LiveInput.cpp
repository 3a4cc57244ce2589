#include "Support/LiveInput.h"

namespace halden::test
{

void LiveInput::Witness::heard(const juce::MouseEvent& e, int kind)
{
    lastPosition = e.eventComponent != nullptr ? e.eventComponent->localPointToGlobal(e.position) : e.position;
    downs += kind == 1 ? 1 : 0;
    ups += kind == 2 ? 1 : 0;
}

LiveInput::LiveInput()
{
    juce::Desktop::getInstance().addGlobalMouseListener(&witness);
}

LiveInput::~LiveInput()
{
    juce::Desktop::getInstance().removeGlobalMouseListener(&witness);
}

bool LiveInput::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

juce::Point<int> LiveInput::toScreen(juce::Component& target, juce::Point<int> position)
{
    return target.localPointToGlobal(position);
}

bool LiveInput::moveToScreen(juce::Point<int> screenPosition)
{
    pointer = screenPosition;
    x.moveTo(screenPosition);
    // Components under a scaling transform map the point back with rounding, so within a pixel.
    return waitUntil([&] { return witness.lastPosition.getDistanceFrom(screenPosition.toFloat()) < 1.5f; });
}

bool LiveInput::moveTo(juce::Component& target, juce::Point<int> position)
{
    return moveToScreen(toScreen(target, position));
}

bool LiveInput::pressAndRelease(int button)
{
    const auto downsBefore = witness.downs;
    x.press(button);
    const bool pressed = waitUntil([&] { return witness.downs > downsBefore; });
    const auto upsBefore = witness.ups;
    x.release(button);
    return pressed && waitUntil([&] { return witness.ups > upsBefore; });
}

bool LiveInput::click(juce::Component& target)
{
    return click(target, target.getLocalBounds().getCentre());
}

bool LiveInput::click(juce::Component& target, juce::Point<int> position, int button)
{
    return moveTo(target, position) && pressAndRelease(button);
}

bool LiveInput::doubleClick(juce::Component& target, juce::Point<int> position)
{
    return moveTo(target, position) && pressAndRelease(1) && pressAndRelease(1);
}

bool LiveInput::drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps)
{
    if (!moveTo(target, from))
        return false;

    const auto downsBefore = witness.downs;
    x.press();
    if (!waitUntil([&] { return witness.downs > downsBefore; }))
        return false;

    for (int i = 1; i <= steps; ++i)
        if (!moveTo(target, from + (to - from) * i / steps))
            return false;

    const auto upsBefore = witness.ups;
    x.release();
    return waitUntil([&] { return witness.ups > upsBefore; });
}

bool LiveInput::typeText(const juce::String& text)
{
    x.typeText(text);
    return waitForPendingEvents();
}

bool LiveInput::pressKey(const juce::String& keysymName, const juce::StringArray& modifierKeysymNames)
{
    x.pressKey(keysymName, modifierKeysymNames);
    return waitForPendingEvents();
}

bool LiveInput::waitForPendingEvents()
{
    // The server keeps the order of events: once a nudge of the pointer sent after the keys has
    // arrived, so have the keys. The nudge goes back and forth so the pointer stays in place.
    nudge = -nudge;
    return moveToScreen(pointer + juce::Point<int>(nudge, 0));
}

} // namespace halden::test

/*
 * Remembers the focused component when a window is shown and focuses it again when the window is
 * hidden or destroyed.
 */
#include "Core/KeyboardFocusReturn.h"

namespace Orvantis
{

void KeyboardFocusReturn::visibilityChanged(juce::Component& window)
{
    if (!window.isVisible())
    {
        windowClosed(window);
        return;
    }

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // If A opens dialog B and B opens C, C takes over B's target in A, since B may be gone when C
    // closes.
    if (focused != nullptr)
        if (auto* opener = dynamic_cast<Holder*>(focused->getTopLevelComponent()))
            focused = opener->getKeyboardFocusReturn().getTarget();
    target = focused;
}

void KeyboardFocusReturn::windowClosed(juce::Component& window)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool keysLeftWithWindow = focused == nullptr || focused == &window || window.isParentOf(focused);
    if (keysLeftWithWindow && target != nullptr && target->isShowing() &&
        !target->isCurrentlyBlockedByAnotherModalComponent())
        target->grabKeyboardFocus();
}

} // namespace Orvantis

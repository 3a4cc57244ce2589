/*
 * Remembers which component had the keyboard focus when the dialog is shown and returns the focus
 * when the dialog is hidden or destroyed.
 */
#include "Core/FocusReturningDialogWindow.h"

namespace Orvantis
{

// Once the base destructors run, this class's visibilityChanged() can no longer be reached, so a
// window deleted while visible must hand the focus back here.
FocusReturningDialogWindow::~FocusReturningDialogWindow()
{
    giveKeysBack();
}

void FocusReturningDialogWindow::visibilityChanged()
{
    if (!isVisible())
    {
        giveKeysBack();
    }
    else
    {
        // Noted ahead of the base, which brings a shown window to the front with the keys.
        auto* focused = getCurrentlyFocusedComponent();
        // If another such window has the focus, its own target is taken over. When an editor opens
        // A and A opens B, B also returns to the editor and not to a control inside A.
        if (focused != nullptr)
            if (auto* opener = dynamic_cast<FocusReturningDialogWindow*>(focused->getTopLevelComponent()))
                focused = opener->keysReturnTo.getComponent();
        keysReturnTo = focused;
    }

    juce::DialogWindow::visibilityChanged();
}

void FocusReturningDialogWindow::giveKeysBack()
{
    auto* focused = getCurrentlyFocusedComponent();
    // If the focus has already moved to a component outside this window, it is left there.
    const bool keysLeftWithWindow = focused == nullptr || focused == this || isParentOf(focused);
    if (keysLeftWithWindow && keysReturnTo != nullptr && keysReturnTo->isShowing() &&
        !keysReturnTo->isCurrentlyBlockedByAnotherModalComponent())
        keysReturnTo->grabKeyboardFocus();
}

} // namespace Orvantis

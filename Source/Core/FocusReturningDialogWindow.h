#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A dialog window that, when it closes, gives the keys back to the component that held them when
    it opened. Without a window manager that activates the window below, they would otherwise go
    nowhere, and the edit window's shortcuts would stop working after any dialog.

    A dialog opened from another such dialog hands them on to where that one would give them back,
    so a chain of dialogs (the export dialog and then its progress) ends where it began. Message
    thread only.
*/
class FocusReturningDialogWindow : public juce::DialogWindow
{
public:
    using juce::DialogWindow::DialogWindow;

    /** A modal window that deletes itself on dismissal goes without being hidden first. */
    ~FocusReturningDialogWindow() override;

    void visibilityChanged() override;

private:
    /** When nothing else has taken the keys from this window, gives them back. */
    void giveKeysBack();

    juce::Component::SafePointer<juce::Component> keysReturnTo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FocusReturningDialogWindow)
};

} // namespace Orvantis

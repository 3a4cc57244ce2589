#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Gives the keys back, when a dialog window closes, to the component that held them when it
    opened. Without a window manager that activates the window below, they would otherwise go
    nowhere, and the edit window's shortcuts would stop working after any dialog.

    A dialog opened from another such dialog hands them on to where that one would give them back,
    so a chain of dialogs (the export dialog and then its progress) ends where it began. The window
    calls visibilityChanged() from its own and windowClosed() from its destructor, and answers its
    return through the Holder interface. Message thread only.
*/
class KeyboardFocusReturn
{
public:
    struct Holder
    {
        virtual ~Holder() = default;
        virtual const KeyboardFocusReturn& getKeyboardFocusReturn() const = 0;
    };

    /** Shown, remembers where the keys are now; hidden, as windowClosed(). */
    void visibilityChanged(juce::Component& window);

    /** When nothing else has taken the keys from `window`, gives them back. */
    void windowClosed(juce::Component& window);

    juce::Component* getTarget() const { return target.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> target;
};

} // namespace Orvantis

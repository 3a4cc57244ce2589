#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class MainComponent;

/** The application's main window. Its close button and the system's quit request both end in
    confirmClose(), which stops the message loop only once the user has agreed. Activated again,
    it gives the keys back to the component inside it that had them last, so the edit window's
    shortcuts work again after a dialog.
*/
class MainWindow : public juce::DocumentWindow
{
public:
    /** Off the desktop until its owner has sized and placed it and adds it. */
    MainWindow(const juce::String& title, juce::Colour background, int requiredButtons);

    /** The window's content, which the window owns once it is set as content. */
    void setMainComponent(MainComponent* component) { mainComponent = component; }
    MainComponent* getMainComponent() const { return mainComponent; }

    /** While no modal component is up and the window has content, asks the main component
        whether the open project may close and stops the message loop when it may. */
    void confirmClose();

    void closeButtonPressed() override;

    /** The native title bar handles its own buttons. */
    void minimiseButtonPressed() override {}
    void maximiseButtonPressed() override {}

    void focusGained(FocusChangeType) override;
    void focusOfChildComponentChanged(FocusChangeType) override;

private:
    MainComponent* mainComponent = nullptr;
    SafePointer<juce::Component> lastFocusedChild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
};

} // namespace Orvantis

#pragma once

#include "Core/ClippingComponent.h"
#include "Core/FocusReturningDialogWindow.h"

namespace Orvantis
{

/** The base of every dialog window: its own title bar 50 high (or none), only a close button,
    which hides the window, a border of 8 on every side, no drop shadow, not resizable. Its
    content lives in a ClippingComponent that rounds the corners; give it content through
    getClippingComponent().setContent(). Closed, it gives the keys back to where they were when it
    opened.
*/
class OrvantisDialogWindow : public FocusReturningDialogWindow
{
public:
    OrvantisDialogWindow(const juce::String& title, bool escapeKeyTriggersCloseButton, bool addToDesktop,
                         bool noTitleBar);
    ~OrvantisDialogWindow() override;

    ClippingComponent& getClippingComponent() { return clippingComponent; }

    static constexpr int TITLE_BAR_HEIGHT = 50;
    static constexpr int BORDER = 8;

    void resized() override;
    juce::BorderSize<int> getBorderThickness() override;

    /** Hides the window: a modal window then leaves its modal state, and one entered with
        deletion on dismissal is deleted. The Escape key comes here too when allowed. */
    void closeButtonPressed() override;

private:
    ClippingComponent clippingComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisDialogWindow)
};

} // namespace Orvantis

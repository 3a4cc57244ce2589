/*
 * Sets up a fixed-size dialog with its own title bar and a member component as content.
 */
#include "Core/OrvantisDialogWindow.h"

namespace Orvantis
{

OrvantisDialogWindow::OrvantisDialogWindow(const juce::String& title, bool escapeKeyTriggersCloseButton,
                                           bool addToDesktop, bool noTitleBar)
    : FocusReturningDialogWindow(title, juce::Colours::transparentBlack, escapeKeyTriggersCloseButton, addToDesktop),
      clippingComponent(noTitleBar)
{
    setUsingNativeTitleBar(false);
    setResizable(false, false);
    setTitleBarHeight(noTitleBar ? 0 : TITLE_BAR_HEIGHT);
    resized();
    setDropShadowEnabled(false);

    clippingComponent.setSize(100, 100);
    // The window sizes itself around the content, so the content needs its size first.
    setContentNonOwned(&clippingComponent, true);
}

OrvantisDialogWindow::~OrvantisDialogWindow()
{
    // The content is a member and dies before the base class does, so it is detached here.
    clearContentComponent();
}

void OrvantisDialogWindow::resized()
{
    juce::DialogWindow::resized();

    if (resizableCorner != nullptr)
    {
        // An 18-pixel corner placed 26 pixels in leaves 8 pixels free at the right and bottom.
        constexpr int size = 18;
        constexpr int inset = 26;
        resizableCorner->setBounds(getWidth() - inset, getHeight() - inset, size, size);
    }
}

juce::BorderSize<int> OrvantisDialogWindow::getBorderThickness()
{
    return juce::BorderSize<int>(BORDER);
}

void OrvantisDialogWindow::closeButtonPressed()
{
    // Hides without deleting, so the object outlives its dismissal here.
    setVisible(false);
}

} // namespace Orvantis

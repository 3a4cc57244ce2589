#include "UI/Effects/OrvantisDocumentWindow.h"

namespace Orvantis
{

OrvantisDocumentWindow::OrvantisDocumentWindow(const juce::String& title, juce::Colour background, int requiredButtons,
                                               bool addToDesktop)
    : juce::DocumentWindow(title, background, requiredButtons, addToDesktop)
{
    setUsingNativeTitleBar(false);
    setResizable(false, false);
    setTitleBarHeight(50);
    setDropShadowEnabled(false);

    clippingHolder = std::make_unique<ClippingComponent>(false);
    clippingHolder->setSize(100, 100);
    setContentNonOwned(clippingHolder.get(), true);
}

OrvantisDocumentWindow::~OrvantisDocumentWindow()
{
    clearContentComponent();
}

void OrvantisDocumentWindow::resized()
{
    juce::DocumentWindow::resized();

    if (resizableCorner != nullptr)
        resizableCorner->setBounds(getWidth() - 26, getHeight() - 26, 18, 18);
}

} // namespace Orvantis

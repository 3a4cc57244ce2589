#include "UI/Effects/EffectDialogWindow.h"

namespace Orvantis
{

EffectDialogWindow::EffectDialogWindow(const juce::String& title, engine::Track& track)
    : OrvantisDialogWindow(title, true, true, false)
{
    setUsingNativeTitleBar(false);
    auto made = std::make_unique<EffectDialogContent>(track);
    made->setSize(contentWidth, contentHeight);
    content = made.get();
    getClippingComponent().setContent(std::move(made));
    setResizable(true, false);
    setResizeLimits(contentWidth, contentHeight, 10000, 10000);
}

EffectDialogWindow::~EffectDialogWindow() = default;

void EffectDialogWindow::visibilityChanged()
{
    OrvantisDialogWindow::visibilityChanged();
    if (!isVisible())
        content->closeAllPluginWindow();
}

} // namespace Orvantis

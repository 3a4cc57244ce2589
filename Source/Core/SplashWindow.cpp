/*
 * Puts one fixed-size picture into a dialog and starts a timer whose first tick ends the modal
 * state; the follow-up function runs from the destructor.
 */
#include "Core/SplashWindow.h"
#include "Core/AssetUtility.h"

namespace Orvantis
{

SplashWindow::SplashWindow(std::function<void()> whenClosed)
    : OrvantisDialogWindow({}, true, true, true), onClosed(std::move(whenClosed))
{
    setUsingNativeTitleBar(false);
    setAlwaysOnTop(true);

    auto image = std::make_unique<juce::ImageComponent>();
    image->setImage(getImageFromAssets("Splash.png"));
    image->setSize(IMAGE_WIDTH, IMAGE_HEIGHT);
    getClippingComponent().setContent(std::move(image));

    centreWithSize(getWidth(), getHeight());
    setResizable(false, false);
    startTimer(DURATION_MS);
}

SplashWindow::~SplashWindow()
{
    stopTimer();

    if (onClosed)
        onClosed();
}

void SplashWindow::timerCallback()
{
    // A JUCE timer repeats until stopped, so the exit is requested once.
    stopTimer();
    exitModalState(0);
}

} // namespace Orvantis

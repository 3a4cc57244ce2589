/*
 * Sends every close request through the main component's save question, quits only on a yes, and
 * remembers the last focused child for the next activation.
 */
#include "UI/Common/MainWindow.h"
#include "UI/Common/MainComponent.h"

namespace Orvantis
{

MainWindow::MainWindow(const juce::String& title, juce::Colour background, int requiredButtons)
    : juce::DocumentWindow(title, background, requiredButtons, false)
{
}

void MainWindow::confirmClose()
{
    // The save question may itself be modal, so a second close request while it is up is dropped.
    if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
        return;

    if (getContentComponent() == nullptr || mainComponent == nullptr)
        return;

    mainComponent->confirmSaveBeforeCloseProject(
        [](bool mayClose)
        {
            if (mayClose)
                juce::JUCEApplicationBase::quit();
        });
}

void MainWindow::closeButtonPressed()
{
    confirmClose();
}

void MainWindow::focusOfChildComponentChanged(FocusChangeType)
{
    // Focus on the window itself, or none at all, leaves the remembered child as it was.
    if (auto* focused = getCurrentlyFocusedComponent(); focused != nullptr && isParentOf(focused))
        lastFocusedChild = focused;
}

void MainWindow::focusGained(FocusChangeType)
{
    // The framework gives an activated window the keys itself, which no shortcut listens to.
    if (lastFocusedChild != nullptr && lastFocusedChild->isShowing() && lastFocusedChild->getWantsKeyboardFocus())
        lastFocusedChild->grabKeyboardFocus();
}

} // namespace Orvantis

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
    if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
        return;

    if (getContentComponent() == nullptr || mainComponent == nullptr)
        return;

    mainComponent->confirmSaveBeforeCloseProject([](bool mayClose) {
        if (mayClose)
            juce::JUCEApplicationBase::quit();
    });
}

void MainWindow::closeButtonPressed() { confirmClose(); }

} // namespace Orvantis

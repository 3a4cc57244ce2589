#include "UI/Common/MainComponent.h"

namespace Orvantis
{

MainComponent::MainComponent()
{
    addAndMakeVisible(mainPanel);
    addAndMakeVisible(projectPanel);

    mainPanel.getEditPanel().onEditOpened = [](const juce::File&) {};

    setSize(1280, 800);
}

bool MainComponent::confirmSaveBeforeCloseProject() { return true; }

void MainComponent::checkUpdateInformation() {}

void MainComponent::resized()
{
    mainPanel.setBounds(getLocalBounds());
    projectPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis

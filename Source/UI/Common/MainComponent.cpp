#include "UI/Common/MainComponent.h"

#include "Core/ApplicationCore.h"

namespace Orvantis
{

MainComponent::MainComponent()
{
    addAndMakeVisible(mainPanel);
    addAndMakeVisible(projectPanel);

    mainPanel.getEditPanel().onEditOpened = [](const juce::File&) {};

    setSize(1280, 800);
}

void MainComponent::confirmSaveBeforeCloseProject(std::function<void(bool)> onAnswer)
{
    std::shared_ptr<Project> project;

    if (auto* core = ApplicationCore::getInstance())
        project = core->getProjectManager().getCurrentProject();

    // Held until the question is over, so the project cannot go while it is asked about.
    juce::MessageManager::callAsync(
        [project, onAnswer]
        {
            if (project == nullptr || !project->hasUnsavedChanges())
                onAnswer(true);
            else
                askToSave(project, onAnswer);
        });
}

void MainComponent::askToSave(std::shared_ptr<Project> project, std::function<void(bool)> onAnswer)
{
    enum Answer
    {
        CANCEL = 0,
        SAVE = 1,
        DISCARD = 2
    };

    juce::AlertWindow::showYesNoCancelBox(juce::MessageBoxIconType::QuestionIcon, {},
                                          juce::translate("Do you want to save the chages?"), juce::translate("Save"),
                                          juce::translate("Discard changes"), juce::translate("Cancel"), nullptr,
                                          juce::ModalCallbackFunction::create(
                                              [project, onAnswer](int answer)
                                              {
                                                  // A failed save does not keep the user from leaving.
                                                  if (answer == SAVE)
                                                      project->save();

                                                  onAnswer(answer != CANCEL);
                                              }));
}

void MainComponent::checkUpdateInformation() {}

void MainComponent::resized()
{
    mainPanel.setBounds(getLocalBounds());
    projectPanel.setBounds(getLocalBounds());
}

} // namespace Orvantis

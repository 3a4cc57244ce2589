#pragma once

#include "UI/Common/MainPanel.h"
#include "UI/Common/ProjectPanel.h"

#include "Core/Project_.h"

namespace Orvantis
{

/** The main window's content: the main panel with the edit window and, above it, the project
    panel that covers the edit window while no project is open.
*/
class MainComponent : public juce::Component
{
public:
    MainComponent();

    /** Asks, after the current event, whether the open project may close: with unsaved changes
        in its edit or its pads the user chooses "Save", "Discard changes" or "Cancel".
        `onAnswer` runs once, on the message thread: true when the project may close (saved,
        discarded or nothing to save), false when the user cancelled. */
    void confirmSaveBeforeCloseProject(std::function<void(bool)> onAnswer);

    /** Starts the check for update information; there is no update service yet. */
    void checkUpdateInformation();

    MainPanel& getMainPanel() { return mainPanel; }
    ProjectPanel& getProjectPanel() { return projectPanel; }

    void resized() override;

private:
    static void askToSave(std::shared_ptr<Project>, std::function<void(bool)> onAnswer);

    MainPanel mainPanel;
    ProjectPanel projectPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};

} // namespace Orvantis

#pragma once

#include "UI/Common/MainPanel.h"
#include "UI/Common/ProjectPanel.h"

namespace Orvantis
{

/** The main window's content: the main panel with the edit window and, above it, the project
    panel that covers the edit window while no project is open.
*/
class MainComponent : public juce::Component
{
public:
    MainComponent();

    /** Whether the open project may close. Without project support there is nothing to save. */
    bool confirmSaveBeforeCloseProject();

    /** Starts the check for update information; there is no update service yet. */
    void checkUpdateInformation();

    MainPanel& getMainPanel() { return mainPanel; }
    ProjectPanel& getProjectPanel() { return projectPanel; }

    void resized() override;

private:
    MainPanel mainPanel;
    ProjectPanel projectPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};

} // namespace Orvantis

#pragma once

#include "Core/ApplicationCore.h"
#include "Core/WebService.h"
#include "UI/Common/IconStore.h"
#include "UI/Common/MainPanel.h"
#include "UI/Common/ProjectPanel.h"
#include "UI/Common/UpdateNotice.h"

#include <memory>
#include <vector>

namespace Orvantis
{

/** The main window's content: the main panel with the edit window and, in front of it, the project
    chooser, which covers the edit window while no project is open.

    It turns the chooser's requests into the project manager's create and open, hides the chooser
    once a project is open and shows it again when the edit window closes the project, asks about
    unsaved changes before a project closes, and shows the update notice. Its services come from
    its owner. Destroying it closes the open project first. Message thread only.
*/
class MainComponent : public juce::Component
{
public:
    MainComponent(ApplicationCore&, DialogService&);
    ~MainComponent() override;

    /** Stops a playing transport, then asks, after the current event, whether the open project may
        close: with unsaved changes in its edit or its pads the user chooses "Save", "Discard
        changes" or "Cancel". `onAnswer` runs once, on the message thread: true when the project may
        close (saved, discarded or nothing to save), false when the user cancelled or the save
        failed. */
    void confirmSaveBeforeCloseProject(std::function<void(bool)> onAnswer);

    /** Fetches the update information and shows its notices; returns at once. */
    void checkUpdateInformation();

    MainPanel& getMainPanel() { return mainPanel; }
    ProjectPanel& getProjectPanel() { return projectPanel; }

    void resized() override;

private:
    void createAndOpenProject(const juce::String& name, const juce::String& location, bool blankTrackNames);
    void openProjectFile(const juce::File&);
    void openProjectURL(const juce::URL&);
    void closeProject();
    void showUpdateNotices(const UpdateInformation&);
    void askToSave(std::shared_ptr<Project>, std::function<void(bool)> onAnswer);
    void showWarning(const juce::String& untranslatedText);

    ProjectManager& projects;
    DialogService& dialogs;
    IconStore icons;
    ProjectPanel projectPanel;
    MainPanel mainPanel;
    UpdateNotice updateNotice;
    std::vector<std::unique_ptr<WebService>> webServices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};

} // namespace Orvantis

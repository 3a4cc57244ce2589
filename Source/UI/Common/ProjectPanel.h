#pragma once

#include "Core/ProjectManager.h"
#include "MIDI/MarluneManager.h"
#include "UI/Common/DialogService.h"
#include "UI/Common/IconStore.h"
#include "UI/Common/IconTextButton.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Common/ProjectsListBox.h"

#include "Engine/jobs/BackgroundJobManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class ImportPolyFileThread;

/** The start page above the edit window while no project is open: the recent projects, "New
    Project", "Open Project", the import of a device recording and "Automatically sync time".

    It hands every project to open to its owner through the three callbacks, follows the project
    manager's recent-projects tree (refreshing the list on every change) and the device manager's
    connection (naming the import button after it), and keeps the running import job until its
    completion has been handled. Message thread only; the import job runs on the engine's pool.
*/
class ProjectPanel : public juce::Component, private juce::ValueTree::Listener, private MarluneManager::Listener
{
public:
    ProjectPanel(ProjectManager&, MarluneManager&, juce::PropertiesFile& settings, engine::BackgroundJobManager&,
                 DialogService&, OrvantisLookAndFeel&, IconStore&);
    ~ProjectPanel() override;

    /** Opens a project document. */
    std::function<void(const juce::File&)> onOpenProject;
    /** Opens the project a chooser gave; an empty address when it was cancelled. */
    std::function<void(const juce::URL&)> onOpenProjectURL;
    /** Name, location and whether the new project's tracks get blank names. */
    std::function<void(const juce::String&, const juce::String&, bool)> onCreateProject;

    ProjectsListBox& getList() { return list; }
    juce::Button& getNewProjectButton() { return newProjectButton; }
    juce::Button& getOpenProjectButton() { return openProjectButton; }
    juce::Button& getImportButton() { return importButton; }
    juce::ToggleButton& getSyncTimeToggle() { return syncTimeToggle; }

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void openRow(int row);
    void showNewProjectForm();
    void chooseProjectToOpen();
    void importPolyFile();
    void storeSyncTime();
    void updateImportButtonText();

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { list.updateContent(); }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { list.updateContent(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { list.updateContent(); }
    void onConnectionStatusChanged(MarluneManager*) override { updateImportButtonText(); }

    ProjectManager& projects;
    MarluneManager& device;
    juce::PropertiesFile& settings;
    engine::BackgroundJobManager& jobs;
    DialogService& dialogs;
    OrvantisLookAndFeel& lookAndFeel;
    juce::ValueTree recentProjects;

    juce::Label titleLabel;
    ProjectsListBox list;
    IconTextButton newProjectButton{"@rectangle@default"};
    IconTextButton openProjectButton{"@rectangle"};
    IconTextButton importButton{"@rectangle"};
    juce::ToggleButton syncTimeToggle;

    // At most one import runs: its dialog is modal, so no button can start another.
    std::shared_ptr<ImportPolyFileThread> importJob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectPanel)
};

} // namespace Orvantis

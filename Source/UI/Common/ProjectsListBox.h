#pragma once

#include "Core/ProjectManager.h"
#include "UI/Common/DialogService.h"
#include "UI/Common/IconStore.h"
#include "UI/Common/OrvantisLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The project chooser's list of recent projects, newest first, one ProjectListItem per row; it is
    its own model and reads the project manager's list each time it is asked. Its rows duplicate
    and delete their projects through the project manager they find here. Message thread only.
*/
class ProjectsListBox : public juce::ListBox, public juce::ListBoxModel
{
public:
    ProjectsListBox(ProjectManager&, DialogService&, OrvantisLookAndFeel&, IconStore&, juce::File projectsFolder);
    ~ProjectsListBox() override;

    std::function<void(int row)> onItemClicked;
    std::function<void(int row)> onItemDoubleClicked;

    ProjectManager& getProjectManager() const { return projects; }
    DialogService& getDialogService() const { return dialogs; }
    OrvantisLookAndFeel& getOrvantisLookAndFeel() const { return lookAndFeel; }
    IconStore& getIcons() const { return icons; }

    /** The folder the chooser makes projects in; never deleted with a project. */
    const juce::File& getProjectsFolder() const { return projectsFolder; }

    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override;

    static constexpr int ROW_HEIGHT = 65;

private:
    ProjectManager& projects;
    DialogService& dialogs;
    OrvantisLookAndFeel& lookAndFeel;
    IconStore& icons;
    const juce::File projectsFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectsListBox)
};

} // namespace Orvantis

/*
 * Feeds a JUCE list box from the project manager's recent projects, acting as its own model. The
 * row count and row contents are read afresh at each request, so an owner only has to call
 * updateContent() after a change. Clicks go out through the two callbacks.
 */
#include "UI/Common/ProjectsListBox.h"

#include "UI/Common/ProjectListItem.h"

namespace Orvantis
{

ProjectsListBox::ProjectsListBox(ProjectManager& manager, DialogService& dialogService, OrvantisLookAndFeel& lf,
                                 IconStore& iconStore, juce::File folder)
    : juce::ListBox({}, nullptr), projects(manager), dialogs(dialogService), lookAndFeel(lf), icons(iconStore),
      projectsFolder(std::move(folder))
{
    // The model base is constructed after the ListBox base, so it is attached only here.
    setModel(this);
}

ProjectsListBox::~ProjectsListBox()
{
    setModel(nullptr);
}

int ProjectsListBox::getNumRows()
{
    return (int) projects.getRecentProjects().size();
}

juce::Component* ProjectsListBox::refreshComponentForRow(int row, bool, juce::Component* existing)
{
    const auto recent = projects.getRecentProjects();
    if (!juce::isPositiveAndBelow(row, (int) recent.size()))
        return existing;

    auto* item = dynamic_cast<ProjectListItem*>(existing);
    if (item == nullptr)
    {
        // The list deletes `existing` itself once another component takes its place.
        item = new ProjectListItem(*this, recent[(size_t) row]);
    }
    else
    {
        // A recycled row may have shown another project, so both its data and its index are
        // replaced before updateData().
        item->projectInfo = recent[(size_t) row];
    }

    item->row = row;
    item->updateData();
    return item;
}

void ProjectsListBox::listBoxItemClicked(int row, const juce::MouseEvent&)
{
    if (onItemClicked)
        onItemClicked(row);
}

void ProjectsListBox::listBoxItemDoubleClicked(int row, const juce::MouseEvent&)
{
    if (onItemDoubleClicked)
        onItemDoubleClicked(row);
}

} // namespace Orvantis

#pragma once

#include "Core/RecentProjectInfo.h"
#include "UI/Common/IconTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class ProjectsListBox;

/** One row of the recent-projects list: the project's name, date and length, and the buttons
    Duplicate and Delete. A click on the row (a press and release without a drag) reaches the list
    as a click on the row; the buttons act without opening the project. Message thread only.
*/
class ProjectListItem : public juce::Component
{
public:
    ProjectListItem(ProjectsListBox& owner, RecentProjectInfo);
    ~ProjectListItem() override;

    /** Shows projectInfo: the document's name, its time on disk and the recorded length. */
    void updateData();

    /** Asks for a name and a location in the form, then copies the project there and lists it. */
    void onDuplicateClicked(const juce::File& document);

    /** Asks first, then deletes the project (see ProjectFolder::remove) and its list entry. */
    void onDeleteClicked(const juce::File& document);

    RecentProjectInfo projectInfo;
    int row = 0;

    const juce::Label& getNameLabel() const { return nameLabel; }
    const juce::Label& getDateLabel() const { return dateLabel; }
    const juce::Label& getLengthLabel() const { return lengthLabel; }
    juce::Button& getDuplicateButton() { return duplicateButton; }
    juce::Button& getDeleteButton() { return deleteButton; }

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void duplicateTo(const juce::File& document, const juce::String& name, const juce::String& location);
    void deleteProject(const juce::File& document);

    ProjectsListBox& owner;
    juce::Label nameLabel, dateLabel, lengthLabel;
    IconTextButton duplicateButton{"@rectangle"};
    IconTextButton deleteButton{"@rectangle"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProjectListItem)
};

} // namespace Orvantis

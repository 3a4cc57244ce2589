/*
 * Builds, paints and lays out one row of the recent-projects list and carries out its two buttons'
 * actions. Clicks on the row go to the owning list with the row's number, while the buttons open a
 * form or a question that is answered later. Those answers work on a copy of the document's path
 * and a SafePointer to the list, not on the row, which may be gone by then. They change the disk
 * through ProjectFolder first, then update and save the recent projects through the manager.
 */
#include "UI/Common/ProjectListItem.h"

#include "Core/Utilities.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Common/ProjectFolder.h"
#include "UI/Common/ProjectsListBox.h"

namespace Orvantis
{

namespace
{
juce::Font getFigureFont(const OrvantisLookAndFeel& lookAndFeel)
{
    const float HEIGHT = 18.0f;

    // Without the typeface the default font is used at the same height, so the row looks much the
    // same.
    if (lookAndFeel.regularTypeface != nullptr)
        return juce::Font(lookAndFeel.regularTypeface).withHeight(HEIGHT);

    return juce::Font(HEIGHT);
}

void showFailure(DialogService& dialogs, const juce::Result& result)
{
    dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());
}
} // namespace

ProjectListItem::ProjectListItem(ProjectsListBox& list, RecentProjectInfo info)
    : projectInfo(std::move(info)), owner(list)
{
    setName("@rectangle@border");

    nameLabel.setFont(juce::Font(20.0f));
    dateLabel.setFont(getFigureFont(owner.getOrvantisLookAndFeel()));
    lengthLabel.setFont(getFigureFont(owner.getOrvantisLookAndFeel()));
    lengthLabel.setText("00:00:00", juce::dontSendNotification);

    for (auto* label : {&nameLabel, &dateLabel, &lengthLabel})
    {
        // Clicks on the texts are clicks on the row.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(label);
    }

    duplicateButton.setButtonText(juce::translate("Duplicate"));
    duplicateButton.setIcon(owner.getIcons().get("Icons/Project_Duplicate.png"));
    duplicateButton.setShowIcon(false);
    // Reads projectInfo at the time of the click, so a row that has been given another project
    // acts on that one.
    duplicateButton.onClick = [this] { onDuplicateClicked(projectInfo.file); };
    addAndMakeVisible(duplicateButton);

    deleteButton.setButtonText(juce::translate("Delete"));
    deleteButton.setIcon(owner.getIcons().get("Icons/Common_Delete.png"));
    deleteButton.setShowText(false);
    deleteButton.onClick = [this] { onDeleteClicked(projectInfo.file); };
    addAndMakeVisible(deleteButton);

    updateData();
    // Comes last because it runs resized(), which places the children set up above.
    setSize(200, ProjectsListBox::ROW_HEIGHT);
}

ProjectListItem::~ProjectListItem() = default;

void ProjectListItem::updateData()
{
    const auto& file = projectInfo.file;

    nameLabel.setText(file.getFileNameWithoutExtension(), juce::dontSendNotification);
    // The pattern itself is translated, so a language can choose its own order of date and time.
    // For a file that no longer exists JUCE reports time 0, which shows as a date around the start
    // of 1970.
    dateLabel.setText(file.getLastModificationTime().formatted(juce::translate("%Y-%m-%d %H:%M")),
                      juce::dontSendNotification);
    lengthLabel.setText(formatTime(projectInfo.duration, false), juce::dontSendNotification);
}

void ProjectListItem::onDuplicateClicked(const juce::File& document)
{
    auto form = std::make_unique<NewProjectPanel>(true, owner.getDialogService());

    juce::Component::SafePointer<ProjectsListBox> list(&owner);
    // The parameter refers to the row's projectInfo; capturing it by value keeps the path when the
    // row goes away.
    form->onCreate = [list, document](const juce::String& name, const juce::String& location, bool)
    {
        if (list == nullptr)
            return;

        juce::File copy;
        auto result = ProjectFolder::duplicate(document, name, location, list->getProjectsFolder(), copy);
        // A failed copy leaves the recent projects as they were.
        if (result.failed())
            return showFailure(list->getDialogService(), result);

        auto& projects = list->getProjectManager();
        // The order matters: an entry added before the load could be lost to it, and the save has
        // to come after the addition to include the copy.
        projects.loadRecentProjects();
        projects.addRecentProject(copy);
        projects.saveRecentProjects();
    };

    showModalDialog(juce::translate("Duplicate Project"), std::move(form));
}

void ProjectListItem::onDeleteClicked(const juce::File& document)
{
    juce::Component::SafePointer<ProjectsListBox> list(&owner);
    owner.getDialogService().askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {}, juce::translate("The project will be deleted. Are you sure?"),
        [list, document](bool confirmed)
        {
            // A cancel, or a list closed in the meantime, leaves both the disk and the entry
            // untouched.
            if (!confirmed || list == nullptr)
                return;

            auto removed = ProjectFolder::remove(document, list->getProjectsFolder());

            // The entry goes either way: a project that could not be deleted whole is no longer one to open.
            auto& projects = list->getProjectManager();
            // This may make the list drop the row whose button was clicked, so the code relies on
            // the captured values alone.
            projects.removeRecentProject(document);
            projects.saveRecentProjects();

            if (removed.failed())
                showFailure(list->getDialogService(), removed);
        },
        juce::translate("Delete"), juce::translate("Cancel"));
}

void ProjectListItem::mouseEnter(const juce::MouseEvent&)
{
    // The hover and press states are not stored: paint() asks the component for them, so the mouse
    // handlers need only trigger a repaint.
    repaint();
}
void ProjectListItem::mouseExit(const juce::MouseEvent&)
{
    repaint();
}
void ProjectListItem::mouseDown(const juce::MouseEvent&)
{
    repaint();
}
void ProjectListItem::mouseDrag(const juce::MouseEvent&)
{
    repaint();
}

void ProjectListItem::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mouseWasDraggedSinceMouseDown())
        owner.listBoxItemClicked(row, event);

    repaint();
}

void ProjectListItem::mouseDoubleClick(const juce::MouseEvent& event)
{
    // The framework has already delivered mouseUp() for both clicks, so the list hears of single
    // clicks before this one.
    owner.listBoxItemDoubleClicked(row, event);
}

void ProjectListItem::paint(juce::Graphics& g)
{
    const auto inner = juce::Rectangle<int>(2, 2, juce::jmax(0, getWidth() - 4), juce::jmax(0, getHeight() - 4));

    // Tested first, since a pressed row is normally also under the mouse. Both calls ask about the
    // row without its children, so the highlight goes while the mouse is over a button.
    if (isMouseButtonDown())
    {
        g.setColour(
            owner.getOrvantisLookAndFeel().getSchemeColour(OrvantisLookAndFeel::UIColour::buttonDownBackground));
        g.fillRect(inner);
    }
    else if (isMouseOver())
    {
        g.setColour(
            owner.getOrvantisLookAndFeel().getSchemeColour(OrvantisLookAndFeel::UIColour::buttonOverBackground));
        g.fillRect(inner);
    }

    g.setColour(owner.getOrvantisLookAndFeel().getSchemeColour(OrvantisLookAndFeel::UIColour::outline));
    g.drawRoundedRectangle(inner.toFloat(), 5.0f, 0.5f);
}

void ProjectListItem::resized()
{
    // Centres a band of 44 pixels: a height of 64 gives y 10 and height 44. An odd height such as
    // 65 gives 45, and in a row of 30 the band overhangs by 7 on both sides.
    const auto y = (getHeight() - 44) / 2;
    const auto height = juce::jmax(0, getHeight() - 2 * y);
    auto room = juce::jmax(0, getWidth() - 10);

    // Placed from the right: each child takes what it wants of the room left, after its gap.
    auto placeFromRight = [&](juce::Component& child, int gap, int wanted)
    {
        // In a row 500 wide, room starts at 490. Delete takes x 443 to 487, Duplicate 345 to 435,
        // the length 247 to 337 and the date 129 to 239. In a narrow row the children placed last
        // shrink first, so Delete keeps its width longest.
        room = juce::jmax(0, room - gap);
        const auto width = juce::jmin(room, wanted);
        child.setBounds(5 + room - width, y, width, height);
        room -= width;
    };

    placeFromRight(deleteButton, 8, 44);
    placeFromRight(duplicateButton, 8, 90);
    duplicateButton.setShowText(true);
    duplicateButton.setShowIcon(false);
    placeFromRight(lengthLabel, 8, 90);
    placeFromRight(dateLabel, 8, 110);

    // The name gets what is left. In the example above 124 remain, less the gap 109, less the
    // inset 104, starting at x 10.
    room = juce::jmax(0, room - 15);
    const auto inset = juce::jmin(room, 5);
    nameLabel.setBounds(5 + inset, y, room - inset, height);
}

} // namespace Orvantis

/*
 * Clicks and types through the project chooser and checks the project that opens, the files on
 * disk and the messages shown. The fixture starts each test with two projects; the list sorts them
 * by date, so row 0 is Newer Show and row 1 is Older Show. Results appear through the message
 * loop, so the tests poll for them, and several let the loop settle before they check that nothing
 * happened. Answers to file choosers and to the delete question are queued before the click that
 * needs them; other boxes are answered once they are pending.
 */
#include "Support/ChooserFixture.h"
#include "Support/PixelProbe.h"

#include "Core/FileUtilities.h"
#include "UI/Common/ProjectListItem.h"

#include <gtest/gtest.h>

namespace
{

using namespace halden::test;

// The month counts from 0, so 0 is January and 5 is June.
const juce::Time OLDER(2026, 0, 10, 9, 5);
const juce::Time NEWER(2026, 5, 1, 12, 30);

class ProjectChooser : public testing::Test
{
protected:
    // The fixture comes first because the references after it are set from it, and members are
    // initialised in the order of their declaration. The older project is given first here, so the
    // list has to sort to show the newer one on top. 3725.4 s is 1 h, 2 min and 5.4 s, shown as
    // 01:02:05 with the fraction dropped.
    ChooserFixture fixture{{{"Older Show", OLDER, 0.0}, {"Newer Show", NEWER, 3725.4}}};
    Orvantis::ProjectPanel& chooser = fixture.getChooser();
    Orvantis::ProjectManager& projects = fixture.core.getProjectManager();
    UiHarness& ui = *fixture.ui;

    // False while no project is open, so it can be polled from before a click takes effect.
    bool isOpen(const juce::File& document)
    {
        auto current = projects.getCurrentProject();
        return current != nullptr && current->file == document;
    }

    /** Types into the form's name field and presses Return there. */
    void typeNameAndPressReturn(NewProjectPanel& form, const juce::String& name)
    {
        ui.click(form.getNameEditor());
        ui.typeText(name);
        ui.pressKey(juce::KeyPress(juce::KeyPress::returnKey));
    }
};

TEST_F(ProjectChooser, ListsTheRecentProjectsNewestFirstWithDateAndLength)
{
    ASSERT_TRUE(chooser.isShowing());
    ASSERT_EQ(chooser.getList().getModel()->getNumRows(), 2);

    struct Expected
    {
        const char* name;
        juce::Time date;
        const char* length;
    };
    const Expected rows[] = {{"Newer Show", NEWER, "01:02:05"}, {"Older Show", OLDER, "00:00:00"}};

    for (int i = 0; i < 2; ++i)
    {
        auto* row = fixture.getRow(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->getNameLabel().getText(), rows[i].name);
        EXPECT_EQ(row->getDateLabel().getText(), rows[i].date.formatted("%Y-%m-%d %H:%M"));
        EXPECT_EQ(row->getLengthLabel().getText(), rows[i].length);
    }

    UiHarness::saveSnapshot(chooser, "recents");
}

TEST_F(ProjectChooser, AClickOnARowOpensItsProjectAndADragDoesNot)
{
    auto* row = fixture.getRow(1);
    ASSERT_NE(row, nullptr);

    // The press and the release lie on the same row, 200 px apart, so only the movement tells this
    // from a click.
    ui.drag(*row, {200, 30}, {400, 34});
    UiHarness::settle();
    EXPECT_EQ(projects.getCurrentProject(), nullptr) << "a drag is no click";

    ui.click(*row, {200, 30});
    ASSERT_TRUE(UiHarness::waitUntil([&] { return isOpen(fixture.getDocument("Older Show")); }));
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(ProjectChooser, ARowWhoseFileIsGoneSaysSoAndStays)
{
    fixture.getDocument("Newer Show").deleteFile();

    ui.click(*fixture.getRow(0), {200, 30});
    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(fixture.dialogs.getShownBoxes().back().message, "The selected project file cannot be found.");
    EXPECT_EQ(projects.getCurrentProject(), nullptr);
    EXPECT_EQ(chooser.getList().getModel()->getNumRows(), 2);
    fixture.dialogs.answerPendingBox("OK");
}

TEST_F(ProjectChooser, NewProjectMadeByTypingANameAndPressingReturnOpensIt)
{
    ui.click(chooser.getNewProjectButton());
    auto* form = fixture.waitForForm();
    ASSERT_NE(form, nullptr);
    UiHarness::saveSnapshot(*form, "new-project-form");

    // The test does not create this folder, so making the project has to create it too.
    const auto location = fixture.getLocation().getChildFile("New Folder");
    ui.click(form->getLocationEditor());
    // Selects the text already in the field so that the typed path replaces it. The location goes
    // in before the name, because Return in the name field submits the form.
    ui.pressKey(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
    ui.typeText(location.getFullPathName());

    typeNameAndPressReturn(*form, "Morning Show");

    // The project gets a folder with its own name, and the document in it has that name again.
    const auto document = location.getChildFile("Morning Show").getChildFile("Morning Show.vmq");
    ASSERT_TRUE(UiHarness::waitUntil([&] { return isOpen(document); }));
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(UiHarness::waitUntil([] { return ChooserFixture::findForm() == nullptr; })) << "the form is gone";
    EXPECT_TRUE(document.existsAsFile());
}

TEST_F(ProjectChooser, CancelLeavesTheFormWithoutMakingAnything)
{
    int created = 0;
    // Replaces the callback with a counter, so a form that submitted after all would show up as a
    // count and make no project.
    chooser.onCreateProject = [&](const juce::String&, const juce::String&, bool) { ++created; };

    ui.click(chooser.getNewProjectButton());
    auto* form = fixture.waitForForm();
    ASSERT_NE(form, nullptr);
    ui.click(form->getNameEditor());
    ui.typeText("Never Made");
    ui.click(form->getCancelButton());

    ASSERT_TRUE(UiHarness::waitUntil([] { return ChooserFixture::findForm() == nullptr; }));
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(chooser.isVisible());
}

TEST_F(ProjectChooser, ProjectThatCannotBeMadeOpensNothingAndSaysWhy)
{
    // A file stands where the project's folder would go.
    const auto blocker = fixture.getLocation().getChildFile("Blocked");
    blocker.replaceWithText("not a folder");

    chooser.onCreateProject("Show", blocker.getFullPathName(), false);

    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(fixture.dialogs.getShownBoxes().back().message,
              "The project could not be created. Check the name and that the location can be written to.");
    EXPECT_EQ(projects.getCurrentProject(), nullptr);
    EXPECT_TRUE(chooser.isVisible());
    fixture.dialogs.answerPendingBox("OK");
}

TEST_F(ProjectChooser, OpenProjectOpensTheChosenFileAndACancelChangesNothing)
{
    // The answer is queued first so that it is ready when the chooser opens. After settling, a
    // cancel must leave neither an open project nor a message behind.
    fixture.dialogs.cancelNextChooser();
    ui.click(chooser.getOpenProjectButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getShownChoosers().size() == 1; }));
    UiHarness::settle();
    EXPECT_EQ(projects.getCurrentProject(), nullptr);
    EXPECT_TRUE(fixture.dialogs.getShownBoxes().empty());

    const auto& request = fixture.dialogs.getShownChoosers()[0];
    EXPECT_EQ(request.title, "Choose Project");
    EXPECT_EQ(request.patterns, "*.vmq");

    fixture.dialogs.chooseNextFile(fixture.getDocument("Older Show"));
    ui.click(chooser.getOpenProjectButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return isOpen(fixture.getDocument("Older Show")); }));
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(ProjectChooser, AnAddressThatIsNoProjectSaysTheFileIsInvalid)
{
    const auto notAProject = fixture.getLocation().getChildFile("notes.vmq");
    notAProject.replaceWithText("hello");

    // One address is a local file with the right ending but no project in it, the other a web
    // address; both must end in the same message. Each box is answered within the loop, so that
    // the second pass waits for its own box and not for the first.
    for (const auto& url : {juce::URL(notAProject), juce::URL("https://example.org/show.vmq")})
    {
        chooser.onOpenProjectURL(url);
        ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getNumPendingBoxes() == 1; }));
        EXPECT_EQ(fixture.dialogs.getShownBoxes().back().message, "The project file is invalid");
        fixture.dialogs.answerPendingBox("OK");
    }

    EXPECT_EQ(projects.getCurrentProject(), nullptr);
    EXPECT_TRUE(chooser.isVisible());
}

TEST_F(ProjectChooser, DuplicateByClickingListsTheCopyAndOpensNothing)
{
    const auto source = fixture.getDocument("Older Show");
    // An extra file beside the document shows that the copy takes in other content of the
    // project's folder and not just the document.
    source.getSiblingFile("Podcast").getChildFile("take.wav").replaceWithText("audio");

    ui.click(fixture.getRow(1)->getDuplicateButton());
    auto* form = fixture.waitForForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->getBlankTrackNamesToggle().isVisible());

    ui.click(form->getNameEditor());
    ui.typeText("Copy Show");
    ui.click(form->getCreateButton());

    // The location field is left as it was, so the copy goes to the default projects directory,
    // and the test deletes it from there at the end.
    const auto copy = Orvantis::getDefaultProjectsDirectory().getChildFile("Copy Show");
    ASSERT_TRUE(UiHarness::waitUntil([&] { return chooser.getList().getModel()->getNumRows() == 3; }));
    EXPECT_TRUE(copy.getChildFile("Copy Show.vmq").existsAsFile());
    // The document in the copy is named after the new project, so the old name must not turn up
    // there.
    EXPECT_FALSE(copy.getChildFile("Older Show.vmq").exists());
    EXPECT_EQ(copy.getChildFile("Podcast").getChildFile("take.wav").loadFileAsString(), "audio");
    EXPECT_TRUE(source.existsAsFile()) << "the source stays";
    EXPECT_EQ(projects.getCurrentProject(), nullptr);
    EXPECT_TRUE(chooser.isVisible());
    copy.deleteRecursively();
}

TEST_F(ProjectChooser, DuplicateIntoItsOwnFolderIsRefusedAndMakesNothing)
{
    const auto source = fixture.getDocument("Older Show");

    ui.click(fixture.getRow(1)->getDuplicateButton());
    auto* form = fixture.waitForForm();
    ASSERT_NE(form, nullptr);
    // The target would lie inside the folder being copied, so the copy would have itself among its
    // sources. The request is refused with a message and leaves no folder behind.
    form->getLocationEditor().setText(source.getParentDirectory().getFullPathName());
    typeNameAndPressReturn(*form, "Inner");

    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(fixture.dialogs.getShownBoxes().back().message, "A project cannot be duplicated into its own folder.");
    EXPECT_FALSE(source.getSiblingFile("Inner").exists());
    EXPECT_EQ(chooser.getList().getModel()->getNumRows(), 2);
    fixture.dialogs.answerPendingBox("OK");
}

TEST_F(ProjectChooser, DeleteByClickingRemovesTheFolderAndTheRowAfterTheQuestion)
{
    const auto folder = fixture.getDocument("Newer Show").getParentDirectory();

    // A queued answer closes the box without the test's help, so the wait counts shown boxes and
    // not pending ones. Cancel comes first to show that the click alone deletes nothing.
    fixture.dialogs.answerNextBox("Cancel");
    ui.click(fixture.getRow(0)->getDeleteButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.dialogs.getShownBoxes().size() == 1; }));
    UiHarness::settle();
    EXPECT_EQ(fixture.dialogs.getShownBoxes()[0].message, "The project will be deleted. Are you sure?");
    EXPECT_EQ(fixture.dialogs.getShownBoxes()[0].buttons, juce::StringArray({"Delete", "Cancel"}));
    EXPECT_TRUE(folder.isDirectory());

    fixture.dialogs.answerNextBox("Delete");
    ui.click(fixture.getRow(0)->getDeleteButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return chooser.getList().getModel()->getNumRows() == 1; }));
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ(fixture.getRow(0)->getNameLabel().getText(), "Older Show");
    EXPECT_EQ(projects.getCurrentProject(), nullptr) << "the buttons do not open the row";
}

TEST_F(ProjectChooser, ClosingTheProjectFromTheEditWindowShowsTheChooserAgain)
{
    ui.click(*fixture.getRow(0), {200, 30});
    // Waits for the chooser to hide, otherwise the later wait for it to show could pass before the
    // project had opened.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !chooser.isVisible(); }));

    fixture.main->getMainPanel().getEditPanel().onCloseProject();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return chooser.isVisible(); }));
    EXPECT_EQ(projects.getCurrentProject(), nullptr);
}

TEST_F(ProjectChooser, SyncTimeToggleIsStoredAndShownAgainNextTime)
{
    auto& settings = fixture.core.getEngine().getApplicationSettings();
    ASSERT_FALSE(chooser.getSyncTimeToggle().getToggleState());

    ui.click(chooser.getSyncTimeToggle());
    EXPECT_TRUE(chooser.getSyncTimeToggle().getToggleState());
    // The default passed in is false, so true can come only from a stored value.
    EXPECT_TRUE(settings.getBoolValue(Orvantis::MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY, false));

    // A later start reads the settings file.
    auto stored = juce::parseXML(settings.getFile());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->toString().contains(Orvantis::MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY));

    // A second main component on the same core stands in for a restart: nobody has clicked its
    // toggle, so the state has to come from the settings.
    Orvantis::MainComponent another(fixture.core, fixture.dialogs);
    EXPECT_TRUE(another.getProjectPanel().getSyncTimeToggle().getToggleState());
}

TEST_F(ProjectChooser, IsLaidOutAndPaintedInTheSchemeColours)
{
    using UIColour = Orvantis::OrvantisLookAndFeel::UIColour;
    auto& lookAndFeel = fixture.core.getLookAndFeel();
    ASSERT_EQ(chooser.getBounds(), juce::Rectangle<int>(0, 0, 1280, 800));

    auto& list = chooser.getList();
    // The list leaves a margin of 60 on both sides of the 1280 px width. The New Project button
    // and the toggle share a bottom edge at 740 (689 + 51), and the toggle ends at the list's
    // right edge, 60 + 1160 = 1220.
    EXPECT_EQ(list.getBounds(), juce::Rectangle<int>(60, 70, 1160, 568));
    EXPECT_EQ(list.getRowHeight(), 65);
    EXPECT_EQ(chooser.getNewProjectButton().getBounds().getPosition(), juce::Point<int>(60, 689));
    EXPECT_EQ(chooser.getNewProjectButton().getHeight(), 51);
    EXPECT_EQ(chooser.getOpenProjectButton().getX(), chooser.getNewProjectButton().getRight() + 10);
    EXPECT_EQ(chooser.getImportButton().getX(), chooser.getOpenProjectButton().getRight() + 10);
    EXPECT_EQ(chooser.getSyncTimeToggle().getBounds().getBottomRight(), juce::Point<int>(1220, 740));

    auto* row = fixture.getRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getBounds().getHeight(), 65);
    EXPECT_EQ(row->getDeleteButton().getBounds(), juce::Rectangle<int>(1103, 10, 44, 45));
    EXPECT_EQ(row->getDuplicateButton().getBounds(), juce::Rectangle<int>(1005, 10, 90, 45));

    // The mouse over the second row fills it.
    ui.moveMouse(*row, {300, 30});
    auto picture = UiHarness::snapshot(chooser);
    UiHarness::saveSnapshot(picture, "chooser-look");

    // The second row starts at 70 + 65 = 135 and the two rows end at 200, so the probe at y 500 is
    // in the list's empty part. x 30 is left of the list, which begins at 60.
    const auto rowTop = list.getY() + 65;
    const auto background = lookAndFeel.getSchemeColour(UIColour::windowBackground).getARGB();
    EXPECT_EQ(PixelProbe::argbAt(picture, 30, 400), background) << "margin";
    EXPECT_EQ(PixelProbe::argbAt(picture, 600, 500), background) << "the list's empty part";
    EXPECT_EQ(PixelProbe::argbAt(picture, 360, rowTop + 5),
              lookAndFeel.getSchemeColour(UIColour::buttonOverBackground).getARGB())
        << "hovered row";
    EXPECT_EQ(PixelProbe::argbAt(picture, 360, list.getY() + 5), background) << "the other row stays unfilled";
    EXPECT_NE(PixelProbe::argbAt(picture, 70, 695), background) << "the New Project button";
}

TEST_F(ProjectChooser, ImportButtonIsNamedAfterTheDevice)
{
    EXPECT_EQ(chooser.getImportButton().getButtonText(), "Read Marlune File");
}

} // namespace

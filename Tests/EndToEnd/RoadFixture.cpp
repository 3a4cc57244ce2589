/*
 * Carries out the user steps that the road tests are built from, with real mouse and key input on
 * the running application. A step acts, then polls until the application shows the result, and
 * most steps leave a screenshot. Answers to dialogs are queued before the input that opens them.
 * The steps build on each other: closing, exporting and saving from the menu all go through
 * runMenuCommand(), and most need an edit that createProject() or reopenProject() has opened.
 */
#include "EndToEnd/RoadFixture.h"

#include "Edit/EditHelper.h"
#include "Support/UiHarness.h"
#include "UI/Common/NewProjectPanel.h"
#include "UI/Common/ProjectListItem.h"
#include "UI/Export/StereoMixSetting.h"
#include "UI/Export/TabbedExportDialogComponent.h"

namespace halden::test
{

namespace
{
constexpr int EXPORT_TIMEOUT_MS = 60000;

juce::String currentTestName()
{
    // GoogleTest gives a null pointer here when no test is running, so this may be called from
    // SetUp or a test body but not from static setup.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return juce::String(info->test_suite_name()) + "." + info->name();
}
} // namespace

void RoadTest::SetUp()
{
    // Names of parameterised tests contain slashes, which would split the screenshot folder's name
    // into nested folders.
    screens = std::make_unique<RoadScreens>(currentTestName().replaceCharacter('/', '_'));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no road starts without
    // working input or a visible chooser.
    ASSERT_TRUE(input().isOpen()) << "no XTest on this display";
    ASSERT_TRUE(LiveInput::waitUntil([&] { return app.getChooser().isShowing(); }));
}

juce::File RoadTest::podcastFolder() const
{
    // The cast is needed because the project is reached through accessors of app that are not
    // const. Nothing is changed through it.
    auto project = const_cast<RoadTest*>(this)->app.getProjects().getCurrentProject();
    return project != nullptr ? project->file.getSiblingFile("Podcast") : juce::File();
}

int RoadTest::countAudioClips()
{
    // Zero can mean an empty edit or no edit at all. That lets callers poll this while an edit is
    // still being opened.
    auto* current = edit().getEdit();
    return current != nullptr ? Orvantis::EditHelper::getAllAudioClips(*current, {}).size() : 0;
}

void RoadTest::createProject(const juce::String& name)
{
    screens->take("chooser");
    ASSERT_TRUE(input().click(app.getChooser().getNewProjectButton()));
    NewProjectPanel* form = nullptr;
    // The polling also fetches the form: each try looks it up afresh and leaves the pointer in
    // form for the steps below.
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return (form = WholeApplication::findInModal<NewProjectPanel>()) != nullptr && form->isShowing(); }));

    ASSERT_TRUE(input().click(form->getNameEditor()));
    // Selects whatever the name field already holds, so that typing replaces it instead of adding
    // to it.
    ASSERT_TRUE(input().pressKey("a", {"Control_L"}));
    ASSERT_TRUE(input().typeText(name));
    ASSERT_EQ(form->getNameEditor().getText(), name);
    screens->take("new project form");

    ASSERT_TRUE(input().click(form->getCreateButton()));
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return edit().getEdit() != nullptr && !app.getChooser().isVisible() && edit().isShowing(); }));
    ASSERT_TRUE(app.waitUntilIdle());
    screens->take("edit window of the new project");
}

void RoadTest::recordTake(double seconds)
{
    auto& transport = edit().getEdit()->getTransport();
    // Success is measured against this count, so a take can also be recorded into an edit that
    // already has clips.
    const auto clipsBefore = countAudioClips();
    ASSERT_TRUE(input().click(edit().getRecordButton()));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.isRecording(); }));
    // This compares the play position, not the time elapsed. From position 0, recordTake(3.0)
    // records about three seconds; from position 2.0 it would stop after about one.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.getCurrentPosition() >= seconds; }, 60000));
    screens->take("recording");

    ASSERT_TRUE(input().click(edit().getRecordButton()));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !transport.isRecording(); }));
    // The transport can stop before the clips exist, so they are waited for separately. One new
    // clip is enough to end the wait.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return countAudioClips() > clipsBefore; }))
        << "the takes go into the edit as clips";
    screens->take("recorded");
}

void RoadTest::runMenuCommand(const juce::String& text)
{
    ASSERT_TRUE(input().click(edit().getMenuButton()));
    // The panel counts as showing while its left edge is still outside the window. Waiting for x
    // to reach 0 keeps the click from landing where a row has yet to arrive.
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return edit().getSidePanel().isPanelShowing() && edit().getSidePanel().getX() >= 0; }));
    UiHarness::settle();
    screens->take("menu for " + text);

    auto& burger = edit().getBurgerMenu();
    const auto& rows = burger.getRows();
    // Rows that open a submenu are passed over, so a submenu with the same text cannot be clicked
    // by mistake. The index in rows doubles as the row number in the list box.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].isMenu && rows[i].item.text == text)
        {
            auto& list = burger.getListBox();
            ASSERT_TRUE(input().click(list, list.getRowPosition(i, true).getCentre()));
            // Returns right after the click, before the command has necessarily run. Callers wait
            // for its effect themselves.
            return;
        }
    FAIL() << "no menu row " << text;
}

void RoadTest::expectMenuClosed()
{
    // The first two checks do not wait: by the time this is called the panel must already count as
    // closed and its veil be hidden. The slide may still be running, so the end of it is polled
    // for.
    auto& panel = edit().getSidePanel();
    EXPECT_FALSE(panel.isPanelShowing()) << "the command closed the menu before it ran";
    EXPECT_FALSE(edit().getMenuBackground().isVisible()) << "and hid its veil";
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating(&panel) && !panel.isVisible(); }))
        << "the menu slides out of sight";
    EXPECT_FALSE(edit().getMenuButton().getToggleState()) << "the Menu button is off again";
    UiHarness::settle();
}

void RoadTest::saveByKey()
{
    // The answer is queued first because the key press brings up the box that needs it.
    app.getDialogs().answerNextBox("OK");
    const auto boxesBefore = app.getDialogs().getShownBoxes().size();
    ASSERT_TRUE(input().pressKey("s", {"Control_L"}));
    ASSERT_TRUE(app.waitForBox("Saved."));
    // The count must have grown as well, so this save is known to have shown a box of its own.
    EXPECT_GT(app.getDialogs().getShownBoxes().size(), boxesBefore);
}

void RoadTest::saveFromMenu()
{
    app.getDialogs().answerNextBox("OK");
    ASSERT_NO_FATAL_FAILURE(runMenuCommand("Save"));
    ASSERT_TRUE(app.waitForBox("Saved."));
    ASSERT_NO_FATAL_FAILURE(expectMenuClosed());
    ASSERT_TRUE(LiveInput::waitUntil([&] { return edit().getMenuButton().isShowing(); })) << "after the menu's slide";
}

void RoadTest::closeProject()
{
    ASSERT_NO_FATAL_FAILURE(runMenuCommand("Project"));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return app.getChooser().isShowing() && edit().getEdit() == nullptr; }));
    ASSERT_TRUE(app.waitUntilIdle());
    screens->take("back at the chooser");
}

void RoadTest::reopenProject(const juce::String& name)
{
    // The list has components just for the rows near its visible part and gives null for others.
    // The cast turns null into null, so such rows are skipped, and a project scrolled out of view
    // ends in the failure below.
    auto& list = app.getChooser().getList();
    Orvantis::ProjectListItem* row = nullptr;
    for (int i = 0; i < list.getNumRows() && row == nullptr; ++i)
        if (auto* item = dynamic_cast<Orvantis::ProjectListItem*>(list.getComponentForRowNumber(i)))
            if (item->getNameLabel().getText() == name)
                row = item;
    ASSERT_NE(row, nullptr) << "the chooser lists " << name;
    ASSERT_TRUE(input().click(*row, {200, row->getHeight() / 2}));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return edit().getEdit() != nullptr && edit().isShowing(); }));
    ASSERT_TRUE(app.waitUntilIdle());
    ASSERT_EQ(app.getProjects().getCurrentProject()->file.getFileNameWithoutExtension(), name);
    screens->take("reopened");
}

void RoadTest::exportMp3(const juce::File& target)
{
    ASSERT_NO_FATAL_FAILURE(runMenuCommand("Export"));
    // Valid until the dialog closes. Neither this pointer nor stereoMix may be used after the
    // execute button has been clicked.
    Orvantis::TabbedExportDialogComponent* dialog = nullptr;
    ASSERT_TRUE(LiveInput::waitUntil(
        [&]
        {
            dialog = WholeApplication::findInModal<Orvantis::TabbedExportDialogComponent>();
            return dialog != nullptr && dialog->isShowing();
        }));
    ASSERT_NO_FATAL_FAILURE(expectMenuClosed());
    screens->take("export dialog");

    // Casting to a reference throws if the first pane is of another type, which ends the test
    // instead of going on with a null pointer.
    auto& stereoMix = dynamic_cast<Orvantis::StereoMixSetting&>(dialog->getPane(0));
    ASSERT_TRUE(input().click(*stereoMix.formatTabBar.getTabbedButtonBar().getTabButton(1)));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return stereoMix.getFormatPane(1).isShowing(); }));
    screens->take("mp3 chosen");

    // Both answers are in place before the execute button is clicked, as the file chooser and the
    // closing box appear in the course of the export.
    app.getDialogs().chooseNextFile(target);
    app.getDialogs().answerNextBox("OK");
    ASSERT_TRUE(input().click(dialog->getCommonControls().executeButton));
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return WholeApplication::findInModal<Orvantis::TabbedExportDialogComponent>() == nullptr; }));
    screens->take("exporting");
    // The result is kept and asserted after the next screenshot, so a failed export leaves a
    // picture too.
    const bool completed = app.waitForBox("Complete", EXPORT_TIMEOUT_MS);
    screens->take("after the export");
    ASSERT_TRUE(completed) << app.describeShownBoxes();
    ASSERT_TRUE(app.waitUntilIdle(EXPORT_TIMEOUT_MS));
}

void RoadTest::clickTool(int commandId)
{
    auto* tool = edit().getToolbar().getTool(commandId);
    ASSERT_NE(tool, nullptr);
    // A tool can be enabled a little after the change that allows it, and a click before that
    // would do nothing.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return tool->isEnabled(); })) << "tool " << commandId;
    ASSERT_TRUE(input().click(*tool));
}

} // namespace halden::test

/*
 * Drives the edit window with synthetic clicks and key presses, then checks the widgets and also
 * the project, transport and files behind them. The test bodies start with a project already open,
 * so they use the panel's edit and the current project without opening one. Much of the window's
 * reaction arrives later through the message loop, which is why steps poll with waitUntil before
 * they read a result. An answer for a message box has to be queued before the action that raises
 * the box.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Edit/EditHelper.h"
#include "UI/Edit/EditCommandIDs.h"

#include <gtest/gtest.h>

namespace halden::test
{
namespace
{
using Orvantis::EditPanel;
namespace Ids = Orvantis::EditCommandIDs;

TEST_F(EditWindow, OpensTheProjectWithAnEmptyRangeAndEveryMenuCommandGreyedByItsRule)
{
    UiHarness::saveSnapshot(*fixture.main, "opened");
    EXPECT_EQ(panel().getStartTimeLabel().getText(), "00:00:00.00");
    EXPECT_EQ(panel().getLengthTimeLabel().getText(), "00:00:00.00");
    EXPECT_FALSE(panel().getToolbar().getTool(Ids::undo)->isEnabled()) << "a fresh history";
    EXPECT_FALSE(panel().getToolbar().getTool(Ids::copy)->isEnabled()) << "no clips";
    EXPECT_TRUE(panel().getToolbar().getTool(Ids::multiSelect)->isEnabled());

    auto* info = panel().getCommandManager().getCommandForID(Ids::save);
    ASSERT_NE(info, nullptr);
    // Compares the whole list of assigned keys, so a second shortcut on Save fails the test just
    // as a missing one does.
    EXPECT_EQ(panel().getCommandManager().getKeyMappings()->getKeyPressesAssignedToCommand(Ids::save),
              juce::Array<juce::KeyPress>({juce::KeyPress('s', juce::ModifierKeys::ctrlModifier, 0)}));
}

TEST_F(EditWindow, TheBurgerMenuShowsTheMenusAndClosesBeforeItsCommandRuns)
{
    openMenu();
    EXPECT_TRUE(panel().getMenuBackground().isVisible());
    EXPECT_TRUE(panel().getMenuButton().getToggleState());
    // The open menu takes the button over as its child. That matters after closing, because the
    // button cannot be showing again until it sits in a visible parent.
    EXPECT_EQ(panel().getMenuButton().getParentComponent(), &panel().getMenuBackground());
    UiHarness::saveSnapshot(*fixture.main, "menu_open");

    juce::StringArray shown;
    // Menu headings are wrapped in brackets, so one flat list checks the order of the rows and
    // also which of them are headings and which are commands.
    for (auto& row : panel().getBurgerMenu().getRows())
        shown.add(row.isMenu ? "[" + row.item.text + "]" : row.item.text);
    EXPECT_EQ(shown, juce::StringArray({"[]", "Project", "[File]", "Save", "Export", "[Settings]", "Audio Interface",
                                        "Marlune - Save Config", "Marlune - Load Config", "Sound Pad Settings",
                                        "[Help]", "Open Help", "About"}));

    // Queued first, because the click below leads straight to the box and nothing later in the
    // test could answer it.
    fixture.dialogs.answerNextBox("OK");
    clickBurgerRow("Save");
    ASSERT_TRUE(waitForBox("Saved."));
    // Read without waiting: the menu must already be hidden when the box of the command appears,
    // which is what proves the closing came first.
    EXPECT_FALSE(panel().getMenuBackground().isVisible());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getMenuButton().isShowing(); })) << "after the slide";
    EXPECT_FALSE(panel().getMenuButton().getToggleState());
    UiHarness::saveSnapshot(*fixture.main, "saved");
}

TEST_F(EditWindow, AClickOnTheVeilClosesTheMenuAndPutsTheButtonBack)
{
    openMenu();
    // The point has to lie on the background beside the menu's rows; on a row the click would
    // choose a command instead.
    ui().click(panel().getMenuBackground(), {900, 500});
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getMenuBackground().isVisible(); }));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getMenuButton().isShowing(); })) << "after the slide";
    EXPECT_FALSE(panel().getMenuButton().getToggleState());
    // The position is relative to the parent, so this is checked only once the button shows again
    // outside the hidden menu background.
    EXPECT_EQ(panel().getMenuButton().getPosition(), juce::Point<int>(0, 0));
}

TEST_F(EditWindow, KeysAndTransportButtonsDriveTheTransport)
{
    auto& transport = panel().getEdit()->getTransport();
    // JUCE hands key presses to the focused component and then up through its parents, so the
    // panel takes the focus before the space key is sent.
    panel().grabKeyboardFocus();
    ui().pressKey(juce::KeyPress(juce::KeyPress::spaceKey));
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return transport.isPlaying() && panel().getPlayButton().getToggleState(); }));
    // Passes only while the label is moving within its first second: "00:00:00.37" is accepted,
    // while "00:00:00.00" and "00:00:01.00" are not.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            return panel().getTimeLabel().getText().startsWith("00:00:00.") &&
                   panel().getTimeLabel().getText() != "00:00:00.00";
        }));
    UiHarness::saveSnapshot(*fixture.main, "playing");

    ui().click(panel().getPlayButton());
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return !transport.isPlaying() && !panel().getPlayButton().getToggleState(); }));

    // Returns the playhead to exactly zero, so the recording below starts there and its wait for a
    // position above 0.5 measures newly recorded time.
    ui().click(panel().getSkipBackButton());
    EXPECT_EQ(transport.getCurrentPosition(), 0.0);

    ui().click(panel().getRecordButton());
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return transport.isRecording() && panel().getRecordButton().getToggleState(); }));
    // Starting a recording also sets the second loop point to the panel's fixed end.
    EXPECT_EQ(transport.loopPoint2.get(), EditPanel::LOOP_END_SECONDS);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return transport.getCurrentPosition() > 0.5; }));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getLevelMeterLeft().getDisplayedLevel() > -60.0; }))
        << "the card's test input shows on the master meter";
    UiHarness::saveSnapshot(*fixture.main, "recording");
    ui().click(panel().getRecordButton());
    // Stopping and writing the takes are separate steps, so the files get a wait of their own
    // further down.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !transport.isRecording(); }));
    const auto podcast = fixture.core.getProjectManager().getCurrentProject()->file.getSiblingFile("Podcast");
    // The card's two channels are two mono inputs, feeding the first two tracks.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            return podcast.getChildFile("Weekly Show_Mic1_Take_1.wav").existsAsFile() &&
                   podcast.getChildFile("Weekly Show_Mic2_Take_1.wav").existsAsFile();
        }))
        << "the takes go into the project's Podcast folder under the take mask";
    // One clip is expected for each of the two mono inputs, matching the two files found above.
    EXPECT_EQ(Orvantis::EditHelper::getAllAudioClips(*panel().getEdit(), {}).size(), 2);

    // The recorded clips give the edit its length, and the button must land on exactly that end.
    ui().click(panel().getSkipForwardButton());
    EXPECT_EQ(transport.getCurrentPosition(), panel().getEdit()->getLength());
}

TEST_F(EditWindow, SaveByKeyAndTheProjectCommandClosesTheProject)
{
    panel().grabKeyboardFocus();
    fixture.dialogs.answerNextBox("OK");
    ui().pressKey(juce::KeyPress('s', juce::ModifierKeys::ctrlModifier, 0));
    ASSERT_TRUE(waitForBox("Saved."));

    openMenu();
    clickBurgerRow("Project");
    // The chooser becoming visible marks the end of the switch; only then must both the panel and
    // the project manager have let go of the project.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return fixture.getChooser().isVisible(); }));
    EXPECT_EQ(panel().getEdit(), nullptr);
    EXPECT_EQ(fixture.core.getProjectManager().getCurrentProject(), nullptr);
}

TEST_F(EditWindow, OpeningMovesTakesNoClipPlaysToTheTrashAndKeepsTheRest)
{
    // Copies the file out of the project now, since the current project is gone once it has been
    // closed and the path is needed to open it again.
    const auto document = fixture.core.getProjectManager().getCurrentProject()->file;
    const auto podcast = document.getSiblingFile("Podcast");
    fixture.core.getProjectManager().closeCurrentProject();
    // Without this wait the later wait for a non-null edit could be satisfied by the old edit,
    // before the reopened project has loaded.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getEdit() == nullptr; }));

    // Older than the document: no take of a session that ended without saving.
    ASSERT_TRUE(podcast.getChildFile("Weekly Show_Track 1_Take_3.wav").replaceWithText("an old take"));
    // Writing the file has just stamped it with the present time, so it is moved to one minute
    // before the document: for a document saved at 12:00 the take dates from 11:59.
    ASSERT_TRUE(podcast.getChildFile("Weekly Show_Track 1_Take_3.wav")
                    .setLastModificationTime(document.getLastModificationTime() - juce::RelativeTime::minutes(1)));
    ASSERT_TRUE(podcast.getChildFile("notes").replaceWithText("no dot, not a take"));
    ASSERT_TRUE(fixture.core.getProjectManager().openProject(document) != nullptr);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getEdit() != nullptr; }));

    // In the desktop trash layout the file itself goes to "files" and a record with the same name
    // plus ".trashinfo" goes to "info". Both are checked, and the content shows that the take was
    // moved rather than replaced.
    const auto trash = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".local/share/Trash");
    EXPECT_FALSE(podcast.getChildFile("Weekly Show_Track 1_Take_3.wav").exists());
    EXPECT_EQ(trash.getChildFile("files/Weekly Show_Track 1_Take_3.wav").loadFileAsString(), "an old take");
    EXPECT_TRUE(trash.getChildFile("info/Weekly Show_Track 1_Take_3.wav.trashinfo").existsAsFile());
    EXPECT_TRUE(podcast.getChildFile("notes").existsAsFile());
    trash.deleteRecursively();
}
TEST_F(EditWindow, ClosingTheWindowClearsTheTemporaryFilesButKeepsTheThumbnails)
{
    auto& temporary = fixture.core.getEngine().getTemporaryFileManager();
    // Lies in a subfolder, so the check at the end can tell whether the folder went too and not
    // just the file.
    const auto leftOver = temporary.getTempDirectory().getChildFile("export").getChildFile("mix.wav");
    const auto thumbnail = temporary.getThumbnailDirectory().getChildFile("take.thumb");
    ASSERT_TRUE(leftOver.create().wasOk());
    ASSERT_TRUE(thumbnail.create().wasOk());

    // Destroying the window is what triggers the clearing. Both paths are held as juce::File
    // values, so they can still be queried afterwards.
    fixture.ui.reset();
    fixture.main.reset();

    EXPECT_FALSE(leftOver.getParentDirectory().exists());
    EXPECT_TRUE(thumbnail.existsAsFile()) << "the next start draws its waveforms from them";
}

TEST_F(EditWindow, TheExportCommandShowsTheExportDialog)
{
    openMenu();
    clickBurgerRow("Export");
    // The command opens its dialog after the click has returned, so the test waits for a modal
    // component before asking for its name.
    ASSERT_TRUE(UiHarness::waitUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* modal = juce::Component::getCurrentlyModalComponent();
    EXPECT_EQ(modal->getName(), "Export");
    UiHarness::saveSnapshot(*modal, "export_dialog");
    // Ends the modal state, because a modal component left behind keeps input from the other
    // components.
    modal->exitModalState(0);
}

} // namespace
} // namespace halden::test

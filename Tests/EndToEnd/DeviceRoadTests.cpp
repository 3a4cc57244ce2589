/*
 * Runs the whole application against a simulated mixer whose card is an ordinary folder, so both
 * sides can be compared file by file. Each test creates a project and waits for the device link
 * before it uses the device. The record key, the settings backup and the pad sync start work that
 * ends later, so the tests wait for a state to change and compare files only after that. The
 * backup and pad tests also close and reopen the project, to see that what came from the card is
 * kept.
 */
#include "EndToEnd/RoadFixture.h"

#include "UI/Edit/DeviceConfigCommands.h"
#include "UI/Pads/PadPanel.h"

namespace halden::test
{
namespace
{

constexpr int PADS_PER_BANK = 8;
// The two pads lie in different banks, so a test that shows both has to change the bank on the pad
// page.
const std::vector<SimCard::Pad> CARD_PADS = {{1, "intro.wav"}, {12, "applause.wav"}};

// Each test starts with a card that already holds CARD_PADS. The helpers read that card straight
// from its folder, without going through the application.
class DeviceInTheEditWindow : public RoadTest
{
protected:
    // The setup takes a function instead of a finished card, because the folder to build the card
    // in is passed in by whoever calls it.
    DeviceInTheEditWindow()
        : RoadTest({[](const juce::File& parent) { return SimCard::withPads(parent, CARD_PADS); }, true})
    {
    }

    // The path is relative to the root of the card, as in "SOUNDPAD/intro.wav".
    juce::File cardFile(const juce::String& path) { return app.getDevice().getCardFolder().getChildFile(path); }

    /** A click on one of the pad page's card buttons, until its job has ended and its dialog closed. */
    void runCardJob(juce::Button& button, const juce::String& step)
    {
        // A failed ASSERT only returns from this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test too.
        auto& pads = edit().getPadPanel();
        ASSERT_TRUE(input().click(button));
        // The start is waited for before the end. Right after the click the job may not be running
        // yet, and a wait for "not running" would then succeed at once.
        ASSERT_TRUE(LiveInput::waitUntil([&] { return pads.isCardJobRunning(); }));
        screens->take(step);
        ASSERT_TRUE(LiveInput::waitUntil([&] { return !pads.isCardJobRunning(); }, 60000));
        ASSERT_TRUE(app.waitUntilIdle());
        // Checked once the application is idle, so that a box left open by the job is found and
        // described in the failure.
        EXPECT_TRUE(app.getDialogs().getShownBoxes().empty()) << app.describeShownBoxes();
        EXPECT_TRUE(
            LiveInput::waitUntil([&] { return !app.getDevice().isMounted() && app.getDevice().getState() == 2; }))
            << "the card goes back to the mixer";
    }

    /** The bank of the card's pad chosen on the pad page, where its button names its sound. */
    void expectPadShown(const SimCard::Pad& pad)
    {
        auto& pads = edit().getPadPanel();
        // Pads count from 1, banks and buttons from 0. Pad 12 gives bank 11 / 8 = 1 and button 11
        // % 8 = 3; pad 8 is the last of bank 0, as button 7.
        const int bank = (pad.number - 1) / PADS_PER_BANK, button = (pad.number - 1) % PADS_PER_BANK;
        ASSERT_TRUE(input().click(pads.getBankButton(bank)));
        // The button shows the name without its extension, "intro" for "intro.wav". The name alone
        // is not an absolute path, which the normal File constructor expects, so the unchecked
        // factory is used.
        const auto name = juce::File::createFileWithoutCheckingPath(pad.fname).getFileNameWithoutExtension();
        EXPECT_TRUE(LiveInput::waitUntil([&] { return pads.getPadButton(button).getButtonText() == name; }))
            << "pad " << pad.number << " reads " << pads.getPadButton(button).getButtonText();
        screens->take("bank " + juce::String(bank + 1) + " after reopening");
    }

    void expectNoViolations()
    {
        EXPECT_TRUE(app.getDevice().getViolations().isEmpty()) << app.getDevice().getViolations().joinIntoString("\n");
    }
};

TEST_F(DeviceInTheEditWindow, TheMixersRecordKeyRecordsATakeIntoTheOpenProject)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Studio Hour"));
    ASSERT_TRUE(app.waitForDeviceLink());
    auto& transport = edit().getEdit()->getTransport();

    // The key is pressed on the device, not in the window, so the transport can only start if the
    // application follows the mixer.
    app.getDevice().transport(SimulatedDevice::Transport::Record);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.isRecording(); })) << "the device's record key";
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.getCurrentPosition() >= 2.0; }, 60000));
    screens->take("recording from the mixer");

    app.getDevice().transport(SimulatedDevice::Transport::Stop);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !transport.isRecording(); }));
    // The clip may arrive after the transport has stopped, so it is waited for before the files
    // are counted.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return countAudioClips() > 0; }));
    // One WAV file is expected for each clip, counted in the podcast folder itself and not in its
    // subfolders.
    EXPECT_EQ(podcastFolder().findChildFiles(juce::File::findFiles, false, "*.wav").size(), countAudioClips());
    screens->take("stopped from the mixer");
}

TEST_F(DeviceInTheEditWindow, TheMixersSettingsAreBackedUpIntoTheProjectAndStayAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Studio Hour"));
    ASSERT_TRUE(app.waitForDeviceLink());
    // The link alone is not enough: the command that reads the card is run only after the card's
    // capacity has become known.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return app.getCore().getMarluneManager().getSDCapacity() > 0; }))
        << "the card has been reported";

    ASSERT_NO_FATAL_FAILURE(runMenuCommand("Marlune - Save Config"));
    auto& commands = edit().getDeviceConfigCommands();
    ASSERT_TRUE(LiveInput::waitUntil([&] { return commands.isJobRunning(); }));
    screens->take("saving the settings");
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !commands.isJobRunning(); }, 60000));
    ASSERT_TRUE(app.waitUntilIdle());
    EXPECT_TRUE(app.getDialogs().getShownBoxes().empty()) << app.describeShownBoxes();

    const auto settingsFolder = app.getProjects().getCurrentProject()->getMarluneSettingDirectory();
    auto backups = settingsFolder.findChildFiles(juce::File::findDirectories, false);
    // The checks below read backups[0], so the test ends here unless there is exactly one backup
    // folder.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].getChildFile("marlune.sys").loadFileAsString(), cardFile("marlune.sys").loadFileAsString());
    for (auto& pad : CARD_PADS)
        EXPECT_TRUE(
            backups[0].getChildFile("SOUNDPAD/" + pad.fname).hasIdenticalContentTo(cardFile("SOUNDPAD/" + pad.fname)))
            << pad.fname;
    // This job is started from the menu and not through runCardJob, so the wait for the card's
    // return is repeated here.
    EXPECT_TRUE(LiveInput::waitUntil([&] { return !app.getDevice().isMounted() && app.getDevice().getState() == 2; }))
        << "the card goes back to the mixer";
    expectNoViolations();

    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Studio Hour"));
    // Files compare by path, so this checks that the reopened project lists the same backup folder
    // and no other.
    EXPECT_EQ(app.getProjects().getCurrentProject()->getMarluneSettingDirectory().findChildFiles(
                  juce::File::findDirectories, false),
              backups);
}

TEST_F(DeviceInTheEditWindow, PadsReadFromTheCardAreSyncedBackToIt)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Pad Show"));
    ASSERT_TRUE(app.waitForDeviceLink());
    ASSERT_TRUE(LiveInput::waitUntil([&] { return app.getCore().getMarluneManager().getSDCapacity() > 0; }));
    ASSERT_TRUE(input().click(edit().getPadButton()));
    auto& pads = edit().getPadPanel();
    ASSERT_TRUE(LiveInput::waitUntil([&] { return pads.isShowing(); }));
    screens->take("pad page");

    ASSERT_NO_FATAL_FAILURE(runCardJob(pads.getSyncFromSDButton(), "receiving the pads"));
    // A path held by value, so it can still be used after the project has been closed and
    // reopened.
    const auto padFolder = app.getProjects().getCurrentProject()->getSoundPadDirectory();
    // Fatal, because the later steps send these files back and compare the card with them.
    for (auto& pad : CARD_PADS)
        ASSERT_TRUE(padFolder.getChildFile(pad.fname).hasIdenticalContentTo(cardFile("SOUNDPAD/" + pad.fname)))
            << pad.fname << " comes into the project";
    screens->take("pads received");

    ASSERT_NO_FATAL_FAILURE(runCardJob(pads.getSyncToSDButton(), "sending the pads"));
    // Read after the job has ended, since the text is a copy that does not follow later changes to
    // the list.
    const auto list = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    for (auto& pad : CARD_PADS)
    {
        EXPECT_TRUE(cardFile("SOUNDPAD/" + pad.fname).hasIdenticalContentTo(padFolder.getChildFile(pad.fname)))
            << pad.fname << " is on the card again";
        EXPECT_TRUE(list.contains(pad.fname)) << "the card's pad list names " << pad.fname;
    }
    expectNoViolations();
    screens->take("pads sent");
    // The same button that opened the page closes it again.
    ASSERT_TRUE(input().click(edit().getPadButton()));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !pads.isShowing(); })) << "the PAD button closes the page";
    for (auto& pad : CARD_PADS)
        EXPECT_TRUE(padFolder.getChildFile(pad.fname).existsAsFile()) << pad.fname << " stays in the project";

    ASSERT_NO_FATAL_FAILURE(saveFromMenu());
    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Pad Show"));
    for (auto& pad : CARD_PADS)
        EXPECT_TRUE(padFolder.getChildFile(pad.fname).existsAsFile()) << pad.fname << " is still in the project";
    ASSERT_TRUE(input().click(edit().getPadButton()));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return pads.isShowing(); }));
    // Pad 1 is looked for in the first bank and pad 12 in the second, each after a click on its
    // bank button.
    for (auto& pad : CARD_PADS)
        ASSERT_NO_FATAL_FAILURE(expectPadShown(pad));
}

} // namespace
} // namespace halden::test

#include "EndToEnd/RoadFixture.h"

#include "UI/Edit/DeviceConfigCommands.h"

namespace halden::test
{
namespace
{

const std::vector<SimCard::Pad> CARD_PADS = {{1, "intro.wav"}, {12, "applause.wav"}};

class DeviceInTheEditWindow : public RoadTest
{
protected:
    DeviceInTheEditWindow()
        : RoadTest({[](const juce::File& parent) { return SimCard::withPads(parent, CARD_PADS); }, true})
    {
    }

    juce::File cardFile(const juce::String& path) { return app.getDevice().getCardFolder().getChildFile(path); }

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

    app.getDevice().transport(SimulatedDevice::Transport::Record);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.isRecording(); })) << "the device's record key";
    ASSERT_TRUE(LiveInput::waitUntil([&] { return transport.getCurrentPosition() >= 2.0; }, 60000));
    screens->take("recording from the mixer");

    app.getDevice().transport(SimulatedDevice::Transport::Stop);
    ASSERT_TRUE(LiveInput::waitUntil([&] { return !transport.isRecording(); }));
    ASSERT_TRUE(LiveInput::waitUntil([&] { return countAudioClips() > 0; }));
    EXPECT_EQ(podcastFolder().findChildFiles(juce::File::findFiles, false, "*.wav").size(), countAudioClips());
    screens->take("stopped from the mixer");
}

TEST_F(DeviceInTheEditWindow, TheMixersSettingsAreBackedUpIntoTheProjectAndStayAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Studio Hour"));
    ASSERT_TRUE(app.waitForDeviceLink());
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
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].getChildFile("marlune.sys").loadFileAsString(), cardFile("marlune.sys").loadFileAsString());
    for (auto& pad : CARD_PADS)
        EXPECT_TRUE(
            backups[0].getChildFile("SOUNDPAD/" + pad.fname).hasIdenticalContentTo(cardFile("SOUNDPAD/" + pad.fname)))
            << pad.fname;
    EXPECT_TRUE(LiveInput::waitUntil([&] { return !app.getDevice().isMounted() && app.getDevice().getState() == 2; }))
        << "the card goes back to the mixer";
    expectNoViolations();

    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Studio Hour"));
    EXPECT_EQ(app.getProjects().getCurrentProject()->getMarluneSettingDirectory().findChildFiles(
                  juce::File::findDirectories, false),
              backups);
}

} // namespace
} // namespace halden::test

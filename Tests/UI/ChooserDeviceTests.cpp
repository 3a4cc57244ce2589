/*
 * Drives the project chooser through simulated clicks while its device manager is linked to a
 * simulated device. The tests call start before makeChooser, because makeChooser dereferences the
 * manager and the settings. Changes on the device side are carried on by tick, and the tests then
 * wait for the button text or count the requests the device received.
 */
#include "Support/DeviceLinkFixture.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "Core/ApplicationCore.h"
#include "Core/FileUtilities.h"
#include "UI/Common/ProjectPanel.h"

namespace
{

using namespace halden::test;

/** The chooser on a device manager linked to the simulated device. */
class ChooserWithDevice : public DeviceLinkTest
{
protected:
    void makeChooser()
    {
        chooser = std::make_unique<Orvantis::ProjectPanel>(core.getProjectManager(), *manager, *settings,
                                                           core.getEngine().getBackgroundJobManager(), dialogs,
                                                           core.getLookAndFeel(), icons);
        chooser->setSize(1280, 800);
        ui = std::make_unique<UiHarness>(*chooser);
    }

    // The harness was made from the chooser, so it goes first, and the chooser goes before the
    // base class takes down what it holds.
    ~ChooserWithDevice() override
    {
        ui.reset();
        chooser.reset();
    }

    Orvantis::ApplicationCore core{"none"};
    ScriptedDialogService dialogs;
    Orvantis::IconStore icons;
    std::unique_ptr<Orvantis::ProjectPanel> chooser;
    std::unique_ptr<UiHarness> ui;
};

TEST_F(ChooserWithDevice, TheImportButtonFollowsTheConnection)
{
    start();
    makeChooser();
    EXPECT_EQ(chooser->getImportButton().getButtonText(), "Read Marlune File");

    connect();
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return chooser->getImportButton().getButtonText() == "Read from Marlune"; }));

    device->unplug();
    // Ends early once the manager reports no product; running out of ticks is no failure here, as
    // the wait for the button text decides.
    for (int i = 0; i < 20 && manager->getConnectedProductIndex() != -1; ++i)
        tick();
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return chooser->getImportButton().getButtonText() == "Read Marlune File"; }));
}

TEST_F(ChooserWithDevice, TheSyncToggleSendsTheClockAgain)
{
    start();
    makeChooser();
    connect();

    // Connecting may already have set the clock, so the test compares with this count rather than
    // with zero.
    const auto clockSetsBefore = device->countRequests(SimulatedDevice::Kind::Clock);

    ui->click(chooser->getSyncTimeToggle());
    EXPECT_TRUE(settings->getBoolValue(Orvantis::MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY, false));

    for (int i = 0; i < 20 && device->countRequests(SimulatedDevice::Kind::Clock) == clockSetsBefore; ++i)
        tick();
    EXPECT_GT(device->countRequests(SimulatedDevice::Kind::Clock), clockSetsBefore) << "the clock is sent";
}

TEST_F(ChooserWithDevice, AnImportWithoutADeviceWhoseChooserIsCancelledOpensNothing)
{
    start(true, false);
    makeChooser();
    juce::File opened;
    chooser->onOpenProject = [&](const juce::File& file) { opened = file; };

    // The answer is queued before the click so that it is ready when the import asks for a file.
    dialogs.cancelNextChooser();
    ui->click(chooser->getImportButton());

    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownChoosers().size() == 1; }, 20000));
    EXPECT_EQ(dialogs.getShownChoosers()[0].initialFileOrDirectory,
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
    EXPECT_EQ(dialogs.getShownChoosers()[0].patterns, "*.wav");

    // The progress dialog goes once the job has ended.
    ASSERT_TRUE(UiHarness::waitUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 20000));
    // The file still equals a default one unless onOpenProject ran.
    EXPECT_EQ(opened, juce::File());
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
}

} // namespace

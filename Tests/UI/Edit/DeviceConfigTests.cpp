/*
 * Runs the menu commands that save the device's card into the project and load a backup onto it,
 * and checks the files, device requests and message boxes that result. The tests start a simulated
 * device with a card, script the chooser's answer where one is needed, choose the command and wait
 * for the job and its dialog to end. Faults are put on the device itself, and the commands see
 * them once the manager has polled. After a success or a refused folder the card must be idle
 * again. The last test opens the audio settings dialog from the same menu.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

#include "Core/OrvantisDialogWindow.h"
#include "Pads/SaveConfigThread.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace halden::test
{
namespace
{

constexpr const char* SAVE_COMMAND = "Marlune - Save Config";
constexpr const char* LOAD_COMMAND = "Marlune - Load Config";
constexpr const char* NOT_CONNECTED_TEXT = "Marlune is not connected.";
constexpr const char* CARD_TEXT =
    "Cannot access SD card. Please check if the SD card is not locked and inserted properly.";

const std::vector<SimCard::Pad> BACKUP_PADS = {{1, "intro.wav"}, {9, "applause.wav"}, {64, "outro.wav"}};

class DeviceConfig : public EditPanelDeviceTest
{
protected:
    /** The backups in the project's "Marlune" folder. */
    juce::Array<juce::File> findBackups()
    {
        // Not recursive, so the pad folder inside a backup is not counted as a backup.
        return project().getMarluneSettingDirectory().findChildFiles(juce::File::findDirectories, false);
    }

    /** Runs a command from the menu and waits until its job has ended and its dialog closed. */
    void runJobCommand(const juce::String& commandName)
    {
        chooseFromMenu(commandName);
        // The start is awaited first: right after the command no job may be running yet, and the
        // wait for its end would pass at once.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getDeviceConfigCommands().isJobRunning(); }));
        ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getDeviceConfigCommands().isJobRunning(); }, 60000));
        ASSERT_TRUE(waitForNoModalWindow());
    }

    /** Polls until the manager has heard the device's card report. */
    void pollUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 20 && !condition(); ++i)
            tick();
        // A failed assertion leaves just this method, and the calling test goes on.
        ASSERT_TRUE(condition());
    }
};

TEST_F(DeviceConfig, SaveBacksTheCardUpIntoANewTimeNamedFolderOfTheProject)
{
    startWith(SimCard::withPads(getCardParent(), BACKUP_PADS));
    const auto before = juce::Time::getCurrentTime();

    runJobCommand(SAVE_COMMAND);

    const auto backups = findBackups();
    ASSERT_EQ(backups.size(), 1);
    const auto name = backups[0].getFileName();
    bool namedAfterTheTime = false;
    // The name holds whole seconds and the job picks its own moment, so names are tried in steps
    // of a second, from one second before the command up to now.
    for (auto second = before - juce::RelativeTime::seconds(1.0); second <= juce::Time::getCurrentTime();
         second += juce::RelativeTime::seconds(1.0))
        namedAfterTheTime = namedAfterTheTime || name == Orvantis::SaveConfigThread::getBackupFolderName(second);
    EXPECT_TRUE(namedAfterTheTime) << name << " is named after the local time of the backup as %Y%m%d_%H%M%S";
    // Eight digits for the date, an underscore and six digits for the time.
    EXPECT_EQ(name.length(), 15);

    EXPECT_EQ(device->countRequests(SimulatedDevice::Kind::ConfigSave), 1);
    EXPECT_EQ(backups[0].getChildFile("marlune.sys").loadFileAsString(), cardFile("marlune.sys").loadFileAsString())
        << "the settings the device rewrote for the backup";
    EXPECT_EQ(backups[0].getChildFile("SOUNDPAD/marlune.ppl").loadFileAsString(),
              cardFile("SOUNDPAD/marlune.ppl").loadFileAsString());
    for (auto& pad : BACKUP_PADS)
        EXPECT_TRUE(
            backups[0].getChildFile("SOUNDPAD/" + pad.fname).hasIdenticalContentTo(cardFile("SOUNDPAD/" + pad.fname)))
            << pad.fname;

    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE) << "the card went back";
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "success shows nothing";
    expectNoViolations();
}

TEST_F(DeviceConfig, LoadWritesTheChosenBackupOntoTheCardAndAsksTheDeviceToLoadIt)
{
    startWithDefaultCard();
    // The backup is made like a card, in a folder of its own, so it has the pad list and sound
    // files that a restore copies.
    const auto backup = SimCard::withPads(getCardParent().getChildFile("backup"), BACKUP_PADS);
    // This text replaces the settings so that the card's file can be recognised as the one from
    // the backup.
    ASSERT_TRUE(backup.folder.getChildFile("marlune.sys").replaceWithText("generation=7\r\n"));
    UiHarness::saveSnapshot(panel(), "before_load");

    dialogs.chooseNextFile(backup.folder);
    runJobCommand(LOAD_COMMAND);

    ASSERT_EQ(dialogs.getShownChoosers().size(), 1u);
    const auto& request = dialogs.getShownChoosers()[0];
    EXPECT_EQ(request.title, "Choose Location");
    EXPECT_EQ(request.mode, Orvantis::FileChooserRequest::Mode::chooseFolder);
    // The chooser opens where the save command puts its backups.
    EXPECT_EQ(request.initialFileOrDirectory, project().getMarluneSettingDirectory());

    EXPECT_EQ(cardFile("marlune.sys").loadFileAsString(), "generation=7\r\n");
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), backup.getPadList().loadFileAsString());
    for (auto& pad : BACKUP_PADS)
        EXPECT_TRUE(
            cardFile("SOUNDPAD/" + pad.fname).hasIdenticalContentTo(backup.getSoundFolder().getChildFile(pad.fname)))
            << pad.fname;
    EXPECT_EQ(device->countRequests(SimulatedDevice::Kind::ConfigLoad), 1);
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE) << "the card ends idle";
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "success shows nothing";
    expectNoViolations();
}

/** A device or card the commands refuse, with the refusal's text. */
struct RefusalCase
{
    const char* name;
    const char* command;
    // Puts the fault on the simulated device; the manager learns of it by polling.
    std::function<void(SimulatedDevice&)> breakDevice;
    // Chooses which report the test waits for, and whether the device is plugged in again after
    // the case.
    bool disconnected;
    const char* message;
};

TEST_F(DeviceConfig, NoDeviceNoCardOrALockedCardIsRefusedBeforeAnythingStarts)
{
    auto unplug = [](SimulatedDevice& sim) { sim.unplug(); };
    auto empty = [](SimulatedDevice& sim) { sim.cardCondition(SimulatedDevice::CardCondition::Empty); };
    auto locked = [](SimulatedDevice& sim) { sim.writeProtect(true); };
    const RefusalCase cases[] = {
        {"save, no device", SAVE_COMMAND, unplug, true, NOT_CONNECTED_TEXT},
        {"load, no device", LOAD_COMMAND, unplug, true, NOT_CONNECTED_TEXT},
        {"save, no card", SAVE_COMMAND, empty, false, CARD_TEXT},
        {"load, no card", LOAD_COMMAND, empty, false, CARD_TEXT},
        {"save, locked card", SAVE_COMMAND, locked, false, CARD_TEXT},
        // A restore writes the card, so a locked one is refused before a folder is asked for.
        {"load, locked card", LOAD_COMMAND, locked, false, CARD_TEXT},
    };

    // One device serves all the cases, so each case has to undo its fault before the next.
    startWithDefaultCard();
    for (auto& refusal : cases)
    {
        SCOPED_TRACE(refusal.name);
        // Requests from earlier cases and from connecting stay in the list, so the check below
        // starts at this index.
        const auto requestsBefore = device->getRequests().size();
        refusal.breakDevice(*device);
        // Until the manager has heard of the fault, the command would still act on the old state.
        if (refusal.disconnected)
            pollUntil([&] { return manager->getConnectedProductIndex() == -1; });
        else
            pollUntil(
                [&]
                { return manager->getLastSDStatus() == Orvantis::SD_STATUS_EMPTY || manager->isSDWriteProtected(); });

        chooseFromMenu(refusal.command);
        EXPECT_EQ(takeShownMessage(dialogs), refusal.message);
        EXPECT_FALSE(panel().getDeviceConfigCommands().isJobRunning());
        EXPECT_TRUE(dialogs.getShownChoosers().empty()) << "no folder is asked for";
        EXPECT_TRUE(findBackups().isEmpty());
        for (size_t i = requestsBefore; i < device->getRequests().size(); ++i)
            EXPECT_NE(device->getRequests()[i].kind, SimulatedDevice::Kind::StateSet) << "the card was never asked for";

        if (refusal.disconnected)
        {
            // The device comes back first, since card reports reach the manager over the
            // connection.
            device->replug();
            pollUntil([&] { return manager->getConnectedProductIndex() >= 0; });
        }
        // Both card settings are reset whichever was changed, and the wait keeps the next case
        // from starting on an old report.
        device->cardCondition(SimulatedDevice::CardCondition::Ready);
        device->writeProtect(false);
        pollUntil([&]
                  { return manager->getLastSDStatus() == Orvantis::SD_STATUS_IDLE && !manager->isSDWriteProtected(); });
    }
}

/** A folder the user picks for a restore, and what the restore says of it. */
struct ChosenFolderCase
{
    const char* name;
    std::function<juce::File(const juce::File& parent)> makeFolder; // null: the chooser is cancelled
    const char* message;                                            // null: nothing is shown
    // True where the folder passes the check made before the job, so the message comes from the
    // job itself.
    bool jobRuns;
};

TEST_F(DeviceConfig, TheChosenFolderMustHoldTheSettingsFileAndThePadFolder)
{
    const ChosenFolderCase cases[] = {
        {"cancelled chooser", nullptr, nullptr, false},
        {"empty folder", [](const juce::File& parent) { return parent; }, "Invalid Config Files", false},
        {"settings file is a folder",
         [](const juce::File& parent)
         {
             // A folder with the settings file's name shows that the name alone is not enough.
             parent.getChildFile("marlune.sys").createDirectory();
             parent.getChildFile("SOUNDPAD").createDirectory();
             return parent;
         },
         "Invalid Config Files", false},
        {"no pad folder",
         [](const juce::File& parent)
         {
             parent.getChildFile("marlune.sys").replaceWithText("settings");
             return parent;
         },
         "Invalid Config Files", false},
        {"no pad list in the pad folder: the job finds it missing",
         [](const juce::File& parent)
         {
             // Both things looked for beforehand are here, so the job starts and fails on the
             // missing pad list.
             parent.getChildFile("marlune.sys").replaceWithText("settings");
             parent.getChildFile("SOUNDPAD").createDirectory();
             return parent;
         },
         "Invalid file format 'Marlune.ppl'.", true},
    };

    startWithDefaultCard();
    const auto cardListBefore = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    int caseNumber = 0;
    for (auto& chosen : cases)
    {
        SCOPED_TRACE(chosen.name);
        // Both counts are taken anew for each case because the device and the dialogs keep those
        // of the cases before.
        const auto loadsBefore = device->countRequests(SimulatedDevice::Kind::ConfigLoad);
        const auto boxesBefore = dialogs.getShownBoxes().size();
        if (chosen.makeFolder != nullptr)
        {
            // Each case gets its own folder, so files from one cannot complete another. The
            // cancelled case takes no number, which leaves chosen1 to chosen4.
            auto parent = getCardParent().getChildFile("chosen" + juce::String(++caseNumber));
            parent.createDirectory();
            dialogs.chooseNextFile(chosen.makeFolder(parent));
        }
        else
        {
            dialogs.cancelNextChooser();
        }

        chooseFromMenu(LOAD_COMMAND);
        if (chosen.jobRuns)
        {
            // A job that never starts would make this wait fail, so it is confined to the case
            // that runs one.
            ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getDeviceConfigCommands().isJobRunning(); }));
        }
        ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getDeviceConfigCommands().isJobRunning(); }, 60000));
        ASSERT_TRUE(waitForNoModalWindow());

        if (chosen.message != nullptr)
        {
            ASSERT_TRUE(waitForBox(chosen.message));
            EXPECT_EQ(dialogs.getShownBoxes().back().icon, juce::MessageBoxIconType::WarningIcon);
        }
        else
        {
            // Gives a box that comes late the time to show, or its absence would prove little.
            UiHarness::settle();
            EXPECT_EQ(dialogs.getShownBoxes().size(), boxesBefore) << "nothing is shown";
        }
        EXPECT_EQ(device->countRequests(SimulatedDevice::Kind::ConfigLoad), loadsBefore) << "nothing was loaded";
        EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), cardListBefore) << "the card keeps its list";
        EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    }
    expectNoViolations();
}

TEST_F(DeviceConfig, AudioInterfaceShowsTheAudioDeviceSettings)
{
    startWithDefaultCard();
    chooseFromMenu("Audio Interface");

    // Turns null when the dialog is deleted, which the end of the test waits for.
    juce::Component::SafePointer<Orvantis::OrvantisDialogWindow> dialog;
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            // The cast gives null while nothing or some other component is modal, so the wait goes
            // on.
            dialog = dynamic_cast<Orvantis::OrvantisDialogWindow*>(juce::Component::getCurrentlyModalComponent());
            return dialog != nullptr;
        }));
    EXPECT_EQ(dialog->getName(), "Audio Interface");
    EXPECT_FALSE(panel().getMenuBackground().isVisible()) << "the menu closed before the command ran";
    UiHarness::saveSnapshot(*dialog, "audio_interface");

    dialog->closeButtonPressed();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialog == nullptr; }));
}

} // namespace
} // namespace halden::test

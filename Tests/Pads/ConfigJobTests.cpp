/*
 * Runs the jobs that save a card's configuration to a backup folder and put one back, against a
 * simulated card. Each test lays out the card, runs one job to its end, then checks the result or
 * error text, the files and the requests the device got. A failed job has to give the card back
 * just as a successful one does.
 */
#include "PadJobFixture.h"

#include "Pads/LoadConfigThread.h"
#include "Pads/SaveConfigThread.h"

using halden::test::PadJobTest;
using halden::test::SimCard;
using Kind = halden::test::SimulatedDevice::Kind;

class ConfigBackup : public PadJobTest
{
protected:
    // EXPECT does not stop the test, so with no folder found an empty File is returned instead of
    // taking the first of none.
    juce::File onlyBackupFolder() const
    {
        auto folders = marluneFolder.findChildFiles(juce::File::findDirectories, false);
        EXPECT_EQ(folders.size(), 1);
        return folders.isEmpty() ? juce::File() : folders.getFirst();
    }
};

TEST_F(ConfigBackup, CopiesTheListItsSoundsAndTheSettingsSavedByTheDevice)
{
    // Pad 2 names a sound that is not on the card and pad 3 names none; neither may make the
    // backup fail.
    SimCard::Pad missing(2, "missing.wav");
    missing.soundOnCard = false;
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{1, "one.wav"}, missing, {3, ""}}));
    const auto started = juce::Time::getCurrentTime();

    auto outcome = run(std::make_shared<Orvantis::SaveConfigThread>());

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    auto backup = onlyBackupFolder();
    auto name = backup.getFileName();
    // The folder is named after the time of the backup. The job may reach that step in the next
    // second, so both names are accepted.
    EXPECT_TRUE(name == Orvantis::SaveConfigThread::getBackupFolderName(started)
                || name == Orvantis::SaveConfigThread::getBackupFolderName(started + juce::RelativeTime::seconds(1)))
        << name;
    EXPECT_EQ(device->countRequests(Kind::ConfigSave), 1);
    EXPECT_TRUE(backup.getChildFile("marlune.sys").loadFileAsString().contains("generation=2"))
        << "the settings the device saved on request";
    EXPECT_EQ(backup.getChildFile("SOUNDPAD/marlune.ppl").loadFileAsString(), cardFile("SOUNDPAD/marlune.ppl").loadFileAsString());
    EXPECT_EQ(backup.getChildFile("SOUNDPAD/one.wav").getSize(), cardFile("SOUNDPAD/one.wav").getSize());
    EXPECT_FALSE(backup.getChildFile("SOUNDPAD/missing.wav").exists());
    expectCardGivenBack();
}

TEST_F(ConfigBackup, AListWithoutBodyFailsAfterTheCardWasTaken)
{
    useCard(SimCard::brokenList(folder.getFile().getChildFile("sim")));

    auto outcome = run(std::make_shared<Orvantis::SaveConfigThread>());

    EXPECT_EQ(outcome.result.getErrorMessage(), "Invalid file format 'Marlune.ppl'.");
    EXPECT_GT(device->countRequests(Kind::StateSet), 1);
    expectCardGivenBack();
}

class ConfigRestore : public PadJobTest
{
protected:
    // Only the names in sounds become files, so padList can name a sound the backup lacks. Each
    // file's text holds its own name, which lets a test tell which one was copied.
    juce::File makeBackup(const juce::String& padList, const juce::StringArray& sounds)
    {
        auto backup = marluneFolder.getChildFile("20240101_120000");
        backup.getChildFile("SOUNDPAD").createDirectory();
        backup.getChildFile("marlune.sys").replaceWithText("MARLUNE SETTINGS\ngeneration=7\n");
        backup.getChildFile("SOUNDPAD/marlune.ppl").replaceWithText(padList);
        for (const auto& sound : sounds)
            backup.getChildFile("SOUNDPAD/" + sound).replaceWithText("sound " + sound);
        return backup;
    }
};

TEST_F(ConfigRestore, PutsTheBackupOnTheCardAndAsksTheDeviceToLoadIt)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    auto list = SimCard::padListText({{1, "one.wav"}, {2, "two.wav"}});
    auto backup = makeBackup(list, {"one.wav", "two.wav"});

    auto outcome = run(std::make_shared<Orvantis::LoadConfigThread>(backup));

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), list);
    EXPECT_EQ(cardFile("SOUNDPAD/two.wav").loadFileAsString(), "sound two.wav");
    // 7 is the generation makeBackup() writes, so the device must have read the restored settings
    // file.
    EXPECT_EQ(device->getLoadedSettingsGeneration(), 7) << "0x33 comes with the card back";
    EXPECT_EQ(outcome.progress.back(), 1.0f);
    expectCardGivenBack();
}

TEST_F(ConfigRestore, ABackupMissingASoundFailsAndKeepsTheCardsList)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    auto oldList = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    // The list names two sounds but the backup holds only one. The card's old list must survive
    // and no load request may go out, or the device would be given a list with a sound missing.
    auto backup = makeBackup(SimCard::padListText({{1, "one.wav"}, {2, "two.wav"}}), {"one.wav"});

    auto outcome = run(std::make_shared<Orvantis::LoadConfigThread>(backup));

    EXPECT_EQ(outcome.result.getErrorMessage(), "Failed to transfer audio file(s)");
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldList);
    EXPECT_EQ(device->countRequests(Kind::ConfigLoad), 0);
    EXPECT_EQ(outcome.progress.back(), 0.0f);
    expectCardGivenBack();
}

TEST_F(ConfigRestore, AWriteProtectedCardIsRefusedWithTheLoadingText)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    device->writeProtect(true);

    // A list without pads and no sounds to copy leaves the write protection as the reason for the
    // refusal.
    auto outcome = run(std::make_shared<Orvantis::LoadConfigThread>(makeBackup("<ppl><body/></ppl>", {})));

    EXPECT_EQ(outcome.result.getErrorMessage(), "Could not prepare marlune for loading.");
    expectCardGivenBack();
}

/*
 * Asks the device to store its configuration, then copies the result from the card into a newly
 * named backup folder. Sounds are copied first, guided by the card's pad list, and the list itself
 * follows, then the settings file. A card without a pad list still gets its settings file backed
 * up.
 */
#include "Pads/SaveConfigThread.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

namespace Orvantis
{

namespace
{
constexpr int DEVICE_SAVE_WAIT_MS = 5000;
}

juce::ThreadPoolJob::JobStatus SaveConfigThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);

        sendRequest(USMSG_TAG_CONFIG_SAVE);
        // The wait comes before the card is taken, giving the device time to finish its save so
        // that the copies hold the new state.
        pause(DEVICE_SAVE_WAIT_MS);
        reportProgress(0.2f);

        takeCard(Access::read);
        reportProgress(0.3f);

        auto backupFolder = createBackupFolder();
        auto localSoundFolder = backupFolder.getChildFile("SOUNDPAD");
        auto hadPadList = copySounds(localSoundFolder);

        reportProgress(0.8f);

        if (hadPadList && !copyFile(localSoundFolder.getChildFile("marlune.ppl"), getCardPadListUrl(getCardRoot())))
            fail("Failed to transfer ppl file");

        if (!copyFile(backupFolder.getChildFile("marlune.sys"), getCardRoot().getChildURL("marlune.sys")))
            fail("Failed to transfer marlune.sys");

        reportProgress(0.9f);
        pause(500);
    });

    return jobHasFinished;
}

// Zero-padded fields running from year to second make the names sort in order of time.
juce::String SaveConfigThread::getBackupFolderName(juce::Time time) { return time.formatted("%Y%m%d_%H%M%S"); }

juce::File SaveConfigThread::createBackupFolder()
{
    auto settingsFolder = context.getMarluneSettingDirectory();

    if (settingsFolder == juce::File())
        fail("Error");

    auto backupFolder = settingsFolder.getChildFile(getBackupFolderName(juce::Time::getCurrentTime()));

    // Creating the inner folder creates the backup folder above it as well.
    if (!backupFolder.getChildFile("SOUNDPAD").createDirectory())
        fail("Error");

    return backupFolder;
}

bool SaveConfigThread::copySounds(const juce::File& localSoundFolder)
{
    auto text = readPadListText(getCardPadListUrl(getCardRoot()));

    // No list is a normal case, reported as false; a list that opens but has no body stops the
    // backup.
    if (!text.opened)
        return false;

    auto root = pplml::parsePplml(text.text);
    auto* body = findPadListBody(root.get());

    if (body == nullptr)
        fail("Invalid file format 'Marlune.ppl'.");

    const auto names = getPadListSoundNames(*body);
    const auto cardSoundFolder = getCardSoundFolder(getCardRoot());

    for (int n = 0; n < names.size(); ++n)
    {
        // A sound the card lacks is simply not in the backup.
        copyFile(getPlainChildFile(localSoundFolder, names[n]), getChildUrl(cardSoundFolder, names[n]));
        // Sounds fill the range 0.3 to 0.8: the second of four gives 0.3 + 0.5 * 2 / 4 = 0.55. An
        // empty list never gets to this division.
        reportProgress(0.3f + 0.5f * (float) (n + 1) / (float) names.size());
    }

    return true;
}

} // namespace Orvantis

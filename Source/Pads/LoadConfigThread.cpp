/*
 * Copies a backup folder to the card: sounds, then "marlune.sys", then the pad list. The names of
 * the sounds come from the backup's own pad list, so that list is parsed before anything is
 * written. runSteps() gets a second step, finishRestore(), which handles both outcomes: it hands
 * the card back and reports the result.
 */
#include "Pads/LoadConfigThread.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

namespace Orvantis
{

LoadConfigThread::LoadConfigThread(const juce::File& folder) : backupFolder(folder) {}

juce::ThreadPoolJob::JobStatus LoadConfigThread::runJob()
{
    runSteps(
        [this] {
            pause(500);
            reportProgress(0.1f);
            reportProgress(0.2f);

            // The device's text for a failed hand-over before a restore speaks of loading.
            takeCard(Access::write, "Could not prepare marlune for loading.");
            reportProgress(0.3f);

            copySounds();

            if (!copyFile(getCardRoot().getChildURL("marlune.sys"), backupFolder.getChildFile("marlune.sys")))
                fail("Failed to transfer marlune.sys");

            reportProgress(0.8f);
            pause(500);

            if (!copyFile(getCardPadListUrl(getCardRoot()), backupFolder.getChildFile("SOUNDPAD/marlune.ppl")))
                fail("Failed to transfer ppl file");
        },
        [this] { finishRestore(); });

    return jobHasFinished;
}

void LoadConfigThread::copySounds()
{
    auto stream = backupFolder.getChildFile("SOUNDPAD/marlune.ppl").createInputStream();
    // A missing file and a failed parse both end as a null body, since findPadListBody() accepts a
    // null root; one check below covers them.
    auto root = stream != nullptr ? pplml::parsePplml(readPadListText(*stream).text) : nullptr;
    auto* body = findPadListBody(root.get());

    if (body == nullptr)
        fail("Invalid file format 'Marlune.ppl'.");

    const auto names = getPadListSoundNames(*body);
    const auto localSoundFolder = backupFolder.getChildFile("SOUNDPAD");
    const auto cardSoundFolder = getCardSoundFolder(getCardRoot());

    for (int n = 0; n < names.size(); ++n)
    {
        auto target = getChildUrl(cardSoundFolder, names[n]);

        // A listed name that is not a plain file name gives an empty target and fails the restore
        // instead of being skipped.
        if (target.isEmpty() || !copyFile(target, getPlainChildFile(localSoundFolder, names[n])))
            fail("Failed to transfer audio file(s)");

        // n + 1 sounds are done here: the second of four gives 0.3 + 0.5 * 2 / 4 = 0.55.
        reportProgress(0.3f + 0.5f * (float) (n + 1) / (float) names.size());
    }
}

void LoadConfigThread::finishRestore()
{
    // The card goes back before the load request, because the device is to read the files just
    // written from it.
    giveCardBack();

    if (result.wasOk())
    {
        pause(500);
        sendRequest(USMSG_TAG_CONFIG_LOAD);
        reportProgress(1.0f);
    }
    else
    {
        reportProgress(0.0f);
    }

    pause(500);
    reportCompletion(result);
}

} // namespace Orvantis

#pragma once

#include "Pads/CardJob.h"

namespace Orvantis
{

/** Writes a configuration backup (see SaveConfigThread) back onto the device's SD card.

    It takes the card for writing and copies the backup's pad sounds, then its "marlune.sys", and
    last its pad list, so that the card never lists a sound it does not hold; with the card back
    it asks the device to load the configuration. A restore stopped half way leaves the files
    copied so far and, before the pad list, the card's old list.

    Failure texts: "Could not prepare marlune for loading.", "Invalid file format 'Marlune.ppl'.",
    "Failed to transfer audio file(s)", "There is not enough SD capacity.",
    "Failed to transfer marlune.sys", "Failed to transfer ppl file".
*/
class LoadConfigThread : public CardJob
{
public:
    explicit LoadConfigThread(const juce::File& backupFolder);

    JobStatus runJob() override;

private:
    void copySounds();
    void finishRestore();

    const juce::File backupFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoadConfigThread)
};

} // namespace Orvantis

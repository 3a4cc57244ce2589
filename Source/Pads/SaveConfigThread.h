#pragma once

#include "Pads/CardJob.h"

namespace Orvantis
{

/** Backs the device's configuration up into the open project.

    It asks the device to save its configuration, takes the card for reading and copies the pad
    list "marlune.ppl", the pad sounds it names and the settings file "marlune.sys" into a new
    folder of the project's "Marlune" folder named after the local time ("%Y%m%d_%H%M%S"), with
    the pad list and sounds in its "SOUNDPAD" folder. A sound the card lacks is left out. A backup
    stopped half way keeps what was copied so far.

    Failure texts: "Could not prepare marlune for loading.", "Invalid file format 'Marlune.ppl'.",
    "Failed to transfer ppl file", "Failed to transfer marlune.sys", "Error" (no project open).
*/
class SaveConfigThread : public CardJob
{
public:
    SaveConfigThread() = default;

    JobStatus runJob() override;

    /** The backup's folder name for a time. */
    static juce::String getBackupFolderName(juce::Time);

private:
    juce::File createBackupFolder();
    /** Copies the sounds the card's list names; false when the card has no pad list. */
    bool copySounds(const juce::File& localSoundFolder);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SaveConfigThread)
};

} // namespace Orvantis

#pragma once

#include "Pads/CardJob.h"

namespace Orvantis
{

class Pad;

/** Writes one pad onto the device's SD card (the pad property pane's "Export").

    It takes the card for writing, copies the pad's sound into the card's "SOUNDPAD" folder, then
    puts a new item for the pad in the place of its old one in the card's pad list (or at the end
    of the list's body), renews the list's date, time and item count, writes the list back and
    gives the card back. A card without a pad list gets only the sound. The pad is only read.

    Failure texts: "Could not prepare marlune for writing.", "Failed to transfer audio file(s)",
    "There is not enough SD capacity.", "Can't find file 'Marlune.ppl'.",
    "Invalid file format 'Marlune.ppl'.", "Failed to transfer ppl file".
*/
class ExportSingleSoundPadThread : public CardJob
{
public:
    explicit ExportSingleSoundPadThread(std::shared_ptr<Pad>);

    JobStatus runJob() override;

private:
    void copySound();
    void updatePadList();
    /** Replaces the pad's item or appends one; answers the body's new number of children. */
    int putItem(pplml::PplmlElement& body) const;

    std::shared_ptr<Pad> pad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportSingleSoundPadThread)
};

} // namespace Orvantis

#pragma once

#include "Pads/CardJob.h"

namespace Orvantis
{

class Pad;

/** Reads one pad back from the device's SD card (the pad property pane's "Import").

    It takes the card for reading, finds the first item of the card's pad list whose number is
    the pad's, copies the sound it names into the project's "Sound Pad" folder and sets the pad's
    colour, volume, play method, special effect and file name from it (on the message thread).
    An item with neither a sound nor a special effect, or no item at all, changes nothing: the
    user is told "File is not assigned" in an information box, and the job succeeds.

    Failure texts: "Could not prepare marlune for loading.", "File is not assigned" (no pad list on
    the card), "Can't find file 'Marlune.ppl'.", "Invalid file format 'Marlune.ppl'.", "Error".
*/
class ImportSingleSoundPadThread : public CardJob
{
public:
    explicit ImportSingleSoundPadThread(std::shared_ptr<Pad>);

    JobStatus runJob() override;

private:
    /** Applies the first item of the pad; false when there was nothing to apply. */
    bool applyMatchingItem(const pplml::PplmlElement& body);
    void apply(const PadInfo&);

    std::shared_ptr<Pad> pad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImportSingleSoundPadThread)
};

} // namespace Orvantis

#pragma once

#include "Pads/CardJob.h"
#include "Pads/PadInfo.h"

#include <array>

namespace Orvantis
{

class IncomingSoundFolder;
class PadAssign;

/** Makes the project's 64 pads equal to the pads on the device's SD card ("Receive from SD").

    It takes the card for reading, reads the card's pad list, copies every sound the list names
    into the project's "Sound Pad" folder and then sets every pad from the list: file name,
    colour (the colour of its position when the list gives none), volume, play method and special
    effect; a pad the list does not name is reset. Pad names stay. Items whose number is no pad
    are skipped; of two items with one number the later wins. A sound missing on the card leaves
    its pad without a file; a card that has gone from the computer is no missing sound but a
    failure. The sounds arrive beside the project's "Sound Pad" folder; only once all of them have
    come whole are they moved into it and the pads written, together on the message thread, so a
    failure leaves every pad and every sound of the project as it was.

    Failure texts: "Could not prepare marlune for loading.", "Can't find file 'Marlune.ppl'.",
    "Invalid file format 'Marlune.ppl'.", "Failed to transfer audio file(s)" (a sound on the card
    that could not be read whole, or sounds that could not be moved into the project), "The SD
    card or the cable was removed during the transfer.", "Error" (the application is quitting).
*/
class ImportSoundPadsThread : public CardJob
{
public:
    /** The assignment must stay alive while the job runs (the open project owns it). */
    explicit ImportSoundPadsThread(PadAssign&);

    JobStatus runJob() override;

private:
    using PadTable = std::array<std::array<PadInfo, 8>, 8>;

    using FileNameTable = std::array<std::array<juce::String, 8>, 8>;

    PadTable readCardPadTable();
    /** Copies the sounds of the table to where they arrive and answers the file name each pad gets. */
    FileNameTable copySounds(const PadTable&, IncomingSoundFolder&);
    /** Moves the sounds into the project and sets the pads, all at once. */
    void applyToPads(const PadTable&, const FileNameTable& fileNames, IncomingSoundFolder&);

    PadAssign& padAssign;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImportSoundPadsThread)
};

} // namespace Orvantis

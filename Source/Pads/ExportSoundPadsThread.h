#pragma once

#include "Pads/CardJob.h"

namespace Orvantis
{

class PadAssign;

/** Writes the project's whole pad assignment onto the device's SD card ("Sync to SD").

    It takes the card for writing, copies every pad's sound into the card's "SOUNDPAD" folder,
    replaces the pad list "marlune.ppl" there with one holding all 64 pads, and gives the card
    back; the device learns of the new pads only through that hand-over. The pad model is only
    read. The old pad list stays until every sound has been copied.

    Failure texts: "Could not prepare marlune for writing.", "Failed to transfer audio file(s)",
    "There is not enough SD capacity.", "Failed to transfer ppl file".
*/
class ExportSoundPadsThread : public CardJob
{
public:
    /** The assignment must stay alive while the job runs (the open project owns it). */
    explicit ExportSoundPadsThread(PadAssign&);

    JobStatus runJob() override;

private:
    std::unique_ptr<pplml::PplmlElement> createPadList() const;

    PadAssign& padAssign;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportSoundPadsThread)
};

} // namespace Orvantis

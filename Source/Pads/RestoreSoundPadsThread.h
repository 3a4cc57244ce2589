#pragma once

#include "Pads/CardJob.h"

#include <vector>

namespace Orvantis
{

class PadAssign;

/** Puts the factory default sounds back on the first bank of pads, in the project and on the
    device ("Default Sounds").

    The defaults ship in the asset folder "Sounds/DefaultSounds": a pad list "marlune.ppl" and the
    sounds it names. The job first sets the first bank's pads from the list's items numbered 1 to
    8 and copies their sounds into the project's "Sound Pad" folder (a sound that cannot be copied
    leaves its pad without a file), then takes the card for writing, copies the first bank's
    sounds onto it and merges the default items into the card's pad list: the card's items of the
    first bank go, the default items lead the body, everything else stays. The project keeps the
    restored pads when the card part fails.

    Failure texts: "The Default Sounds assets are broken", "Could not prepare marlune for
    writing.", "Failed to transfer audio file(s)", "There is not enough SD capacity.",
    "Failed to transfer ppl file", "Error".
*/
class RestoreSoundPadsThread : public CardJob
{
public:
    /** The assignment must stay alive while the job runs (the open project owns it). */
    explicit RestoreSoundPadsThread(PadAssign&);

    JobStatus runJob() override;

    static constexpr const char* DEFAULT_SOUNDS_FOLDER = "Sounds/DefaultSounds/";

private:
    /** Restores the project's first bank; answers the default items applied, in list order. */
    std::vector<std::unique_ptr<pplml::PplmlElement>> restoreFirstBank();
    /** Brings a default sound into the project; false when it could not be copied whole. */
    bool copyDefaultSound(const juce::String& name) const;
    void mergeIntoCardPadList(const std::vector<std::unique_ptr<pplml::PplmlElement>>& defaultItems);

    PadAssign& padAssign;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RestoreSoundPadsThread)
};

} // namespace Orvantis

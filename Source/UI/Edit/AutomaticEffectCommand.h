#pragma once

#include "Core/ProgressableJob.h"
#include "Edit/AutomaticEffectJob.h"
#include "Edit/EditHelper.h"

#include <Engine/engine.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class DialogService;

/** The "Automatic" button's work on one open edit: each audio track that holds clips is processed
    into a new file of the project's "Podcast" folder behind a cancellable "Processing..." dialog,
    the tracks' mute, solo, fader and plug-in states neutralised meanwhile. On success each file
    goes on its track from 0 s over what lay there; after a failure or a cancel the new files are
    deleted and the clips stay as they were. A failure other than a cancel is shown.

    One run at a time; the modal dialog keeps the user from starting another. Message thread only.
*/
class AutomaticEffectCommand
{
public:
    /** `onPlaybackRebuilt` runs after every run, once the edit's playback may have been rebuilt. */
    AutomaticEffectCommand(engine::Edit&, engine::SelectionManager&, DialogService&,
                           std::function<void()> onPlaybackRebuilt);
    ~AutomaticEffectCommand();

    /** Starts the run; the outputs go into `podcastFolder`. */
    void run(const juce::File& podcastFolder);

    bool isRunning() const { return currentJob != nullptr; }

    /** One entry per audio track that holds a clip, each with its new, empty output file. */
    static juce::Array<AutomaticEffectJobParameters::TrackInfo> createTrackInfos(engine::Edit&,
                                                                                 const juce::File& podcastFolder);

private:
    void finish(const juce::Result&, const juce::Array<AutomaticEffectJobParameters::TrackInfo>&,
                const juce::Array<EditHelper::TrackStatus>& savedStates);
    void putOutputsOnTracks(const juce::Array<AutomaticEffectJobParameters::TrackInfo>&);

    engine::Edit& edit;
    engine::SelectionManager& selectionManager;
    DialogService& dialogs;
    std::function<void()> onPlaybackRebuilt;
    std::shared_ptr<ProgressableJob> currentJob;

    JUCE_DECLARE_WEAK_REFERENCEABLE(AutomaticEffectCommand)
    JUCE_DECLARE_NON_COPYABLE(AutomaticEffectCommand)
};

} // namespace Orvantis

#pragma once

#include "Core/ProgressDialog.h"
#include "Edit/RegionMuteWorker.h"
#include "UI/Common/DialogService.h"

#include <Engine/engine.h>

#include <memory>
#include <vector>

namespace Orvantis
{

/** Region Mute and Region Play: new WAV files beside the sources of the clips under the selected
    range, silent inside the range (mute) or outside it (play), written by a RegionMuteWorker
    behind a cancellable "Processing..." dialog; then each clip is replaced, in one undo step, by
    a copy that plays its new file.

    A cancelled run deletes every file it made and leaves the edit as it was. A target the worker
    could not write keeps its clip on its old source, its half-made file is deleted, and one
    warning names all such clips. The listener given hears the worker's change messages while it
    runs. The edit and the selection manager must outlive it. Message thread only.
*/
class RegionMuteCommand
{
public:
    RegionMuteCommand(engine::Edit&, engine::SelectionManager&, DialogService&, juce::ChangeListener& statusListener);
    ~RegionMuteCommand();

    /** Starts a run: false silences the selected range, true everything outside it. Does nothing
        while a run is going. */
    void peformMuteOrPlayRegion(bool play);

    bool isRunning() const { return regionMuteWorker != nullptr; }

    /** The dialog of the running operation, or null. */
    ProgressDialog* getProgressDialog() const { return dialog.get(); }

private:
    struct NewClipSourceInfo
    {
        engine::Clip::Ptr clip;
        juce::File destination;
    };

    /** The clips a run works on: for play the selected audio clips, else those of the selected
        tracks, else every audio clip; for mute the edit target clips. */
    juce::Array<engine::AudioClipBase*> chooseClips(bool play) const;
    /** Makes a new file beside each clip's source and the target that fills it. */
    RegionMuteWorker::Parameters prepareTargets(bool play);
    void complete();
    void replaceSources();
    void deleteDestinations() const;
    void release();

    engine::Edit& edit;
    engine::SelectionManager& selectionManager;
    DialogService& dialogs;
    juce::ChangeListener& statusListener;
    RegionMuteWorker::Ptr regionMuteWorker;
    std::shared_ptr<ProgressDialog> dialog;
    std::vector<NewClipSourceInfo> newSources;
    // The worker's release is posted; it must not find this object gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RegionMuteCommand)
};

} // namespace Orvantis

#pragma once

#include "Edit/AutomaticEffectJob.h"
#include "Edit/ClipSelectableClass.h"
#include "Edit/ClipsCombineInfo.h"
#include "Edit/TracksRenderJob.h"
#include "Edit/TrackSelectableClass.h"

#include <Engine/engine.h>

#include <vector>

namespace Orvantis
{

class DialogService;

/** The operations of the edit window on the open edit and its selection, as static functions.

    The selected time range lives in the edit's state ("selected_range_start" and
    "selected_range_end", written without undo). The queries decide what a command acts on:
    only audio tracks and audio clips are targets, tracks come in edit order, clips in track
    order, and no clip appears twice. The commands go through the engine's clipboard and undo
    manager; the track-state functions neutralise and restore tracks around renders and exports
    without touching the undo history.

    Operations that depend on where the playhead stands (split, paste, insert) take that time as
    an argument, so they work without a playback context; the edit window passes the transport's
    position.

    Message thread only. Returned pointers belong to the edit and are valid until it changes.
*/
class EditHelper
{
public:
    /** Orders audio tracks by their place in the edit's track list (juce::Array::sort). */
    struct TarckOrderSorter
    {
        static int compareElements(const engine::Track* first, const engine::Track* second);
    };

    //==============================================================================
    // The selected range and the targets of the commands.

    /** The stored range, ordered, never below 0; empty when no range is set. */
    static engine::EditTimeRange getSelectedRange(const engine::Edit&);

    /** Stores the range from min(a, b) to max(a, b), both clamped at 0, without undo.
        (0, 0) clears it. */
    static void setSelectedRange(engine::Edit&, double a, double b);

    /** The selected audio clips, in selection order. */
    static juce::Array<engine::AudioClipBase*> getSelectedAudioClips(const engine::Edit&,
                                                                     const engine::SelectionManager&);

    /** The audio clips of the selected audio tracks, track by track in edit order. */
    static juce::Array<engine::AudioClipBase*> getAudiotClipsOfSelectedTracks(const engine::Edit&,
                                                                              const engine::SelectionManager&);

    /** The selected audio tracks in edit order, whatever order they were selected in. */
    static juce::Array<engine::AudioTrack*> getSelectedAudioTracks(const engine::Edit&,
                                                                   const engine::SelectionManager&);

    /** Every audio clip of every audio track; with a range that is not empty, only those that
        overlap it (touching is not overlapping). */
    static juce::Array<engine::AudioClipBase*> getAllAudioClips(const engine::Edit&, engine::EditTimeRange);

    /** Every clip of the given class on the audio tracks, track by track in edit order. */
    template <class ClipType>
    static juce::Array<ClipType*> getAllClipsFromTracks(const engine::Edit& edit)
    {
        juce::Array<ClipType*> clips;

        for (auto* track : engine::getAudioTracks(edit))
            for (auto* clip : track->getClips())
                if (auto* c = dynamic_cast<ClipType*>(clip))
                    clips.add(c);

        return clips;
    }

    /** What Copy, Remove, Delete and the region commands act on: the selected audio clips, then
        the clips of the selected audio tracks (each clip once), or, with nothing selected, every
        clip; always only the clips that overlap the range when one is set. Without a selection
        and without a range there is no target. */
    static juce::Array<engine::AudioClipBase*> getEditTargetClips(const engine::Edit&, const engine::SelectionManager&);

    /** The selected audio tracks, or else the audio tracks of the selected clips; in edit order. */
    static juce::Array<engine::AudioTrack*> getSelectedAudioTracksOrParentAudioTracksOfSelectedClips(
        const engine::Edit&, const engine::SelectionManager&);

    /** The audio tracks the clipboard's clips were copied from, each once, in edit order. */
    static juce::Array<engine::AudioTrack*> getParentTracks(const engine::Edit&,
                                                            const std::vector<engine::Clipboard::Clips::ClipInfo>&);

    /** Whether a split at `position` would cut a target clip (strictly inside it). */
    static bool canSplit(const engine::Edit&, const engine::SelectionManager&, double position);

    /** Whether a selected track holds several clips, or one track holds several selected clips. */
    static bool canCombine(const engine::Edit&, const engine::SelectionManager&);

    //==============================================================================
    // Copy, paste, insert and delete. The work range is the selected range, or the whole edit.

    /** Puts the parts of the targets inside the work range on the clipboard; nothing without a
        target (the clipboard keeps what it has). */
    static void doCopy(const engine::Edit&, const engine::SelectionManager&);

    /** Deletes the work range from the selected tracks, else the selected clips, else every track;
        closeGap moves what follows earlier, copyFirst copies the range first (Remove and Cut).
        Nothing happens while getEditTargetClips is empty. */
    static void _doDelete(engine::Edit&, engine::SelectionManager&, bool closeGap, bool copyFirst);

    /** Deletes a range from whole tracks (the selected ones with onlySelected), removes the
        slivers left shorter than 0.1 ms and, with closeGap, moves every clip starting after the
        range's centre earlier by the range's length. Ranges of 0.1 ms or less do nothing. */
    static void _deleteRegionOfTracks(engine::Edit&, engine::EditTimeRange, bool onlySelected, bool closeGap,
                                      engine::SelectionManager*);

    /** Pastes the clipboard's clips at `insertPosition` (below 0 counts as 0); the pasted clips
        overwrite what lies under them and are left selected. */
    static void doPaste(engine::Edit&, engine::SelectionManager&, double insertPosition);

    /** Pastes the clipboard's clips at `insertPosition`, moving later material out of the way. */
    static void doInsert(engine::Edit&, engine::SelectionManager&, double insertPosition);

    /** False, after a warning box, when the paste would put a stereo clip on a mono track. */
    static bool checkClipCanInsertOrPasteToTrack(engine::Edit&, engine::SelectionManager&);

    /** The text of that warning. */
    static constexpr const char* stereoOnMonoRefusal = "Stereo regions cannot be inserted / pasted into Mono tracks.";

    /** Each selected audio clip cuts its time range out of the unselected clips of its track. */
    static void deleteClipsBySelectedSelectedClips(engine::Edit&, engine::SelectionManager&);

    /** Gives each selected audio clip whose file's channel count disagrees with its track's
        "stereo" flag a converted copy of its file in the project's "Podcast" folder. A clip whose
        file is missing or cannot be converted keeps its file. */
    static void convertSelectedRegionMonoToStereoIfNeed(engine::SelectionManager&);

    //==============================================================================
    // Split, and what combining needs besides the render.

    /** Splits the selected clips, or the clips of the selected tracks, or with nothing selected
        every audio clip, at `position`; clips that merely start or end there stay whole. */
    static void doSplit(engine::Edit&, engine::SelectionManager&, double position);

    using ClipGroup = juce::Array<engine::AudioClipBase*>;

    /** The groups Combine renders: all clips of each selected audio track, or, per track holding
        selected clips, every clip lying wholly between the first selected start and the last
        selected end. */
    static juce::Array<ClipGroup> getClipGroupsToCombine(const engine::Edit&, const engine::SelectionManager&);

    /** The audio clips among `clips`, one group per track (in the order the tracks first appear),
        each in track order. */
    static juce::Array<ClipGroup> getClipGroupsToCombine(const juce::Array<engine::Clip*>& clips);

    /** One entry per group of two or more clips, each with a new, empty WAV file in the project's
        "Podcast" folder named after its first clip's file. Empty when the edit has no project
        folder or no file can be made there. */
    static juce::Array<ClipsCombineInfo> createClipsCombineInfos(engine::Edit&, const juce::Array<ClipGroup>&);

    /** A new, empty WAV file in the project's "Podcast" folder named `stem` plus ".wav" (made
        unique), or File() when the edit has no project file or the file cannot be created. */
    static juce::File createDestinationFile(const engine::Edit&, const juce::String& stem);

    /** Puts the rendered file of a group on its track, from the group's earliest start for the
        file's length, and removes the group's clips. False, changing nothing, when the file is
        not readable audio or the track has left the edit. */
    static bool replaceClipsWithCombinedFile(const ClipsCombineInfo&);

    /** False when every audio track holds at most one clip and each such clip starts at 0. */
    static bool needCombineTracksFortimeStretch(const engine::Edit&);

    /** Inserts the file as a wave clip named after it on the audio track, from `time` for the
        file's length, and selects it; with overwrite the selection is cleared first and the new
        clip cuts what lies under it. False, changing nothing, for a track that is not an audio track
        or a file that is not readable audio. */
    static bool insertAudioFileToTrack(engine::Edit&, engine::SelectionManager&, engine::Track*, const juce::File&,
                                       double time, bool overwrite);

    /** Replaces the clip by a duplicate that plays `file`. False, changing nothing, when the clip
        has left its track or the file is not readable audio. */
    static bool setAudioSourceFileToClip(engine::Edit&, engine::Clip&, const juce::File&);

    //==============================================================================
    // Combining behind a progress dialog, and the factories of the render jobs.

    /** The running combine job, from its start until its completion; one at a time. */
    static std::shared_ptr<ProgressableJob> gJob;

    /** Combines the groups of getClipGroupsToCombine behind a "Processing..." dialog. */
    static void doCombine(engine::Edit&, engine::SelectionManager&, DialogService&, std::function<void()> callback);

    /** Combines the audio clips among `clips`, grouped per track. */
    static void doCombine(engine::Edit&, const juce::Array<engine::Clip*>& clips, DialogService&,
                          std::function<void()> callback);

    /** Renders each group of two or more clips into a new file in the project's "Podcast" folder
        and puts one clip of it in place of the group, with the tracks' states neutralised meanwhile.
        The callback follows once the dialog has closed, also when nothing needed combining; without
        any group nothing happens at all. A failure is shown through `dialogs` and leaves the edit as
        it was.
    */
    static void doCombine(engine::Edit&, const juce::Array<ClipGroup>& groups, DialogService& dialogs,
                          std::function<void()> callback);

    /** Renders every audio track that holds clips into one new file each and, on success, puts each
        file on its track from 0, over what was there; on failure or cancel the new files are
        deleted. The callback (when set) follows in every outcome, with the job's result.
    */
    static void doCombineAllTracks(engine::Edit&, engine::SelectionManager&, DialogService&,
                                   std::function<void(const juce::Result&)> callback);

    /** Starts one render per info (each destination deleted first) and answers the job that waits
        for them, not yet added to the pool.
    */
    static std::shared_ptr<ProgressableJob> createTracksRenderJob(const TracksRenderJobParameters&,
                                                                  std::function<void(float)> onProgress,
                                                                  std::function<void(const juce::Result&)> onComplete);

    static std::shared_ptr<ProgressableJob>
    createAutomaticEffectJob(const AutomaticEffectJobParameters&, std::function<void(float)> onProgress,
                             std::function<void(const juce::Result&)> onComplete);

    /** Sets the master fader to 0 dB without undo, starts the render of the whole edit into `file`
        at 48 kHz / 16 bit and answers the job that waits for it and puts the fader back.
    */
    static std::shared_ptr<ProgressableJob> createSoundPadRenderJob(engine::Edit&, const juce::File& file,
                                                                    std::function<void(float)> onProgress,
                                                                    std::function<void(const juce::Result&)> onComplete);

    //==============================================================================
    // Track states around renders and exports.

    /** What a render changes on one audio track. trackID says which track it belongs to and
        pluginIDs which plug-in each enabled flag belongs to; records without ids apply by position. */
    struct TrackStatus
    {
        engine::EditItemID trackID;
        bool mute = false;
        bool solo = false;
        float volume = 0.0f; // dB by the fader law
        juce::Array<bool> pluginEnabled;
        juce::Array<engine::EditItemID> pluginIDs;
    };

    struct TrackSoloMuteStatus
    {
        engine::EditItemID trackID;
        bool mute = false;
        bool solo = false;
    };

    /** One record per audio track, in edit order. */
    static juce::Array<TrackStatus> getStatusForAllTracks(engine::Edit&);

    /** Unmutes and unsolos every audio track, sets its fader to 0 dB and switches its plug-ins
        off, outside the undo history. */
    static void clearStatusForAllTracks(engine::Edit&);

    /** Gives each audio track its saved record back, outside the undo history. A track without a
        record is unmuted, unsoloed, at 0 dB, with its plug-ins off, and so is a plug-in added since
        the save; records of tracks that have gone are ignored. */
    static void setStatusForAllTracks(engine::Edit&, const juce::Array<TrackStatus>&);

    static juce::Array<TrackSoloMuteStatus> getSoloMuteStatusForAllTracks(engine::Edit&);

    /** Tracks without a record are unmuted and unsoloed. */
    static void setSoloMuteStatusForAllTracks(engine::Edit&, const juce::Array<TrackSoloMuteStatus>&);

    //==============================================================================
    // Input routes around an audio device restart.

    /** What one input of the playback context feeds: its first target track (null when it feeds
        none), and whether that track is armed and monitored on its first slot. */
    struct AudioInputDeviceTrackStatus
    {
        engine::AudioTrack* track = nullptr;
        bool armed = false;
        bool inputMonitoring = false;
    };

    /** One record per input of the edit's playback context, in its order; empty for a null edit
        or one without a playback context. */
    static std::vector<AudioInputDeviceTrackStatus> getAudioInputDeviceTrackStatuses(engine::Edit*);

    /** Gives input j the track of record j (its first slot) and that track its armed state, for
        as many inputs as both the records and the context have; records without a track leave
        their input alone, and so do records whose track has left the edit. Nothing for a null edit or one without a playback context. */
    static void setAudioInputDeviceTrackStatuses(engine::Edit*, const std::vector<AudioInputDeviceTrackStatus>&);

    //==============================================================================
    // The tracks that the exports write.

    struct ExportTrack
    {
        engine::AudioTrack::Ptr track;
        int numChannels = 2;
    };

    using ExportTrackList = juce::Array<ExportTrack>;

    /** The tracks of a device model's poly file (0: positions 1 to 8 of the first twelve audio
        tracks; 1: positions 1, 2, 5, 6 and 8), empty ones included; none for another model. */
    static ExportTrackList getTracksForPolyFileExport(const engine::Edit&, int model);

    /** Every audio track that holds a clip, in edit order. */
    static ExportTrackList getTracksForWavFilesExport(const engine::Edit&);

private:
    EditHelper() = delete;

    /** Paste, or with `inserting` an insert, of the clipboard's clips. */
    static void pasteFromClipboard(engine::Edit&, engine::SelectionManager&, double insertPosition, bool inserting);
};

} // namespace Orvantis

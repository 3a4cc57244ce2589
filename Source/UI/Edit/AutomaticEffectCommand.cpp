/*
 * Renders the edit's tracks into new files in a background job and puts the results back on the
 * tracks. run() creates the output files, saves and clears the track states and hands the job to
 * the progress dialog, whose completion calls finish(). finish() either inserts the outputs or
 * deletes them, and restores the saved states in both cases. currentJob is set from run() until
 * finish() and marks the command as busy.
 */
#include "UI/Edit/AutomaticEffectCommand.h"

#include "Core/FileUtilities.h"
#include "Core/ProgressDialog.h"
#include "UI/Common/DialogService.h"

namespace Orvantis
{

namespace
{
// The first four tracks are the mono microphones: they are normalised; the rest render in stereo.
constexpr int NUMBER_OF_MICROPHONE_TRACKS = 4;
constexpr const char* SOURCE_PROPERTY = "source";
} // namespace

AutomaticEffectCommand::AutomaticEffectCommand(engine::Edit& editToUse, engine::SelectionManager& selection,
                                               DialogService& dialogService, std::function<void()> onRebuilt)
    : edit(editToUse), selectionManager(selection), dialogs(dialogService), onPlaybackRebuilt(std::move(onRebuilt))
{
}

// Only asks the job to exit and does not wait for it. The completion holds a weak reference, so it
// does not call finish() on a destroyed command.
AutomaticEffectCommand::~AutomaticEffectCommand()
{
    if (currentJob != nullptr)
        currentJob->signalJobShouldExit();
}

juce::Array<AutomaticEffectJobParameters::TrackInfo>
AutomaticEffectCommand::createTrackInfos(engine::Edit& edit, const juce::File& podcastFolder)
{
    juce::Array<AutomaticEffectJobParameters::TrackInfo> infos;
    const auto tracks = engine::getAudioTracks(edit);
    for (int index = 0; index < tracks.size(); ++index)
    {
        auto* track = tracks[index];
        // Skipped tracks still count in `index`, so a track's role depends on its place in the
        // edit. If the second track is empty, the fourth is still normalised and mono (index 3)
        // and the fifth is still stereo (index 4).
        if (track->getClips().isEmpty())
            continue;

        // The output is named after the source of the track's first clip only, however many clips
        // follow.
        const auto source = engine::SourceFileReference::findFileFromString(
            edit, track->getClips().getFirst()->state[SOURCE_PROPERTY].toString());
        // Made at once, so a second track with a source of the same name gets a name of its own.
        const auto output = getNonexistentChildFile(podcastFolder, source.getFileNameWithoutExtension() + ".wav");
        output.create();

        AutomaticEffectJobParameters::TrackInfo info;
        info.track = track;
        info.stereo = index >= NUMBER_OF_MICROPHONE_TRACKS;
        info.normalize = index < NUMBER_OF_MICROPHONE_TRACKS;
        info.file = output.getFullPathName();
        infos.add(info);
    }
    return infos;
}

void AutomaticEffectCommand::run(const juce::File& podcastFolder)
{
    // A second run would save the states that the first has already cleared, and the user's own
    // settings would be lost.
    if (currentJob != nullptr)
        return;

    AutomaticEffectJobParameters parameters;
    parameters.edit = &edit;
    parameters.tracks = createTrackInfos(edit, podcastFolder);

    // The states must be read before they are cleared; this copy is the only one that finish() can
    // restore from.
    const auto savedStates = EditHelper::getStatusForAllTracks(edit);
    EditHelper::clearStatusForAllTracks(edit);

    currentJob = EditHelper::createAutomaticEffectJob(parameters, {}, {});
    // The completion arrives later, when `parameters` no longer exists, so the callback carries
    // its own copies of the tracks and the saved states.
    juce::WeakReference<AutomaticEffectCommand> weakThis(this);
    ProgressDialog::runJob(
        edit.engine.getBackgroundJobManager(), currentJob, juce::translate("Processing..."), true, 0,
        [weakThis, tracks = parameters.tracks, savedStates](const juce::Result& result)
        {
            if (weakThis != nullptr)
                weakThis->finish(result, tracks, savedStates);
        },
        nullptr);
}

void AutomaticEffectCommand::finish(const juce::Result& result,
                                    const juce::Array<AutomaticEffectJobParameters::TrackInfo>& tracks,
                                    const juce::Array<EditHelper::TrackStatus>& savedStates)
{
    // A cancel also arrives as a failed result, so it takes the same path as an error: the files
    // made by createTrackInfos() are deleted and the clips are not touched.
    if (result.wasOk())
        putOutputsOnTracks(tracks);
    else
        for (const auto& info : tracks)
            juce::File(info.file).deleteFile();

    // Cleared before the callback, so isRunning() is already false when the owner reacts to the
    // rebuilt playback.
    currentJob.reset();
    if (onPlaybackRebuilt)
        onPlaybackRebuilt();
    EditHelper::setStatusForAllTracks(edit, savedStates);

    // Only its message tells a cancel from a real failure, and the user needs no warning about
    // their own cancel.
    if (result.failed() && result.getErrorMessage() != ProgressableJob::canceledResult.getErrorMessage())
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, "Failed: " + result.getErrorMessage());
}

void AutomaticEffectCommand::putOutputsOnTracks(const juce::Array<AutomaticEffectJobParameters::TrackInfo>& tracks)
{
    for (const auto& info : tracks)
    {
        const juce::File output(info.file);
        // A track that left the edit meanwhile, or an unreadable output, keeps its clips; the file goes.
        if (!EditHelper::insertAudioFileToTrack(edit, selectionManager, info.track.get(), output, 0.0, true))
            output.deleteFile();
    }

    // Goes over all audio tracks, including those that got no new file. A track may have no volume
    // plug-in, and a fader already at the default is not written again.
    for (auto* track : engine::getAudioTracks(edit))
        if (auto* volume = track->getVolumePlugin();
            volume != nullptr && volume->getSliderPos() != engine::VolumeAndPanPlugin::defaultSliderPosition)
            volume->setSliderPos(engine::VolumeAndPanPlugin::defaultSliderPosition);
}

} // namespace Orvantis

/*
 * Runs one mute or play operation at a time, from choosing the clips to swapping their sources.
 * Starting a run creates the output files, then hands matching targets to a worker whose callbacks
 * drive the dialog and the completion step. Targets and the remembered clips share their indices,
 * which is how each result finds its clip. The worker pointer doubles as the running flag and is
 * cleared by a posted call, so a new run is refused until that call has been handled.
 */
#include "UI/Edit/RegionMuteCommand.h"

#include "Core/FileUtilities.h"
#include "Edit/EditHelper.h"

namespace Orvantis
{

namespace
{
constexpr int ABORT_WAIT_MS = 10000;
}

RegionMuteCommand::RegionMuteCommand(engine::Edit& editToUse, engine::SelectionManager& selection,
                                     DialogService& dialogService, juce::ChangeListener& listener)
    : edit(editToUse), selectionManager(selection), dialogs(dialogService), statusListener(listener)
{
}

// The callbacks are cleared first, so a worker ending during the wait cannot call complete() on an
// object being destroyed. The files are deleted after the wait, when the worker should have
// stopped writing them.
RegionMuteCommand::~RegionMuteCommand()
{
    if (regionMuteWorker == nullptr)
        return;

    // The edit goes with this object: an unfinished run ends as a cancelled one.
    regionMuteWorker->onFinished = nullptr;
    regionMuteWorker->onProgress = nullptr;
    regionMuteWorker->removeChangeListener(&statusListener);
    regionMuteWorker->abort();
    regionMuteWorker->waitForFinish(ABORT_WAIT_MS);
    deleteDestinations();
    if (dialog != nullptr)
        dialog->exitModalState(0);
}

juce::Array<engine::AudioClipBase*> RegionMuteCommand::chooseClips(bool play) const
{
    if (!play)
        return EditHelper::getEditTargetClips(edit, selectionManager);

    auto clips = EditHelper::getSelectedAudioClips(edit, selectionManager);
    if (clips.isEmpty())
        clips = EditHelper::getAudiotClipsOfSelectedTracks(edit, selectionManager);
    if (clips.isEmpty())
        clips = EditHelper::getAllAudioClips(edit, {});
    return clips;
}

void RegionMuteCommand::peformMuteOrPlayRegion(bool play)
{
    if (isRunning())
        return;

    regionMuteWorker = RegionMuteWorker::create();
    dialog = std::make_shared<ProgressDialog>(
        juce::translate("Processing..."),
        [this]
        {
            if (regionMuteWorker != nullptr)
                regionMuteWorker->abort();
        },
        true);

    // This must precede start(): it fills newSources, which complete() reads.
    const auto parameters = prepareTargets(play);

    // The worker and the dialog go together, so the worker's callbacks always find the dialog.
    auto* progress = dialog->content;
    regionMuteWorker->onProgress = [progress](double fraction) { progress->updateProgress(fraction); };
    regionMuteWorker->onFinished = [this] { complete(); };
    regionMuteWorker->setParameters(parameters);
    regionMuteWorker->addChangeListener(&statusListener);
    regionMuteWorker->start();

    dialog->enterModalState(true, nullptr, false);
}

RegionMuteWorker::Parameters RegionMuteCommand::prepareTargets(bool play)
{
    const auto range = EditHelper::getSelectedRange(edit);
    RegionMuteWorker::Parameters parameters;
    parameters.playRegion = play;
    newSources.clear();

    for (auto* clip : chooseClips(play))
    {
        const auto source = clip->getAudioFile().getFile();
        const auto destination =
            getNonexistentChildFile(source.getParentDirectory(), source.getFileNameWithoutExtension() + ".wav");
        // Creating the file at once occupies its name, so a second clip with the same source gets
        // a different one. A clip whose file cannot be created enters neither list, which keeps
        // the indices of both in step.
        if (destination.create().failed())
            continue;

        const auto position = clip->getPosition();
        const auto ratio = clip->getSpeedRatio();
        // Converts edit time to time in the source file. With a clip starting at 10 s, an offset
        // of 2 s and a speed ratio of 1.5, a range of 12 to 14 s becomes 6 to 9 s.
        const auto toSourceTime = [&](double time)
        { return (time - position.getStart() + position.getOffset()) * ratio; };

        parameters.targets.add({source, destination, {toSourceTime(range.start), toSourceTime(range.end)}});
        newSources.push_back({clip, destination});
    }
    return parameters;
}

void RegionMuteCommand::complete()
{
    if (regionMuteWorker->isAborted())
        deleteDestinations();
    else
        replaceSources();
    // From here the remaining files belong to the clips. With the list empty, a destructor that
    // runs before the posted release deletes none of them.
    newSources.clear();

    regionMuteWorker->removeChangeListener(&statusListener);
    dialog->exitModalState(0);
    dialog->setVisible(false);
    release();
}

void RegionMuteCommand::replaceSources()
{
    const auto results = regionMuteWorker->getResultList();
    juce::StringArray failedClips;

    // A transaction is begun on both sides of the loop, so undo takes back all replacements
    // together and nothing done before or after.
    edit.getUndoManager().beginNewTransaction();
    for (size_t i = 0; i < newSources.size(); ++i)
    {
        auto& info = newSources[i];
        // A missing result counts as a failure: with three clips and two results, index 2 is out
        // of range and that clip keeps its source.
        const auto written = (int) i < results.size() && results.getReference((int) i).wasOk();

        // A clip never plays a file whose writing failed: it keeps its source, the file goes.
        if (!written || !EditHelper::setAudioSourceFileToClip(edit, *info.clip, info.destination))
        {
            info.destination.deleteFile();
            failedClips.add(info.clip->getName());
        }
    }
    edit.getUndoManager().beginNewTransaction();

    if (!failedClips.isEmpty())
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                            juce::translate("These clips could not be processed and keep their audio:") + "\n" +
                                failedClips.joinIntoString("\n"));
}

void RegionMuteCommand::deleteDestinations() const
{
    for (auto& info : newSources)
        if (info.destination.existsAsFile())
            info.destination.deleteFile();
}

void RegionMuteCommand::release()
{
    // The worker is inside its own callback now; it goes once that has returned.
    std::weak_ptr<bool> weakAlive = alive;
    juce::MessageManager::callAsync(
        [this, weakAlive]
        {
            if (weakAlive.expired())
                return;
            regionMuteWorker = nullptr;
            dialog.reset();
        });
}

} // namespace Orvantis

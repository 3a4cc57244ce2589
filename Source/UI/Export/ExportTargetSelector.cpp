/*
 * Settles where an export goes, branching on its type and passing the option with a target URL to
 * the callback once the checks have passed. Most exports go through a file chooser; a poly file
 * for playback on the device instead runs a pool job that hands over the card. Answers arrive
 * later, so callbacks that use this object first test a weak token on `alive`. Backing out or
 * failing a check ends the request without the callback.
 */
#include "UI/Export/ExportTargetSelector.h"
#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "Export/ExportSizeAndPaths.h"
#include "MIDI/MarluneManager.h"
#include "UI/Export/ExportEditFigures.h"

namespace Orvantis
{

namespace
{
constexpr int poolRemovalTimeoutMs = 10000;
constexpr int maximumFragments = 99;

juce::String listPaths(const juce::Array<juce::File>& files)
{
    juce::String lines;
    for (const auto& file : files)
        lines << "  " << file.getFullPathName() << "\n";
    return lines;
}

juce::String getStereoMixExtension(ExportOption::StereoMixFormat format)
{
    switch (format)
    {
        case ExportOption::wav:
            return ".wav";
        case ExportOption::mp3:
            return ".mp3";
        default:
            return ".mp4";
    }
}

bool isExistingPicture(const juce::URL& picture)
{
    return picture.isLocalFile() && picture.getLocalFile().existsAsFile();
}
} // namespace

ExportTargetSelector::ExportTargetSelector(engine::Edit& editToExport, const ExportDialogServices& dialogServices,
                                           juce::Component& dialogComponent, std::function<void()> showPolyPane)
    : edit(editToExport), services(dialogServices), dialog(dialogComponent), showPolyFilePane(std::move(showPolyPane)),
      bytesPerFragment(polyFileBytesPerFragment)
{
}

ExportTargetSelector::~ExportTargetSelector() = default;

void ExportTargetSelector::select(const ExportOption& option, Callback callback)
{
    switch (option.exportType)
    {
        case ExportOption::stereoMix:
            return selectStereoMix(option, std::move(callback));
        case ExportOption::polyFile:
            return selectPolyFile(option, std::move(callback));
        case ExportOption::wavFiles:
            return selectWavFiles(option, std::move(callback));
    }
}

juce::String ExportTargetSelector::getExportBaseName() const
{
    // Our engine keeps no project items, so the project document names the export.
    const auto projectFile = edit.editFileRetriever ? edit.editFileRetriever() : juce::File();
    // A project file "Episode 12.xml" gives "Episode 12"; without a project file the edit's own
    // name serves. The callers append the extension.
    return projectFile == juce::File() ? edit.getName() : projectFile.getFileNameWithoutExtension();
}

void ExportTargetSelector::warn(const juce::String& text) const
{
    services.dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate(text), &dialog);
}

FileChooserRequest ExportTargetSelector::makeRequest(FileChooserRequest::Mode mode, const juce::String& title,
                                                     const juce::String& fileName, const juce::String& extension) const
{
    FileChooserRequest request;
    request.mode = mode;
    request.title = juce::translate(title);
    request.initialFileOrDirectory =
        fileName.isEmpty() ? services.workingFolder : services.workingFolder.getChildFile(fileName);
    request.patterns = extension.isEmpty() ? juce::String() : "*" + extension;
    request.parent = &dialog;
    request.warnAboutOverwriting = true;
    return request;
}

void ExportTargetSelector::choose(const FileChooserRequest& request, std::function<void(const juce::URL&)> onChosen)
{
    services.dialogs.chooseFiles(request,
                                 [token = std::weak_ptr<bool>(alive), onChosen](const juce::Array<juce::URL>& chosen)
                                 {
                                     // An empty array or an empty first URL counts as backing out
                                     // and ends the request silently. The token goes first because
                                     // `onChosen` may hold a plain `this`.
                                     if (!token.expired() && !chosen.isEmpty() && !chosen.getFirst().isEmpty())
                                         onChosen(chosen.getFirst());
                                 });
}

void ExportTargetSelector::selectStereoMix(const ExportOption& option, Callback callback)
{
    if (option.stereoMixFormat == ExportOption::mp4 && !isExistingPicture(option.pictureUrl))
        return warn("Image file is not found.");

    const auto extension = getStereoMixExtension(option.stereoMixFormat);
    choose(makeRequest(FileChooserRequest::Mode::saveFile, "Export Stereo Mix", getExportBaseName() + extension,
                       extension),
           [this, option, callback](const juce::URL& target)
           {
               // A URL that is not a local file skips these tests. For a file that does not exist
               // yet, JUCE's hasWriteAccess() tests the parent folder, so a new name in a writable
               // folder passes.
               if (target.isLocalFile())
               {
                   const auto file = target.getLocalFile();
                   if (file.isDirectory())
                       return warn("Target path is not a file.");
                   if (!file.hasWriteAccess())
                       return warn("Cannot write to the file.");
               }
               callback(option, target);
           });
}

void ExportTargetSelector::selectPolyFile(const ExportOption& option, Callback callback)
{
    if (option.playbackOnDevice)
        return selectPolyFileOnDevice(option, std::move(callback));

    const auto name = getExportBaseName() + ".wav";
    // The estimate picks the chooser: for one fragment the user names a file, for any other count
    // a folder, in which the base name is used.
    const auto count = getPolyFileFragmentCount(calculateEstimatedFileSize(edit, option), bytesPerFragment);
    if (count == 1)
    {
        choose(makeRequest(FileChooserRequest::Mode::saveFile, "Export PolyFile", name, ".wav"),
               [option, callback](const juce::URL& target) { callback(option, target); });
        return;
    }

    choose(makeRequest(FileChooserRequest::Mode::chooseFolder, "Export PolyFile", {}, {}),
           [this, option, callback, name](const juce::URL& folder)
           { confirmFragments(option, folder.getChildURL(name), callback); });
}

void ExportTargetSelector::confirmFragments(const ExportOption& option, const juce::URL& target, Callback callback)
{
    // Only regular files are stale fragments: a folder of that name is neither listed nor deleted.
    juce::Array<juce::File> existing;
    // Names up to the maximum are probed, not just the count expected now, so that leftovers of a
    // longer export are found: if this one needs 2 fragments and 5 lie there, all 5 are listed.
    for (const auto& fragment : getPolyFileFragmentPaths(target, maximumFragments))
        if (fragment.getLocalFile().existsAsFile())
            existing.add(fragment.getLocalFile());

    if (existing.isEmpty())
        return callback(option, target);

    services.dialogs.askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {},
        juce::translate("Are you sure you want to overwrite or delete these files?") + "\n" + listPaths(existing),
        [token = std::weak_ptr<bool>(alive), option, target, callback, existing](bool ok)
        {
            if (!ok || token.expired())
                return;
            // A file may have gone while the question stood open, so each is tested again.
            // Deletion precedes the callback, which may start writing files of the same names.
            for (const auto& file : existing)
                if (file.existsAsFile())
                    file.deleteFile();
            callback(option, target);
        },
        {}, {}, &dialog);
}

void ExportTargetSelector::selectPolyFileOnDevice(const ExportOption& option, Callback callback)
{
    // A handover still pending ends a second request here, so `marluneThread` holds one job at a
    // time.
    if (marluneThread != nullptr || !checkMarluneStorageAccess(services.device, true, services.dialogs))
        return;

    const auto model = services.getConnectedModel();
    // Checked before the job is made, so a wrong model causes no handover that would have to be
    // undone. Without a device the index is -1, which fits neither format.
    if (option.polyFileFormat == ExportOption::fourInputModel && model != 0)
    {
        warn("Marlune 4 is not connected.");
        return showPolyFilePane();
    }
    if (option.polyFileFormat == ExportOption::twoInputModel && model != 1)
    {
        warn("Marlune 2 is not connected.");
        return showPolyFilePane();
    }

    auto job = std::make_shared<MarluneThread>(*services.device);
    auto& jobs = edit.engine.getBackgroundJobManager();
    // The callback shares ownership of the job that stores it, so the job survives if this object
    // goes during the handover. `jobs` and `device` are captured separately for that case.
    job->onComplete = [job, &jobs, device = services.device, token = std::weak_ptr<bool>(alive), this, option,
                       callback](const juce::Result& result)
    {
        // Posted rather than run in place: removeJob() waits for a running job to end, which a job
        // cannot do from within its own run.
        juce::MessageManager::callAsync(
            [job, &jobs, device, token, this, option, callback, result]
            {
                // The job has reported; once it has left the pool it may go.
                jobs.pool.removeJob(job.get(), false, poolRemovalTimeoutMs);
                // Breaks the cycle of a job that owns itself through its callback; otherwise it
                // would never be freed.
                job->onComplete = nullptr;
                // With this object gone no export will follow, so a card that was handed over goes
                // back.
                if (!token.expired())
                    onCardHandedOver(job, result, option, callback);
                else if (result.wasOk())
                    MarluneThread::giveCardBackLater(jobs, *device);
            });
    };
    marluneThread = job;
    jobs.addJob(job.get(), false);
}

void ExportTargetSelector::onCardHandedOver(const std::shared_ptr<MarluneThread>& job, const juce::Result& result,
                                            const ExportOption& option, Callback callback)
{
    // Released before the result is looked at, so that the user can try again after a failure.
    if (marluneThread == job)
        marluneThread.reset();

    if (result.failed())
        return warn("Cannot write to the file.");

    // With the base name "Episode 12" this is PODCAST/Episode 12.wav below the storage root; no
    // overwrite question is asked on this path.
    const auto target =
        services.device->getStorageRootUrl().getChildURL("PODCAST").getChildURL(getExportBaseName() + ".wav");
    callback(option, target);
}

void ExportTargetSelector::selectWavFiles(const ExportOption& option, Callback callback)
{
    if (EditHelper::getTracksForWavFilesExport(edit).isEmpty())
        return warn("There's no tracks to export.");

    choose(makeRequest(FileChooserRequest::Mode::chooseFolder, "Export Wav Files", {}, {}),
           [this, option, callback](const juce::URL& folder) { confirmWavFiles(option, folder, callback); });
}

void ExportTargetSelector::confirmWavFiles(const ExportOption& option, const juce::URL& folder, Callback callback)
{
    // A file lands in at most one list. A single unwritable path refuses the whole export: with 3
    // tracks and 1 blocked file, only that file is named and no overwrite question follows.
    juce::Array<juce::File> unwritable, existing;
    for (const auto& target : getWavFilesExportPaths(edit, folder))
    {
        const auto file = target.getLocalFile();
        if (!file.hasWriteAccess())
            unwritable.add(file);
        else if (file.exists())
            existing.add(file);
    }

    if (!unwritable.isEmpty())
        return services.dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                                            juce::translate("Cannot write to the path:") + "\n" + listPaths(unwritable),
                                            &dialog);

    if (existing.isEmpty())
        return callback(option, folder);

    services.dialogs.askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {},
        juce::translate("Are you sure you want to overwrite these files?") + "\n" + listPaths(existing),
        [token = std::weak_ptr<bool>(alive), option, folder, callback](bool ok)
        {
            // Unlike with fragments nothing is deleted here; OK just passes the folder on.
            if (ok && !token.expired())
                callback(option, folder);
        },
        juce::translate("OK"), juce::translate("Cancel"), &dialog);
}

} // namespace Orvantis

/*
 * Turns a drop into a plan and writes files only after the plan is settled. drop has makePlan sort
 * the paths and check the names, warns about refused files, asks when names are taken, and then
 * hands the plan to carryOut. That either copies the files at once or starts a conversion that
 * reports back through a callback. Both ways lead to onFilesAdded, so the owner can update its
 * view.
 */
#include "UI/Edit/FileDropHandler.h"

#include "Core/FileUtilities.h"
#include "Pads/CopyFilesToSoundPadDirectoryThread.h"
#include "UI/Edit/AudioFileCheck.h"

namespace Orvantis
{

// Holds all that carryOut needs by value, so it can wait inside the dialog's callback. A default
// destinationFolder tells drop that no project is open.
struct FileDropHandler::Plan
{
    bool intoPodcast = false;
    juce::File destinationFolder;
    juce::Array<juce::File> audioFiles;
    juce::StringArray refused;    // "name: reason"
    juce::StringArray takenNames; // "name -> free name"
};

FileDropHandler::FileDropHandler(ProjectManager& manager, juce::AudioFormatManager& audioFormats,
                                 DialogService& dialogService)
    : projectManager(manager), formats(audioFormats), dialogs(dialogService)
{
}

FileDropHandler::Plan FileDropHandler::makePlan(const juce::File& targetFolder, const juce::StringArray& paths) const
{
    Plan plan;
    auto project = projectManager.getCurrentProject();

    if (project == nullptr)
        return plan;

    // Only the last part of the target's path decides; the destination is built from the open
    // project, not from the target.
    plan.intoPodcast = targetFolder.getFileName() == Project::PODCAST_FOLDER;
    plan.destinationFolder = plan.intoPodcast ? project->getProjectDirectory().getChildFile(Project::PODCAST_FOLDER)
                                              : project->getSoundPadDirectory();

    for (const auto& path : paths)
    {
        juce::File file(path);
        juce::String error;

        // A path that is not a file never reaches the reader check, so error stays empty and the
        // reason becomes "File not found."
        if (!file.existsAsFile() || openCheckedAudioReader(formats, file, error) == nullptr)
        {
            plan.refused.add(file.getFileName() + ": " +
                             (error.isNotEmpty() ? error : juce::translate("File not found.")));
            continue;
        }

        plan.audioFiles.add(file);

        // The conversion writes WAV files, so that is the name that may be taken there.
        auto name = plan.intoPodcast ? file.getFileName() : file.getFileNameWithoutExtension() + ".wav";
        // Dropping intro.mp3 for conversion asks for intro.wav; if intro(2).wav comes back, the
        // list gets "intro.wav -> intro(2).wav".
        auto freeFile = getNonexistentChildFile(plan.destinationFolder, name);

        if (freeFile.getFileName() != name)
            plan.takenNames.add(name + " -> " + freeFile.getFileName());
    }

    return plan;
}

void FileDropHandler::drop(const juce::File& targetFolder, const juce::StringArray& paths)
{
    auto plan = makePlan(targetFolder, paths);

    if (plan.destinationFolder == juce::File())
        return;

    if (!plan.refused.isEmpty())
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                            juce::translate("These files are not audio files that can be used and were not added:") +
                                "\n" + plan.refused.joinIntoString("\n"));

    if (plan.audioFiles.isEmpty())
        return;

    if (plan.takenNames.isEmpty())
    {
        carryOut(plan);
        return;
    }

    // The answer may come after drop has returned, so the callback holds its own copy of the plan
    // and a weak reference to the handler. Declining gives up the whole plan, including the files
    // whose names are free.
    dialogs.askOkCancel(
        juce::MessageBoxIconType::QuestionIcon, {},
        juce::translate("Files with these names already exist. Copy the dropped files under new names?") + "\n" +
            plan.takenNames.joinIntoString("\n"),
        [self = juce::WeakReference<FileDropHandler>(this), plan](bool confirmed)
        {
            if (confirmed && self != nullptr)
                self->carryOut(plan);
        });
}

void FileDropHandler::carryOut(const Plan& plan)
{
    if (plan.intoPodcast)
    {
        copyIntoPodcast(plan.audioFiles, plan.destinationFolder);
        return;
    }

    // The handler may be gone by the time the conversion ends.
    copyFilesToSoundPadDirectoryWithProgress(
        plan.audioFiles, false,
        [self = juce::WeakReference<FileDropHandler>(this)](const juce::Result& result, const juce::Array<juce::File>&)
        {
            if (self == nullptr)
                return;

            // Cancelling is not reported as an error. onFilesAdded below runs after success,
            // failure and cancelling alike.
            if (result.failed() && result != ProgressableJob::canceledResult)
                self->dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());

            if (self->onFilesAdded != nullptr)
                self->onFilesAdded();
        });
}

void FileDropHandler::copyIntoPodcast(const juce::Array<juce::File>& files, const juce::File& podcastFolder)
{
    // This also succeeds when the folder already exists, so no check is needed before it.
    podcastFolder.createDirectory();

    // A copy that fails is left out without a message; the tree shows what arrived.
    for (const auto& file : files)
        file.copyFileTo(getNonexistentChildFile(podcastFolder, file.getFullPathName()));

    if (onFilesAdded != nullptr)
        onFilesAdded();
}

} // namespace Orvantis

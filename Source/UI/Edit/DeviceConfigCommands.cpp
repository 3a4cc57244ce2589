/*
 * Starts the backup and the restore of the device's configuration as background jobs. Both check
 * the storage first and meet in run(), which shows the progress dialog and reports a failure; the
 * restore passes through the folder chooser and loadFrom() in between. currentJob is the shared
 * busy mark, and `alive` lets late callbacks notice that the object has gone.
 */
#include "UI/Edit/DeviceConfigCommands.h"

#include "Core/ProgressDialog.h"
#include "Core/ProjectManager.h"
#include "Core/Project_.h"
#include "Core/Utilities.h"
#include "Pads/LoadConfigThread.h"
#include "Pads/SaveConfigThread.h"

namespace Orvantis
{

DeviceConfigCommands::DeviceConfigCommands(MarluneManager& deviceManager, ProjectManager& projectManager,
                                           engine::BackgroundJobManager& jobManager, DialogService& dialogService)
    : device(deviceManager), projects(projectManager), jobs(jobManager), dialogs(dialogService)
{
}

// Destroying `alive` expires the weak pointers in pending callbacks, which then return before
// using `this`.
DeviceConfigCommands::~DeviceConfigCommands() = default;

// Looks only at the two names, not at their contents, so passing it does not prove that a backup
// is complete.
bool DeviceConfigCommands::isConfigFolder(const juce::File& folder)
{
    return folder.getChildFile("marlune.sys").existsAsFile() && folder.getChildFile("SOUNDPAD").exists();
}

juce::File DeviceConfigCommands::getMarluneFolder() const
{
    auto project = projects.getCurrentProject();
    return project != nullptr ? project->getMarluneSettingDirectory() : juce::File();
}

void DeviceConfigCommands::saveConfig()
{
    // The busy test comes first, so while a job runs the storage is not checked and no message
    // appears.
    if (currentJob != nullptr || !checkMarluneStorageAccess(device, true, dialogs))
        return;

    run(std::make_shared<SaveConfigThread>(), "Saving Config.");
}

void DeviceConfigCommands::loadConfig()
{
    // The restore writes the card: a locked card is refused now, not after the folder was chosen.
    if (currentJob != nullptr || !checkMarluneStorageAccess(device, true, dialogs))
        return;

    FileChooserRequest request;
    request.mode = FileChooserRequest::Mode::chooseFolder;
    request.title = juce::translate("Choose Location");
    request.initialFileOrDirectory = getMarluneFolder();

    std::weak_ptr<bool> weakAlive = alive;
    dialogs.chooseFiles(request,
                        [this, weakAlive](const juce::Array<juce::URL>& chosen)
                        {
                            // The expiry test must come first, because `this` may dangle
                            // otherwise. An empty choice ends the restore quietly.
                            if (weakAlive.expired() || chosen.isEmpty())
                                return;
                            loadFrom(chosen.getFirst().getLocalFile());
                        });
}

void DeviceConfigCommands::loadFrom(const juce::File& folder)
{
    if (!isConfigFolder(folder))
    {
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate("Invalid Config Files"));
        return;
    }

    // Tested again because another job may have started while the chooser was open.
    if (currentJob == nullptr)
        run(std::make_shared<LoadConfigThread>(folder), "Load Config.");
}

void DeviceConfigCommands::run(std::shared_ptr<ProgressableJob> job, const char* untranslatedTitle)
{
    // Set before the dialog starts, so the busy mark already stands when the completion clears it.
    currentJob = std::move(job);

    std::weak_ptr<bool> weakAlive = alive;
    ProgressDialog::runJob(
        jobs, currentJob, juce::translate(untranslatedTitle), false, COMPLETION_DELAY_MS,
        [this, weakAlive](const juce::Result& result)
        {
            if (weakAlive.expired())
                return;

            // Cleared before the warning is shown, so the commands are free again by then. A
            // failure without a message ends silently.
            currentJob.reset();

            if (result.failed() && result.getErrorMessage().isNotEmpty())
                dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());
        },
        nullptr);
}

} // namespace Orvantis

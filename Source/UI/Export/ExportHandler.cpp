#include "UI/Export/ExportHandler.h"
#include "Export/ExportJobFactory.h"
#include "Export/SyncStatus.h"
#include "UI/Export/ExportProgressDialog.h"
#include "UI/Export/MarluneThread.h"

namespace Orvantis
{

namespace
{
constexpr int poolRemovalTimeoutMs = 10000;

bool isOnDeviceCard(const ExportOption& option)
{
    return option.exportType == ExportOption::polyFile && option.playbackOnDevice;
}

void clearSoloAndMute(engine::Edit& edit)
{
    for (auto* track : engine::getAudioTracks(edit))
    {
        track->setMute(false);
        track->setSolo(false);
    }
}
} // namespace

ExportHandler::ExportHandler(engine::Edit& editToExport, DialogService& dialogService, MarluneManager* marlune,
                             AfterExport whenDone)
    : edit(editToExport), dialogs(dialogService), device(marlune), afterExport(std::move(whenDone))
{
}

// An export still running goes on behind its dialog, which holds the job; nothing reports it.
ExportHandler::~ExportHandler() = default;

ExportProgressDialog* ExportHandler::getProgressDialog() const
{
    return progressDialog.getComponent();
}

void ExportHandler::giveCardBackIfOnCard(const ExportOption& option)
{
    if (device != nullptr && isOnDeviceCard(option))
        MarluneThread::giveCardBackLater(edit.engine.getBackgroundJobManager(), *device);
}

void ExportHandler::operator()(const ExportOption& option, const juce::URL& target)
{
    if (isExportRunning())
    {
        // Only one export at a time; the card that was handed over for this one goes back.
        giveCardBackIfOnCard(option);
        return;
    }

    // A stereo mix starts rendering as its job is made, taking the tracks as they are then: every
    // track must sound in it, so solo and mute go before the job is made.
    edit.suspendUndoRecording();
    const auto savedStates = EditHelper::getSoloMuteStatusForAllTracks(edit);
    clearSoloAndMute(edit);

    auto job = createExportJob(&edit, target, option, device);
    if (job == nullptr)
    {
        EditHelper::setSoloMuteStatusForAllTracks(edit, savedStates);
        edit.resumeUndoRecording();
        // No job will give back a card that was handed over for this export.
        if (device != nullptr && option.playbackOnDevice)
            MarluneThread::giveCardBackLater(edit.engine.getBackgroundJobManager(), *device);
        dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate("Failed"));
        return;
    }

    exportJob = job;
    runningOption = option;

    if (job->getStatus() == exportFailed)
        return complete(savedStates);

    auto& jobs = edit.engine.getBackgroundJobManager();
    jobs.addJob(job.get(), false);
    auto* dialog = new ExportProgressDialog(juce::translate("Exporting..."), job.get(), jobs.pool,
                                            // The dialog keeps the job alive, even past this handler.
                                            [this, token = std::weak_ptr<bool>(alive), savedStates, job, &jobs]
                                            {
                                                if (!token.expired())
                                                    complete(savedStates);
                                                else
                                                    jobs.pool.removeJob(job.get(), false, poolRemovalTimeoutMs);
                                            });
    progressDialog = dialog;
    juce::MessageManager::callAsync(
        [safeDialog = juce::Component::SafePointer<ExportProgressDialog>(dialog)]
        {
            if (safeDialog != nullptr)
                safeDialog->enterModalState(true, nullptr, false);
        });
}

void ExportHandler::complete(const juce::Array<EditHelper::TrackSoloMuteStatus>& savedStates)
{
    EditHelper::setSoloMuteStatusForAllTracks(edit, savedStates);
    auto& jobs = edit.engine.getBackgroundJobManager();
    jobs.pool.removeJob(exportJob.get(), false, poolRemovalTimeoutMs);

    juce::MessageManager::callAsync(
        [token = std::weak_ptr<bool>(alive), this]
        {
            if (token.expired())
                return;
            edit.resumeUndoRecording();
            if (afterExport)
                afterExport();
        });

    auto status = exportJob->getStatus();
    const auto errorMessage = exportJob->getErrorMessage();
    if (!exportJob->isFinished() && status == exportRendering)
    {
        // The pool dropped the job before it started: nothing ran, so its clean-up did not either.
        status = exportCancelled;
        giveCardBackIfOnCard(runningOption);
    }
    exportJob.reset();

    bool isWarning = false;
    const auto message = getOutcomeMessage(status, errorMessage, isWarning);
    if (message.isNotEmpty())
        dialogs.showMessage(isWarning ? juce::MessageBoxIconType::WarningIcon : juce::MessageBoxIconType::InfoIcon, {},
                            message);
}

juce::String ExportHandler::getOutcomeMessage(int status, const juce::String& errorMessage, bool& isWarning)
{
    isWarning = status == exportFailed;
    switch (status)
    {
        case exportDone:
            return juce::translate("Complete");
        case exportCancelled:
            return {};
        case exportFailed:
            return juce::translate("Failed") + "\n\n" + errorMessage;
        default:
            return juce::translate("Failed");
    }
}

} // namespace Orvantis

/*
 * Follows a running export job from the message thread by polling it, and closes once the job has
 * ended. The end takes one path: poll() stops the timer, leaves the modal state and posts the
 * deletion, and the destructor then calls `onFinished`. Cancelling only signals the job, so a
 * cancelled export goes through that same path.
 */
#include "UI/Export/ExportProgressDialog.h"
#include "Export/SyncStatus.h"

namespace Orvantis
{

namespace
{
constexpr int pollIntervalMs = 100;
}

ExportProgressDialog::ExportProgressDialog(const juce::String& title, IExportJobBase* exportJob,
                                           juce::ThreadPool& jobPool, std::function<void()> whenFinished)
    : OrvantisDialogWindow(title, true, true, false), job(exportJob), pool(jobPool), onFinished(std::move(whenFinished))
{
    auto owned = std::make_unique<ExportProgressDialogContent>();
    content = owned.get();
    content->onCancel = [this] { closeButtonPressed(); };
    getClippingComponent().setContent(std::move(owned));

    timer.callback = [this] { poll(); };
    timer.startTimer(pollIntervalMs);

    setAlwaysOnTop(true);
    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow())
        setCentrePosition(active->getScreenBounds().getCentre());
    else
        centreWithSize(getWidth(), getHeight());
    setResizable(false, false);
}

ExportProgressDialog::~ExportProgressDialog()
{
    // An exception leaving a destructor ends the program, so a std::exception from the callback is
    // swallowed here.
    try
    {
        if (onFinished)
            onFinished();
    }
    catch (const std::exception&)
    {
    }
    timer.stopTimer();
}

bool ExportProgressDialog::hasJobEnded(IExportJobBase& exportJob, juce::ThreadPool& jobPool)
{
    if (exportJob.isFinished())
        return true;
    // A job still queued has the rendering status too; only its absence from the pool shows that
    // it will not start.
    return exportJob.getStatus() == exportRendering && !jobPool.contains(&exportJob);
}

void ExportProgressDialog::poll()
{
    if (hasJobEnded(*job, pool))
    {
        // Stopped first, so that no further tick can post a second deletion.
        timer.stopTimer();
        exitModalState(0);
        // Not from inside the timer's own callback.
        juce::MessageManager::callAsync([safeThis = juce::Component::SafePointer<ExportProgressDialog>(this)]
                                        { delete safeThis.getComponent(); });
        return;
    }
    content->setProgress((double) job->getCurrentTaskProgress());
}

void ExportProgressDialog::closeButtonPressed()
{
    job->signalJobShouldExit();
    content->cancelButton.setEnabled(false);
}

bool ExportProgressDialog::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

} // namespace Orvantis

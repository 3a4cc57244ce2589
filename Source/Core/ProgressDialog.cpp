#include "Core/ProgressDialog.h"
#include "UI/Common/DialogService.h"

#include <atomic>

namespace Orvantis
{

namespace
{
constexpr int dialogTitleBarHeight = 50;
constexpr int poolRemovalTimeoutMs = 10000;

juce::Colour dialogBackground()
{
    return juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
}

void closeAfterJob(ProgressDialog& dialog, engine::BackgroundJobManager& jobs,
                   const std::weak_ptr<ProgressableJob>& weakJob, const juce::Result& result,
                   const std::function<void(const juce::Result&)>& onFinished, DialogService* failureDialogs)
{
    auto job = weakJob.lock();

    if (job != nullptr)
        jobs.pool.removeJob(job.get(), false, poolRemovalTimeoutMs);

    dialog.exitModalState(0);
    dialog.setVisible(false);

    if (onFinished)
        onFinished(result);

    // Off the pool, the job's thread is done with its callbacks.
    if (job != nullptr)
    {
        job->onProgress = nullptr;
        job->onComplete = nullptr;
    }

    if (failureDialogs != nullptr && result.failed() && !ProgressableJob::isCanceled(result) &&
        result.getErrorMessage().isNotEmpty())
        failureDialogs->showMessage(juce::MessageBoxIconType::WarningIcon, {}, result.getErrorMessage());
}
} // namespace

ProgressDialog::ProgressDialog(const juce::String& title, std::function<void()> onCancelToUse, bool isCancellable)
    : FocusReturningDialogWindow(title, dialogBackground(), true, true),
      content(new ProgressDialogContent(isCancellable)), onCancel(std::move(onCancelToUse)), cancellable(isCancellable)
{
    setUsingNativeTitleBar(false);
    setTitleBarHeight(dialogTitleBarHeight);
    setContentOwned(content, true);
    content->onCancelClicked = [this] { closeButtonPressed(); };

    setAlwaysOnTop(true);
    centreAroundComponent(nullptr, getWidth(), getHeight());
    setResizable(false, false);
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::closeButtonPressed()
{
    if (!cancellable)
        return;

    exitModalState(0);

    if (onCancel)
        onCancel();
}

bool ProgressDialog::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

void ProgressDialog::runJob(engine::BackgroundJobManager& jobs, const std::shared_ptr<ProgressableJob>& job,
                            const juce::String& title, bool cancellable, int closeDelayMs,
                            std::function<void(const juce::Result&)> onFinished, DialogService* failureDialogs)
{
    jassert(job != nullptr);
    std::weak_ptr<ProgressableJob> weakJob = job;
    // The job's own completion and a cancel before it started both end the run; only the first counts.
    auto completed = std::make_shared<std::atomic<bool>>(false);

    auto onCancel = [weakJob, &jobs]
    {
        auto running = weakJob.lock();
        if (running == nullptr)
            return;

        // The pool drops a job that is asked to stop before it has started, and that job would never
        // complete: one still waiting is taken off the pool and completes as cancelled at once.
        if (jobs.pool.contains(running.get()) && !jobs.pool.isJobRunning(running.get()) &&
            jobs.pool.removeJob(running.get(), false, 0))
        {
            if (running->onComplete)
                running->onComplete(ProgressableJob::canceledResult);
            return;
        }
        running->signalJobShouldExit();
    };
    auto dialog = std::make_shared<ProgressDialog>(title, onCancel, cancellable);

    job->onProgress = [dialog](float fractionDone) { dialog->content->updateProgress(fractionDone); };
    job->onComplete =
        [dialog, &jobs, weakJob, closeDelayMs, onFinished, failureDialogs, completed](const juce::Result& result)
    {
        if (completed->exchange(true))
            return;
        juce::MessageManager::callAsync(
            [dialog, &jobs, weakJob, closeDelayMs, onFinished, failureDialogs, result]
            {
                // The delay lets the user see the finished bar; a timer keeps the window painting.
                juce::Timer::callAfterDelay(
                    closeDelayMs, [dialog, &jobs, weakJob, onFinished, failureDialogs, result]
                    { closeAfterJob(*dialog, jobs, weakJob, result, onFinished, failureDialogs); });
            });
    };

    jobs.addJob(job.get(), false);
    dialog->enterModalState(true, nullptr, false);
}

} // namespace Orvantis

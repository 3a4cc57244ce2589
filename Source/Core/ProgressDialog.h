#pragma once

#include "Core/FocusReturningDialogWindow.h"
#include "Core/ProgressDialogContent.h"
#include "Core/ProgressableJob.h"

#include "Engine/jobs/BackgroundJobManager.h"

#include <memory>

namespace Orvantis
{

class DialogService;

/** The modal window shown while a job runs on the engine's pool: a title, a progress bar and, for a
    cancellable job, "Cancel".

    The dialog does not know the job: its owner feeds progress to `content` (from any thread), enters
    the modal state with enterModalState (true) and ends it with exitModalState (0) in the job's
    completion. A cancellable dialog turns its close button, Escape and "Cancel" into one call of
    onCancel each and leaves its modal state; it stays on screen until the owner closes it. A
    dialog that cannot be cancelled ignores all three.

    runJob() does the whole owner's routine in one call, for owners that need nothing else. Closed,
    the dialog gives the keys back to where they were when it opened.
*/
class ProgressDialog : public FocusReturningDialogWindow
{
public:
    ProgressDialog(const juce::String& title, std::function<void()> onCancel, bool cancellable);
    ~ProgressDialog() override;

    /** Owned by the window's content holder. */
    ProgressDialogContent* const content;

    void closeButtonPressed() override;

    /** Adds the job to the pool behind a modal dialog and returns at once.

        Progress goes to the bar; "Cancel" (only when cancellable) asks the job to stop. The job's
        completion is posted to the message thread, where, after closeDelayMs, the job is taken off
        the pool (waiting at most 10 s), the dialog is closed, onFinished runs (the owner drops its
        current-job pointer there), the job's callbacks are cleared, which lets go of the dialog and
        of whatever they hold, and, with failureDialogs, a failure other than a cancellation is shown
        in a warning box through them (owners that show failures themselves pass nullptr). The
        owner, or onFinished, keeps the job alive until then.
    */
    static void runJob(engine::BackgroundJobManager&, const std::shared_ptr<ProgressableJob>& job,
                       const juce::String& title, bool cancellable, int closeDelayMs,
                       std::function<void(const juce::Result&)> onFinished, DialogService* failureDialogs);

private:
    bool escapeKeyPressed() override;

    std::function<void()> onCancel;
    const bool cancellable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgressDialog)
};

} // namespace Orvantis

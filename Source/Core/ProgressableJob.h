#pragma once

#include "Engine/jobs/ThreadPoolJobWithProgress.h"

#include <functional>

namespace Orvantis
{

/** Base of every long job except the exports: device and pad transfers, the poly import, the pad
    sound conversion, the clip combine, the track and pad renders and the automatic effect.

    The owner (a panel, the edit window, EditHelper) creates the job under shared ownership, sets the
    two callbacks, adds the job to the engine's BackgroundJobManager and shows a ProgressDialog.
    runJob() runs on a pool thread; it reports progress through onProgress and its outcome exactly
    once through onComplete, both on the pool thread, so owners post anything that touches the user
    interface to the message thread. A job never throws out of runJob() and is never restarted.

    getCurrentTaskProgress() and canCancel() are asked from any thread, also before runJob() starts,
    so they read plain members and never block.
*/
class ProgressableJob : public engine::ThreadPoolJobWithProgress
{
public:
    explicit ProgressableJob(const juce::String& name);
    ~ProgressableJob() override;

    /** The fraction done, 0 to 1. Called on the job's thread. */
    std::function<void(float)> onProgress;

    /** The outcome: ok, canceledResult, or a failure with a translated text. */
    std::function<void(const juce::Result&)> onComplete;

    /** What a job that stopped because it was asked to reports; owners show nothing for it. */
    static const juce::Result canceledResult;

    /** True for a result that reports a cancellation rather than a failure. */
    static bool isCanceled(const juce::Result&);

protected:
    /** Forwards to onProgress when the owner has set it. */
    void reportProgress(float fractionDone) const;

    /** Forwards to onComplete when the owner has set it; call it once, after all clean-up. */
    void reportCompletion(const juce::Result&) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgressableJob)
};

} // namespace Orvantis

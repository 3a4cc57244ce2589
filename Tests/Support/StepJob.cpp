/*
 * Sleeps through its steps on the pool's thread, publishing the fraction done after each, and
 * reports one result at the end.
 */
#include "Support/StepJob.h"

#include "Core/ScopeExit.h"

namespace halden::test
{

StepJob::StepJob(int steps, int milliseconds, bool isCancellable, juce::String failure)
    : Orvantis::ProgressableJob("StepJob"), numSteps(steps), stepMs(milliseconds), cancellable(isCancellable),
      failureText(std::move(failure))
{
}

juce::ThreadPoolJob::JobStatus StepJob::runJob()
{
    started = true;
    auto result = failureText.isEmpty() ? juce::Result::ok() : juce::Result::fail(failureText);
    // Captures `result` by reference, so a cancellation assigned later is what gets reported.
    Orvantis::ScopeExit complete{[&] { reportCompletion(result); }};

    for (int step = 1; step <= numSteps; ++step)
    {
        if (cancellable && shouldExit())
        {
            result = canceledResult;
            return jobHasFinished;
        }

        juce::Thread::sleep(stepMs);
        // The casts avoid integer division: four steps give 0.25, 0.5, 0.75 and 1.
        progress = (float) step / (float) numSteps;
        reportProgress(progress);
    }

    return jobHasFinished;
}

} // namespace halden::test

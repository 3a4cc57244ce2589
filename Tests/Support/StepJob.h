#pragma once

#include "Core/ProgressableJob.h"

#include <atomic>

namespace halden::test
{

/** A job that works through a number of short steps, reporting progress after each, the way our
    jobs do. A cancellable one stops between steps when asked; the outcome is ok or `failureText`.
*/
class StepJob : public Orvantis::ProgressableJob
{
public:
    StepJob(int numSteps, int stepMs, bool cancellable, juce::String failureText = {});

    JobStatus runJob() override;
    float getCurrentTaskProgress() override
    {
        if (!started)
            ++progressQueriesBeforeStart;

        return progress.load();
    }
    bool canCancel() const override { return cancellable; }

    std::atomic<bool> started{false};
    std::atomic<int> progressQueriesBeforeStart{0};

private:
    const int numSteps, stepMs;
    const bool cancellable;
    const juce::String failureText;
    std::atomic<float> progress{0.0f};
};

} // namespace halden::test

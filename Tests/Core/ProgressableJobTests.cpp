/*
 * Checks the scope guard and the reporting of background jobs. A job is added to a
 * BackgroundJobManager, runs on its pool and reports through onProgress and onComplete, which
 * Outcome collects under a lock. Callbacks must be attached before the job is added, and a test
 * waits for the job to leave the pool before it reads the results without locking.
 */
#include "Core/ScopeExit.h"
#include "Support/MessageLoop.h"
#include "Support/StepJob.h"

#include <Engine/engine.h>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

using namespace Orvantis;
using halden::test::StepJob;

namespace
{

TEST(ScopeExit, RunsOnceHoweverTheScopeEnds)
{
    int calls = 0;
    auto leaveEarly = [&calls](bool early)
    {
        // The guard fires on leaving the scope, whichever way. The early return adds 1 (total 1),
        // the full run adds 2 (total 3), and the exception below adds 1 (total 4).
        ScopeExit guard{[&calls] { ++calls; }};

        if (early)
            return;

        ++calls; // work done before the guard runs
    };

    leaveEarly(true);
    EXPECT_EQ(calls, 1);
    leaveEarly(false);
    EXPECT_EQ(calls, 3);

    EXPECT_THROW(
        {
            ScopeExit guard{[&calls] { ++calls; }};
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(calls, 4);
}

/** Collects what a job reports, from whichever thread it reports on. */
struct Outcome
{
    std::mutex lock;
    std::vector<float> progress;
    std::vector<juce::Result> results;
    juce::WaitableEvent completed;

    // The callbacks capture this, so the Outcome must outlive the last report of the job.
    void attach(ProgressableJob& job)
    {
        job.onProgress = [this](float value)
        {
            std::lock_guard<std::mutex> guard(lock);
            progress.push_back(value);
        };
        job.onComplete = [this](const juce::Result& result)
        {
            {
                std::lock_guard<std::mutex> guard(lock);
                results.push_back(result);
            }
            // Signalled after the lock is released, so that a woken test does not have to wait for
            // the mutex.
            completed.signal();
        };
    }
};

TEST(ProgressableJob, ReportsRisingProgressAndCompletesOnce)
{
    engine::BackgroundJobManager jobs;
    auto job = std::make_shared<StepJob>(10, 5, false);
    Outcome outcome;
    outcome.attach(*job);

    jobs.addJob(job.get(), false);
    ASSERT_TRUE(outcome.completed.wait(5000));
    // The completion signal comes from inside the running job. Waiting here until the pool has let
    // go of it ensures that no callback still writes to the vectors read below.
    EXPECT_TRUE(jobs.pool.removeJob(job.get(), false, 10000));

    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].wasOk());
    ASSERT_EQ(outcome.progress.size(), 10u);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    // Ten reports for ten steps: the first is 1/10, the last 10/10.
    EXPECT_FLOAT_EQ(outcome.progress.front(), 0.1f);
    EXPECT_FLOAT_EQ(outcome.progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(job->getCurrentTaskProgress(), 1.0f);
}

TEST(ProgressableJob, AStoppedJobReportsTheSharedCancellation)
{
    EXPECT_EQ(ProgressableJob::canceledResult.getErrorMessage(), "canceled");
    // A separately made result with the same message counts as a cancellation, so the test is on
    // the text and not on the identity of canceledResult.
    EXPECT_TRUE(ProgressableJob::isCanceled(juce::Result::fail("canceled")));
    EXPECT_FALSE(ProgressableJob::isCanceled(juce::Result::fail("There is not enough SD capacity.")));
    EXPECT_FALSE(ProgressableJob::isCanceled(juce::Result::ok()));

    engine::BackgroundJobManager jobs;
    auto job = std::make_shared<StepJob>(1000, 5, true);
    Outcome outcome;
    outcome.attach(*job);

    jobs.addJob(job.get(), false);
    // The job must have begun before it is told to exit, otherwise this would test a job that
    // never ran.
    ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return job->started.load(); }));
    job->signalJobShouldExit();
    ASSERT_TRUE(outcome.completed.wait(5000));
    jobs.pool.removeJob(job.get(), false, 10000);

    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(ProgressableJob::isCanceled(outcome.results[0]));
    EXPECT_LT(outcome.progress.size(), 1000u);
}

TEST(ProgressableJob, IsAskedForProgressBeforeItRunsAndLeavesTheManagerWhenDestroyed)
{
    engine::BackgroundJobManager jobs;
    auto job = std::make_shared<StepJob>(1, 1, true);

    jobs.addJobInternal(job.get()); // listed, not queued: it cannot have started
    // The manager asks for progress while the job is being added, so a job must be able to answer
    // before its run starts.
    EXPECT_GT(job->progressQueriesBeforeStart.load(), 0);
    EXPECT_TRUE(job->canCancel());
    EXPECT_EQ(jobs.getNumJobs(), 1);

    // The manager was given a raw pointer, so this drops the last owner. The job has to take
    // itself off the list as it is destroyed.
    job.reset();
    EXPECT_EQ(jobs.getNumJobs(), 0);
}

TEST(ProgressableJob, RunsWithoutCallbacks)
{
    engine::BackgroundJobManager jobs;
    auto job = std::make_shared<StepJob>(3, 1, false);

    // Neither onProgress nor onComplete is set, so the job has to reach its end and its final
    // progress without them.
    jobs.addJob(job.get(), false);
    EXPECT_TRUE(jobs.pool.waitForJobToFinish(job.get(), 5000));
    EXPECT_FLOAT_EQ(job->getCurrentTaskProgress(), 1.0f);
}

} // namespace

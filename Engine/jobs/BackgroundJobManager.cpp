/*
 * Keeps a list of jobs beside the thread pool that runs them, and tells listeners when the list
 * changes. A job is linked to this manager as it is added and unlists itself when destroyed.
 */
#include "Engine/jobs/BackgroundJobManager.h"

namespace engine
{

BackgroundJobManager::BackgroundJobManager() : pool(numThreads) {}

BackgroundJobManager::~BackgroundJobManager()
{
    // Interrupts running jobs and waits up to ten seconds. It runs before the lock is taken, since
    // a job deleted meanwhile calls removeJob(), which needs it.
    pool.removeAllJobs(true, 10000);

    const juce::ScopedLock sl(jobsLock);

    // Jobs that outlive the manager must not call back into it from their destructors.
    for (auto* job : jobs)
        job->manager = nullptr;
}

void BackgroundJobManager::addJobInternal(ThreadPoolJobWithProgress* job)
{
    jassert(job != nullptr);
    job->manager = this;
    job->getCurrentTaskProgress();
    job->canCancel();

    {
        const juce::ScopedLock sl(jobsLock);
        jobs.addIfNotAlreadyThere(job);
    }

    sendChangeMessage();
}

void BackgroundJobManager::addJob(ThreadPoolJobWithProgress* job, bool takeOwnership)
{
    // Listed before it is queued: an owned job may run and be deleted at once, so the pointer must
    // not be used after the next call.
    addJobInternal(job);
    pool.addJob(job, takeOwnership);
}

int BackgroundJobManager::getNumJobs() const
{
    const juce::ScopedLock sl(jobsLock);
    return jobs.size();
}

void BackgroundJobManager::removeJob(ThreadPoolJobWithProgress& job)
{
    {
        const juce::ScopedLock sl(jobsLock);
        jobs.removeFirstMatchingValue(&job);
    }

    sendChangeMessage();
}

} // namespace engine

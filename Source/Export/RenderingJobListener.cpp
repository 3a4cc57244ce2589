/*
 * Passes the end of a render from the thread that reports it to a thread that waits, through two
 * flags guarded by one mutex.
 */
#include "Export/RenderingJobListener.h"

namespace Orvantis
{

void RenderingJobListener::listenTo(engine::RenderManager::Job& job)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        finished = false;
        completedOk = false;
    }
    // Added after the flags are cleared: an end delivered at once is kept.
    job.addListener(this);
}

void RenderingJobListener::jobFinished(engine::RenderManager::Job& job, bool ok)
{
    {
        // Both flags change under one lock, so whoever sees `finished` also sees the matching
        // result.
        const std::lock_guard<std::mutex> guard(lock);
        completedOk = ok;
        finished = true;
    }
    finishedChanged.notify_all();
    job.removeListener(this);
}

bool RenderingJobListener::hasFinished() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return finished;
}

bool RenderingJobListener::waitForFinish(int timeoutMs) const
{
    std::unique_lock<std::mutex> guard(lock);
    // The predicate covers an end that came before the wait and ignores spurious wake-ups.
    return finishedChanged.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return finished; });
}

bool RenderingJobListener::hasCompletedOk() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return completedOk;
}

} // namespace Orvantis

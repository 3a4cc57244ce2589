/*
 * Runs render jobs on a thread pool and reports their start and end to listeners on the message
 * thread. Besides rendering, the pool thread only moves a job's stage on and triggers an async
 * update; handleAsyncUpdate() then ends the job and delivers callbacks one by one. A timer polls
 * the jobs, tells unfinished ones that lost their source to stop, and drops those that are done.
 * The jobs array holds a reference that keeps a job alive while the pool uses it.
 */
#include "Engine/render/RenderManager.h"

namespace engine
{

namespace
{
constexpr int housekeepingIntervalMs = 20;
constexpr int shutdownTimeoutMs = 10000;
} // namespace

RenderManager::RenderManager(Engine& e) : engine(e) {}

RenderManager::~RenderManager()
{
    stopTimer();

    {
        const juce::ScopedLock sl(jobsLock);

        for (auto* job : jobs)
            job->signalJobShouldExit();
    }

    pool.removeAllJobs(true, shutdownTimeoutMs);
}

void RenderManager::addJob(Job* job)
{
    {
        const juce::ScopedLock sl(jobsLock);
        jobs.add(job);
    }

    pool.addJob(job, false);
    startTimer(housekeepingIntervalMs);
}

void RenderManager::timerCallback()
{
    juce::ReferenceCountedArray<Job> leaving;

    {
        const juce::ScopedLock sl(jobsLock);

        for (int i = jobs.size(); --i >= 0;)
        {
            auto* job = jobs.getObjectPointerUnchecked(i);

            if (!job->hasFinished() && job->hasLostSource())
                job->signalJobShouldExit();

            // A job can be done while its runJob() is still returning on the pool thread, so the
            // pool must have let go of it too.
            if (job->isDone() && !pool.contains(job))
                leaving.add(jobs.removeAndReturn(i));
        }

        // Stopping inside the lock cannot undo a concurrent addJob(), which starts the timer after
        // its own locked add.
        if (jobs.isEmpty())
            stopTimer();
    }

    // Released here, outside the lock: the last reference may destroy the job.
    leaving.clear();
}

//==============================================================================
RenderManager::Job::Job(const juce::String& name) : ThreadPoolJobWithProgress(name) {}

RenderManager::Job::~Job()
{
    cancelPendingUpdate();
}

bool RenderManager::Job::isDone() const
{
    return endHandled.load();
}

juce::ThreadPoolJob::JobStatus RenderManager::Job::runJob()
{
    {
        const juce::ScopedLock sl(registrationLock);
        stage = Stage::running;
    }

    triggerAsyncUpdate();
    succeeded = render();

    {
        const juce::ScopedLock sl(registrationLock);
        stage = Stage::finished;
    }

    triggerAsyncUpdate();
    return jobHasFinished;
}

void RenderManager::Job::addListener(Listener* listener)
{
    const juce::ScopedLock sl(registrationLock);

    for (auto& r : registrations)
        if (r.listener == listener)
            return;

    // A listener added after the job has left the queue gets no start callback, only the finish.
    registrations.push_back({listener, stage == Stage::queued});

    if (stage == Stage::finished)
        triggerAsyncUpdate();
}

void RenderManager::Job::removeListener(Listener* listener)
{
    // Waits for a callback running on the message thread, unless this is that callback.
    const juce::ScopedLock callbackGuard(callbackLock);
    const juce::ScopedLock sl(registrationLock);
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                       [listener](const Registration& r) { return r.listener == listener; }),
                        registrations.end());
}

void RenderManager::Job::handleAsyncUpdate()
{
    Ptr keepAlive(this);

    if (stage == Stage::finished && !endHandled)
    {
        // Runs before endHandled is set, so cleanup is over before a listener hears of the end or
        // the timer drops the job.
        renderEnded();
        endHandled = true;
    }

    const juce::ScopedLock callbackGuard(callbackLock);

    while (deliverNextCallback())
    {
    }
}

bool RenderManager::Job::deliverNextCallback()
{
    Listener* listener = nullptr;
    bool isStart = false;

    {
        const juce::ScopedLock sl(registrationLock);
        auto current = stage.load();

        for (auto& r : registrations)
        {
            if (current != Stage::queued && r.wantsStart && !r.startSent)
            {
                r.startSent = true;
                listener = r.listener;
                isStart = true;
                break;
            }

            // If the render finishes while callbacks are being delivered, endHandled is still
            // false and the finish waits for the next async update.
            if (current == Stage::finished && endHandled && !r.finishSent)
            {
                r.finishSent = true;
                listener = r.listener;
                break;
            }
        }
    }

    if (listener == nullptr)
        return false;

    // registrationLock is released by now, so a listener may add or remove registrations; the next
    // call scans the list afresh.
    if (isStart)
        listener->jobStarted(*this);
    else
        listener->jobFinished(*this, succeeded);

    return true;
}

} // namespace engine

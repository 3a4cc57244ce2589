#pragma once

#include "Engine/jobs/ThreadPoolJobWithProgress.h"

#include <juce_events/juce_events.h>

namespace engine
{

/** The engine's pool for long jobs (device transfers, renders, exports).

    It has several threads because some jobs wait on a job thread for another job of this pool.
    Jobs are added on the message thread and removed with pool.removeJob(job, false, 10000).
*/
class BackgroundJobManager : public juce::ChangeBroadcaster
{
public:
    BackgroundJobManager();
    ~BackgroundJobManager() override;

    juce::ThreadPool pool;

    /** Lists the job and tells listeners, without queuing it. */
    void addJobInternal(ThreadPoolJobWithProgress*);
    void addJob(ThreadPoolJobWithProgress*, bool takeOwnership);

    int getNumJobs() const;

    static constexpr int numThreads = 4;

private:
    friend class ThreadPoolJobWithProgress;
    void removeJob(ThreadPoolJobWithProgress&);

    mutable juce::CriticalSection jobsLock;
    juce::Array<ThreadPoolJobWithProgress*> jobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BackgroundJobManager)
};

} // namespace engine

/*
 * Runs queued jobs on a fixed set of threads. add() appends a job and wakes one worker; each
 * worker loops on takeNext(), which sleeps until it can hand over the front job, or an empty
 * function that ends the loop. One mutex guards the queue and the stop flag, and jobs run outside
 * it, so a job may add others.
 */
#include "Engine/thumbnails/ThumbnailBuilderThreads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine
{

class ThumbnailBuilderThreads::Worker : public juce::Thread
{
public:
    explicit Worker(ThumbnailBuilderThreads& o) : juce::Thread("Thumbnail builder"), owner(o) {}

    void run() override
    {
        ::setpriority(PRIO_PROCESS, (id_t)::syscall(SYS_gettid), owner.niceness);

        while (auto job = owner.takeNext())
            job();
    }

private:
    ThumbnailBuilderThreads& owner;
};

ThumbnailBuilderThreads::ThumbnailBuilderThreads(int numThreads, int nice) : niceness(nice)
{
    for (int i = 0; i < juce::jmax(1, numThreads); ++i)
    {
        workers.push_back(std::make_unique<Worker>(*this));
        workers.back()->startThread();
    }
}

ThumbnailBuilderThreads::~ThumbnailBuilderThreads()
{
    // Destroyed last, outside the lock and after the workers have ended, because a job's captures
    // may run destructors of their own.
    std::deque<std::function<void()>> dropped;

    {
        const std::lock_guard<std::mutex> sl(lock);
        stopping = true;
        dropped.swap(jobs);
    }

    wake.notify_all();

    for (auto& worker : workers)
        worker->stopThread(-1);
}

void ThumbnailBuilderThreads::add(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> sl(lock);
        jobs.push_back(std::move(job));
    }

    wake.notify_one();
}

std::function<void()> ThumbnailBuilderThreads::takeNext()
{
    std::unique_lock<std::mutex> sl(lock);
    wake.wait(sl, [this] { return stopping || !jobs.empty(); });

    // Stopping comes before the queue, so a job added during destruction is not run.
    if (stopping)
        return {};

    auto next = std::move(jobs.front());
    jobs.pop_front();
    return next;
}

} // namespace engine

#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{

/** The thumbnail cache's builders: threads that run jobs in the order they were added, a job
    per thread at a time, and sleep without ever waking while there is nothing to do, so an idle
    program keeps them at rest (the framework's pool looks for work twice a second per thread).
    They run at the nice value given, above the 0 of the program's other threads: the framework
    leaves every thread at the same priority on this system, and reading an hour of audio must
    never delay a block of playback or recording.

    Jobs are added from any thread, also from a job. Destruction drops the jobs not started and
    waits for those running, which must end of their own accord soon.
*/
class ThumbnailBuilderThreads
{
public:
    ThumbnailBuilderThreads(int numThreads, int niceness);
    ~ThumbnailBuilderThreads();

    void add(std::function<void()> job);
    int getNumThreads() const { return (int) workers.size(); }

private:
    class Worker;

    /** Blocks until there is a job or the threads are to stop; answers null for the latter. */
    std::function<void()> takeNext();

    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    const int niceness;
    bool stopping = false;
    std::vector<std::unique_ptr<Worker>> workers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThumbnailBuilderThreads)
};

} // namespace engine

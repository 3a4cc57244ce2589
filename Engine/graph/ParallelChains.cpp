/*
 * Runs numbered tasks on a fixed set of threads plus the calling one. A batch is published under
 * the lock, threads take the next free index until none is left, and the caller waits for the last
 * to finish. The task is only borrowed for that time.
 */
#include "Engine/graph/ParallelChains.h"

#include <algorithm>

namespace engine
{

namespace
{
constexpr int maximumThreads = 8;
} // namespace

ParallelChains::ParallelChains(int numWorkers)
{
    for (int i = 0; i < numWorkers; ++i)
        workers.emplace_back([this] { workerLoop(); });
}

ParallelChains::~ParallelChains()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        quitting = true;
    }
    batchStarted.notify_all();

    for (auto& worker : workers)
        worker.join();
}

int ParallelChains::chooseNumWorkers(int numTasks)
{
    // The caller works too, so 5 tasks on 16 hardware threads need 4 workers. An unknown thread
    // count of 0 gives none.
    const auto threads = std::min({(int) std::thread::hardware_concurrency(), numTasks, maximumThreads});
    return std::max(0, threads - 1);
}

void ParallelChains::run(int count, const std::function<void(int)>& task)
{
    std::unique_lock<std::mutex> guard(lock);
    currentTask = &task;
    numTasks = count;
    nextTask = 0;
    unfinished = count;
    ++generation;
    batchStarted.notify_all();

    takeTasks(guard);
    batchFinished.wait(guard, [this] { return unfinished == 0; });
    currentTask = nullptr;
}

void ParallelChains::takeTasks(std::unique_lock<std::mutex>& guard)
{
    while (nextTask < numTasks)
    {
        const auto index = nextTask++;
        const auto* task = currentTask;
        // The lock is released while the task runs, or the tasks would run one after another.
        guard.unlock();
        (*task)(index);
        guard.lock();

        if (--unfinished == 0)
            batchFinished.notify_all();
    }
}

void ParallelChains::workerLoop()
{
    std::unique_lock<std::mutex> guard(lock);
    auto seen = generation;

    for (;;)
    {
        // Comparing generations catches a batch announced while this worker was busy; if its tasks
        // are all taken, the worker just waits again.
        batchStarted.wait(guard, [&] { return quitting || generation != seen; });
        if (quitting)
            return;
        seen = generation;
        takeTasks(guard);
    }
}

} // namespace engine

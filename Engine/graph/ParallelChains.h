#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

/** A few threads that run a graph's track chains side by side while it renders.

    run() hands out the tasks of one batch to the workers and to the calling thread alike and
    returns once every task has finished, so the caller may then read what the tasks wrote. The
    caller takes tasks too, so a batch finishes even when no worker gets a core. A batch is a
    whole stretch of blocks for each chain, so handing it out costs little beside its work.

    Threads: one caller at a time calls run(); the workers are this object's own and end with it.
*/
class ParallelChains
{
public:
    /** Starts `numWorkers` threads (0 runs every task on the caller). */
    explicit ParallelChains(int numWorkers);
    ~ParallelChains();

    /** How many workers suit `numTasks` tasks a batch on this machine. */
    static int chooseNumWorkers(int numTasks);

    /** Runs task(0) .. task(numTasks - 1), each once, and returns when all have finished. */
    void run(int numTasks, const std::function<void(int)>& task);

private:
    void workerLoop();
    /** With the lock held: runs tasks of the current batch until none is left to take. */
    void takeTasks(std::unique_lock<std::mutex>&);

    std::mutex lock;
    std::condition_variable batchStarted, batchFinished;
    const std::function<void(int)>* currentTask = nullptr;
    int numTasks = 0, nextTask = 0, unfinished = 0;
    unsigned int generation = 0;
    bool quitting = false;
    std::vector<std::thread> workers;
};

} // namespace engine

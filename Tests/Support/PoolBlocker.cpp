/*
 * Queues one waiting job per pool thread; each holds its own reference to the event.
 */
#include "Support/PoolBlocker.h"

namespace halden::test
{

PoolBlocker::PoolBlocker(juce::ThreadPool& pool)
{
    for (int i = 0; i < pool.getNumThreads(); ++i)
        pool.addJob([gate = released] { gate->wait(-1); });
}

PoolBlocker::~PoolBlocker() { release(); }

void PoolBlocker::release() { released->signal(); }

} // namespace halden::test

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace halden::test
{

/** Holds every thread of a job pool until released (at the latest when it goes), so a job added
    meanwhile waits its turn. */
class PoolBlocker
{
public:
    explicit PoolBlocker(juce::ThreadPool& pool);
    ~PoolBlocker();

    /** Lets every held thread go at once. */
    void release();

private:
    // Manual-reset and shared with the held threads, which may still be waking when the blocker goes.
    std::shared_ptr<juce::WaitableEvent> released = std::make_shared<juce::WaitableEvent>(true);

    JUCE_DECLARE_NON_COPYABLE(PoolBlocker)
};

} // namespace halden::test

/*
 * Hands a function to the message thread and blocks the caller until it has run. Both sides share
 * a BlockingCall whose atomic state settles who wins: the message thread moves it from pending to
 * running, or the waiting thread moves it to abandoned.
 */
#include "Engine/core/CallBlocking.h"

#include <juce_events/juce_events.h>

namespace engine
{

namespace
{
// Decides, once, whether the message thread runs the call or the waiting thread abandons it.
struct BlockingCall
{
    enum State
    {
        pending,
        running,
        abandoned
    };

    explicit BlockingCall(std::function<void()> f) : function(std::move(f)) {}

    std::function<void()> function;
    std::atomic<int> state{pending};
    juce::WaitableEvent finished{true};
};
} // namespace

bool callBlocking(std::function<void()> function)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr)
        return false;

    if (messageManager->isThisTheMessageThread())
    {
        function();
        return true;
    }

    // Shared ownership, because the posted lambda may outlive a caller that has given up.
    auto call = std::make_shared<BlockingCall>(std::move(function));

    auto posted = juce::MessageManager::callAsync([call] {
        int expected = BlockingCall::pending;

        if (call->state.compare_exchange_strong(expected, BlockingCall::running))
        {
            call->function();
            call->finished.signal();
        }
    });

    if (!posted)
        return false;

    // Wakes every 100 ms to see whether the loop is quitting.
    while (!call->finished.wait(100))
    {
        if (!messageManager->hasStopMessageBeenSent())
            continue;

        int expected = BlockingCall::pending;

        // If this exchange fails, the function has already started and may be using the caller's
        // variables, so the wait goes on until it finishes.
        if (call->state.compare_exchange_strong(expected, BlockingCall::abandoned))
            return false;
    }

    return true;
}

} // namespace engine

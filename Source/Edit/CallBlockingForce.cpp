/*
 * Repeats engine::callBlocking until it succeeds; after a failed attempt it asks the message
 * manager whether another one can still work.
 */
#include "Edit/CallBlockingForce.h"

#include "Engine/core/CallBlocking.h"

#include <juce_events/juce_events.h>

namespace Orvantis
{

bool callBlockingForce(const std::function<void()>& function)
{
    constexpr int retryIntervalMs = 100;

    for (;;)
    {
        if (engine::callBlocking(function))
            return true;

        // getInstance() would create a manager here if none were left.
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

        if (messageManager == nullptr || messageManager->hasStopMessageBeenSent())
            return false;

        juce::Thread::sleep(retryIntervalMs);
    }
}

} // namespace Orvantis

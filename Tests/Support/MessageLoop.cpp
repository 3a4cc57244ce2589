/*
 * Polls a condition between short runs of the JUCE dispatch loop, so posted messages can make it
 * true.
 */
#include "Support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace halden::test
{

bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (!condition())
    {
        // The condition gets a last look at the deadline; a time-out of 0 therefore tests it
        // without dispatching anything.
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    return true;
}

void runMessageLoopFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

} // namespace halden::test

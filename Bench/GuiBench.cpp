/*
 * Gives GUI benchmarks a way to wait on the message thread and a test of whether the timeline has
 * finished loading, which can serve as the condition waited for.
 */
#include "GuiBench.h"

#include "UI/Timeline/AudioClipComponent.h"
#include "UI/Timeline/EditComponent.h"

#include <juce_events/juce_events.h>

namespace halden::bench
{

bool runLoopUntil(const std::function<bool()>& condition, double timeoutSeconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;

    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    return true;
}

bool allWaveformsLoaded(const Orvantis::EditComponent& timeline, int numClips)
{
    auto clips = timeline.getClipComponents();

    // The count comes first because all_of is true for an empty list.
    return clips.size() == numClips && std::all_of(clips.begin(), clips.end(),
                                                   [](auto* clip)
                                                   {
                                                       auto* audio = dynamic_cast<Orvantis::AudioClipComponent*>(clip);
                                                       return audio != nullptr && audio->isThumbnailFullyLoaded();
                                                   });
}
} // namespace halden::bench

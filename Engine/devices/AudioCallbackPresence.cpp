#include "Engine/devices/AudioCallbackPresence.h"

namespace engine
{

AudioCallbackPresence::ScopedCallback::ScopedCallback(AudioCallbackPresence& p) noexcept : presence(p)
{
    presence.inCallback.store(true);
}

AudioCallbackPresence::ScopedCallback::~ScopedCallback()
{
    presence.callbacksCompleted.fetch_add(1);
    presence.inCallback.store(false);
}

void AudioCallbackPresence::waitUntilAudioThreadHasLeft() const
{
    // Sequentially consistent on both sides: if no callback is running now, the next one starts
    // after the caller's swap and so reads the new object.
    const auto completedAtStart = callbacksCompleted.load();

    while (inCallback.load() && callbacksCompleted.load() == completedAtStart)
        juce::Thread::yield();
}

} // namespace engine

#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace engine
{

/** Tells other threads when the audio thread has left the callback, so that they can free what
    it might still be reading.

    The pattern: publish the new object through an atomic, call waitUntilAudioThreadHasLeft(),
    then delete the old one. Any callback that began before the swap has ended by then, and any
    later one sees the new object. The audio thread itself only sets two atomics; it never waits.
*/
class AudioCallbackPresence
{
public:
    AudioCallbackPresence() = default;

    /** Audio thread: marks the span of one device callback. */
    class ScopedCallback
    {
    public:
        explicit ScopedCallback(AudioCallbackPresence&) noexcept;
        ~ScopedCallback();

    private:
        AudioCallbackPresence& presence;
        JUCE_DECLARE_NON_COPYABLE(ScopedCallback)
    };

    /** Any thread but the audio thread (where it would never return). */
    void waitUntilAudioThreadHasLeft() const;

private:
    std::atomic<bool> inCallback{false};
    std::atomic<juce::uint64> callbacksCompleted{0};

    JUCE_DECLARE_NON_COPYABLE(AudioCallbackPresence)
};

} // namespace engine

#pragma once

#include "Engine/devices/AudioCallbackPresence.h"

#include <array>
#include <atomic>

namespace engine
{

/** A fixed set of clients that the audio thread calls, and other threads add and remove.

    The audio thread walks the slots without locking or allocating. remove() waits until the
    audio thread has left the callback, so a removed client is never called again once remove()
    returns and may be deleted at once.
*/
template <typename ClientType, size_t capacity> class RealtimeClientList
{
public:
    explicit RealtimeClientList(const AudioCallbackPresence& p) : presence(p) {}

    /** Any thread but the audio thread. False when the list is full (or the client is there). */
    bool add(ClientType& client)
    {
        if (contains(client))
            return false;

        for (auto& slot : slots)
        {
            ClientType* expected = nullptr;

            if (slot.compare_exchange_strong(expected, &client))
                return true;
        }

        jassertfalse; // more clients than the list was sized for
        return false;
    }

    /** Any thread but the audio thread. */
    void remove(ClientType& client)
    {
        for (auto& slot : slots)
        {
            ClientType* expected = &client;
            slot.compare_exchange_strong(expected, nullptr);
        }

        presence.waitUntilAudioThreadHasLeft();
    }

    bool contains(ClientType& client) const
    {
        for (auto& slot : slots)
            if (slot.load() == &client)
                return true;

        return false;
    }

    /** Audio thread: calls the function for each client. */
    template <typename Function> void forEach(Function&& function) const noexcept
    {
        for (auto& slot : slots)
            if (auto* client = slot.load())
                function(*client);
    }

private:
    const AudioCallbackPresence& presence;
    std::array<std::atomic<ClientType*>, capacity> slots{};

    JUCE_DECLARE_NON_COPYABLE(RealtimeClientList)
};

} // namespace engine

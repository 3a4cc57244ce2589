/*
 * Turns audio blocks into peak readings in decibels and holds the highest one per channel for each
 * registered meter until that meter reads it. processBlock passes its readings to every client's
 * raiseAudioLevel. One spin lock guards the client list and another guards each client's levels;
 * the audio side only tries them, while the other callers wait.
 */
#include "Engine/devices/LevelMeasurer.h"

#include <juce_events/juce_events.h>

namespace engine
{

DbTimePair LevelMeasurer::Client::getAndClearAudioLevel(int channel) noexcept
{
    if (!juce::isPositiveAndBelow(channel, maxChannels))
        return {};

    const juce::SpinLock::ScopedLockType lock(mutex);
    // Reading and clearing under one lock means no peak can arrive in between and be wiped unread.
    return std::exchange(audioLevels[channel], DbTimePair{});
}

float LevelMeasurer::Client::getAndClearMidiLevel() noexcept
{
    const juce::SpinLock::ScopedLockType lock(mutex);
    return std::exchange(midiLevel, silenceDb);
}

void LevelMeasurer::Client::reset() noexcept
{
    const juce::SpinLock::ScopedLockType lock(mutex);

    for (auto& level : audioLevels)
        level = {};

    midiLevel = silenceDb;
}

void LevelMeasurer::Client::raiseAudioLevel(int channel, DbTimePair peak) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock(mutex);

    // The time stays that of the highest peak. A silent block never beats the cleared -100 dB, so
    // its time stays 0.
    if (lock.isLocked() && peak.dB > audioLevels[channel].dB)
        audioLevels[channel] = peak;
}

LevelMeasurer::~LevelMeasurer()
{
    // A meter still registered would be left pointing at a dead measurer's readings.
    jassert(clients.isEmpty());
}

void LevelMeasurer::addClient(Client& client)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::SpinLock::ScopedLockType lock(clientsLock);
    clients.addIfNotAlreadyThere(&client);
}

void LevelMeasurer::removeClient(Client& client)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::SpinLock::ScopedLockType lock(clientsLock);
    clients.removeFirstMatchingValue(&client);
}

void LevelMeasurer::processBlock(const float* const* channels, int numChannels, int numSamples) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock(clientsLock);

    if (!lock.isLocked() || clients.isEmpty() || numSamples <= 0)
        return;

    const auto now = juce::Time::getApproximateMillisecondCounter();

    for (int channel = 0; channel < juce::jmin(numChannels, Client::maxChannels); ++channel)
    {
        if (channels[channel] == nullptr)
            continue;

        const auto range = juce::FloatVectorOperations::findMinAndMax(channels[channel], numSamples);
        // The larger excursion counts, whatever its sign: a range of -0.5 to 0.25 gives 0.5, about
        // -6 dB.
        const auto peak = juce::jmax(std::abs(range.getStart()), std::abs(range.getEnd()));
        const DbTimePair reading{now, juce::Decibels::gainToDecibels(peak, silenceDb)};

        for (auto* client : clients)
            client->raiseAudioLevel(channel, reading);
    }
}

} // namespace engine

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace engine
{

/** A level reading: the peak in decibels and the millisecond counter when it was taken. */
struct DbTimePair
{
    juce::uint32 time = 0;
    float dB = -100.0f;
};

/** Measures the peak level of a stream of audio blocks for any number of meters.

    The audio thread feeds it blocks of 1 or 2 channels; each registered Client keeps the highest
    peak seen since the meter last read it. Meters poll on the message thread and clear what they
    read, so a short peak between two polls is never missed.

    The audio thread never waits: it only tries the locks, and a block that meets a meter in the
    middle of a read or a client being added is skipped for that meter (the next block follows a
    few milliseconds later).
*/
class LevelMeasurer
{
public:
    static constexpr float silenceDb = -100.0f;

    /** One meter's view of the levels: channels 0 and 1 plus a MIDI level, each starting at
        -100 dB. The audio thread raises them under `mutex`; readers take and clear them. */
    struct Client
    {
        Client() = default;

        /** The peak of the channel (0 or 1) since the last call, then -100 dB. */
        DbTimePair getAndClearAudioLevel(int channel) noexcept;

        /** There is no MIDI input: always -100 dB. */
        float getAndClearMidiLevel() noexcept;

        /** Sets every level back to -100 dB. */
        void reset() noexcept;

        /** Audio thread: raises the channel's level to the given peak when that is higher. */
        void raiseAudioLevel(int channel, DbTimePair peak) noexcept;

        static constexpr int maxChannels = 2;

        juce::SpinLock mutex;
        DbTimePair audioLevels[maxChannels];
        float midiLevel = silenceDb;

        JUCE_DECLARE_NON_COPYABLE(Client)
    };

    LevelMeasurer() = default;
    ~LevelMeasurer();

    /** Message thread. Adding a client that is already there does nothing; the client must
        stay alive until removed. */
    void addClient(Client&);
    void removeClient(Client&);

    /** Audio thread: measures one block; null channels count as silence, channels past the
        second are ignored. */
    void processBlock(const float* const* channels, int numChannels, int numSamples) noexcept;

private:
    juce::SpinLock clientsLock;
    juce::Array<Client*> clients;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LevelMeasurer)
};

} // namespace engine

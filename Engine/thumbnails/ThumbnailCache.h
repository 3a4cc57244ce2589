#pragma once

#include "Engine/thumbnails/ThumbnailBuilder.h"
#include "Engine/thumbnails/ThumbnailBuilderThreads.h"
#include "Engine/thumbnails/ThumbnailLevels.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace engine
{

class Engine;

/** The engine's shared thumbnail cache: the levels of recently drawn files in memory, backed by
    files in the thumbnail folder of the engine's temporary folder, keyed by (path, size,
    modification time), so a reopened project draws its waveforms without reading its
    recordings again and a changed file is built again.

    Levels missing from memory are loaded by a pool of builder threads, one per core: from
    their entry on disk, else built by ThumbnailBuilder, a long file in parts that several
    builders read at once, so an opening project keeps every core busy however its hours are
    spread over files; one load per key however many ask. The builders run nicer than every
    other thread of the program, so the threads that play and record always come first. A load
    that nobody wants any more (its thumbnails are gone, as when an edit closes) stops at its
    next block and announces nothing. Listeners hear on the message thread when a load is over.
    Entries are written under a private name and renamed into place, and an entry that does not
    read back whole is ignored (and later replaced).

    Keys, requests, withdrawals and look-ups are safe from any thread; listeners are added,
    removed and called on the message thread.
*/
class ThumbnailCache : private juce::AsyncUpdater
{
public:
    /** Frames per thumbnail sample of every thumbnail drawn from this cache. */
    static constexpr int samplesPerThumbSample = 512;
    /** The nice value the builder threads take, against 0 for the program's other threads. */
    static constexpr int builderNiceness = 10;

    using ReaderOpener = std::function<std::unique_ptr<juce::AudioFormatReader>(const juce::File&)>;

    /** Stand-ins for tests. */
    struct Seams
    {
        int numThreads = 0;            // 0: one builder per core
        ReaderOpener openReader;       // null: the engine's checked reader
        juce::int64 framesPerPart = 0; // 0: about three minutes at 48 kHz
    };

    ThumbnailCache(Engine&, int maxThumbsInMemory);
    ThumbnailCache(Engine&, int maxThumbsInMemory, Seams);
    ~ThumbnailCache() override;

    /** The hash under which the file as it is now is kept. */
    juce::int64 getKey(const juce::File&);

    /** The levels of this key when they are in memory, else null; never reads the disk. */
    std::shared_ptr<const ThumbnailLevels> find(juce::int64 key);

    /** Brings the file's levels into memory in the background unless they are there or on
        their way. `keepOnDisk` is false for files that are still being written. Answers the
        ticket to give back through withdraw() if the caller stops waiting before it hears.
    */
    juce::uint64 request(const juce::File&, bool keepOnDisk);

    /** The caller that got this ticket for this key no longer waits; a load nobody waits for
        stops. */
    void withdraw(juce::int64 key, juce::uint64 ticket);

    struct Listener
    {
        virtual ~Listener() = default;
        /** The load of this key is over: its levels, or null when the file could not be read.
            Message thread. */
        virtual void thumbnailReady(juce::int64 key, const std::shared_ptr<const ThumbnailLevels>&) = 0;
    };

    void addListener(Listener* l) { listeners.add(l); }
    void removeListener(Listener* l) { listeners.remove(l); }

    /** Where the entry of this key is kept on disk. */
    juce::File getEntryFile(juce::int64 key) const;

    /** How many thumbnails this cache has built from audio rather than found on disk. */
    int getNumBuilds() const { return numBuilds.load(); }

    /** How many loads can run at once. */
    int getNumThreads() const;

private:
    struct Request
    {
        juce::File file;
        juce::int64 key;
        bool keepOnDisk;
    };

    /** One key's load, shared by everyone who waits for it, and its build's parts. */
    struct Load
    {
        Request request;
        juce::uint64 ticket;
        int waiting = 1;
        std::atomic<bool> abandoned{false};

        juce::MemoryBlock block;
        juce::int64 totalFrames = 0;
        unsigned int numChannels = 0;
        std::optional<ThumbnailBuilder::PcmLayout> pcm;
        std::atomic<int> partsLeft{0};
        std::atomic<bool> failed{false};
    };

    static juce::String describe(const juce::File&);
    juce::String getDescription(juce::int64 key);
    std::shared_ptr<const ThumbnailLevels> readEntry(juce::int64 key);
    std::unique_ptr<juce::AudioFormatReader> open(const juce::File&);
    std::unique_ptr<juce::AudioFormatReader> openBuffered(const juce::File&);
    void buildPart(const std::shared_ptr<Load>&, int part, std::unique_ptr<juce::AudioFormatReader>);
    std::shared_ptr<const ThumbnailLevels> keepBuild(Load&);
    void finish(const std::shared_ptr<Load>&, const std::shared_ptr<const ThumbnailLevels>&);
    void keepInMemory(juce::int64 key, std::shared_ptr<const ThumbnailLevels>);
    void writeEntry(juce::int64 key, const juce::String& description, const juce::MemoryBlock& levels);
    void run(const std::shared_ptr<Load>&);
    bool shouldStop(const Load& load) const { return closing.load() || load.abandoned.load(); }
    void handleAsyncUpdate() override;

    Engine& engine;
    const size_t maxInMemory;
    const ReaderOpener openReader;
    const juce::int64 framesPerPart;
    std::mutex stateLock;
    std::map<juce::int64, juce::String> descriptions;
    std::map<juce::int64, std::shared_ptr<const ThumbnailLevels>> inMemory;
    std::deque<juce::int64> oldestFirst;
    std::map<juce::int64, std::shared_ptr<Load>> loading;
    juce::uint64 lastTicket = 0;
    std::vector<std::pair<juce::int64, std::shared_ptr<const ThumbnailLevels>>> ready;
    std::atomic<int> numBuilds{0};
    std::atomic<bool> closing{false};
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<ThumbnailBuilderThreads> builders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThumbnailCache)
};

} // namespace engine

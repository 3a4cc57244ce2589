#pragma once

#include "Engine/thumbnails/ThumbnailLevels.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace engine
{

class Engine;

/** The engine's shared thumbnail cache: the levels of recently drawn files in memory, backed by
    files in the thumbnail folder of the engine's temporary folder, keyed by (path, size,
    modification time), so a reopened project draws its waveforms without reading its
    recordings again and a changed file is built again.

    Levels missing from memory are loaded on the cache's own thread: from their entry on disk,
    else built by ThumbnailBuilder; one load per key however many ask. Listeners hear on the
    message thread when one is over. Entries are written under a private name and renamed into
    place, and an entry that does not read back whole is ignored (and later replaced).

    Keys, requests and look-ups are safe from any thread; listeners are added, removed and
    called on the message thread.
*/
class ThumbnailCache : private juce::Thread, private juce::AsyncUpdater
{
public:
    /** Frames per thumbnail sample of every thumbnail drawn from this cache. */
    static constexpr int samplesPerThumbSample = 512;

    ThumbnailCache(Engine&, int maxThumbsInMemory);
    ~ThumbnailCache() override;

    /** The hash under which the file as it is now is kept. */
    juce::int64 getKey(const juce::File&);

    /** The levels of this key when they are in memory, else null; never reads the disk. */
    std::shared_ptr<const ThumbnailLevels> find(juce::int64 key);

    /** Brings the file's levels into memory in the background unless they are there or on
        their way. `keepOnDisk` is false for files that are still being written.
    */
    void request(const juce::File&, bool keepOnDisk);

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

private:
    struct Request
    {
        juce::File file;
        juce::int64 key;
        bool keepOnDisk;
    };

    static juce::String describe(const juce::File&);
    juce::String getDescription(juce::int64 key);
    std::shared_ptr<const ThumbnailLevels> readEntry(juce::int64 key);
    std::shared_ptr<const ThumbnailLevels> build(const Request&);
    void keepInMemory(juce::int64 key, std::shared_ptr<const ThumbnailLevels>);
    void writeEntry(juce::int64 key, const juce::String& description, const juce::MemoryBlock& levels);
    void load(const Request&);
    std::optional<Request> takeNextRequest();
    void run() override;
    void handleAsyncUpdate() override;

    Engine& engine;
    const size_t maxInMemory;
    std::mutex stateLock;
    std::map<juce::int64, juce::String> descriptions;
    std::map<juce::int64, std::shared_ptr<const ThumbnailLevels>> inMemory;
    std::deque<juce::int64> oldestFirst;
    std::set<juce::int64> loading;
    std::deque<Request> queue;
    std::vector<std::pair<juce::int64, std::shared_ptr<const ThumbnailLevels>>> ready;
    std::atomic<int> numBuilds{0};
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThumbnailCache)
};

} // namespace engine

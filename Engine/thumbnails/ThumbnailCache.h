#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <deque>
#include <optional>
#include <map>
#include <mutex>
#include <set>

namespace engine
{

class Engine;

/** The engine's shared thumbnail cache: the framework's in-memory cache, backed by files in
    "Temp/thumbnails" keyed by (path, size, modification time), so a reopened project draws its
    waveforms without reading its recordings again and a changed file is built again.

    Missing thumbnails are built on the cache's own thread by ThumbnailBuilder, one build per key
    however many ask; listeners hear on the message thread when one is done. Entries are written
    under a private name and renamed into place, and an entry that does not read back whole is
    ignored (and later replaced).

    Keys, requests and queries are safe from any thread; listeners are added, removed and called
    on the message thread.
*/
class ThumbnailCache : public juce::AudioThumbnailCache, private juce::Thread, private juce::AsyncUpdater
{
public:
    /** Frames per thumbnail sample of every thumbnail drawn from this cache. */
    static constexpr int samplesPerThumbSample = 512;

    ThumbnailCache(Engine&, int maxThumbsInMemory);
    ~ThumbnailCache() override;

    /** The hash under which the file as it is now is kept. */
    juce::int64 getKey(const juce::File&);

    /** True when the thumbnail for this key is in memory or on disk, so a juce::AudioThumbnail
        given the key's source loads it at once.
    */
    bool isAvailable(juce::int64 key);

    /** Builds the file's thumbnail in the background unless it is available or being built.
        `keepOnDisk` is false for files that are still being written.
    */
    void requestBuild(const juce::File&, bool keepOnDisk);

    struct Listener
    {
        virtual ~Listener() = default;
        /** The build of this key is over, whether or not it succeeded. Message thread. */
        virtual void thumbnailBuilt(juce::int64 key) = 0;
    };

    void addListener(Listener* l) { listeners.add(l); }
    void removeListener(Listener* l) { listeners.remove(l); }

    /** Where the entry of this key is kept on disk. */
    juce::File getEntryFile(juce::int64 key) const;

private:
    struct Request
    {
        juce::File file;
        juce::int64 key;
        bool keepOnDisk;
    };

    bool loadNewThumb(juce::AudioThumbnailBase&, juce::int64 hashCode) override;

    static juce::String describe(const juce::File&);
    juce::String getDescription(juce::int64 key);
    std::optional<juce::MemoryBlock> readEntry(juce::int64 key);
    void keepInMemory(juce::int64 key, const juce::MemoryBlock& levels);
    void writeEntry(juce::int64 key, const juce::String& description, const juce::MemoryBlock& levels);
    void build(const Request&);
    std::optional<Request> takeNextRequest();
    void run() override;
    void handleAsyncUpdate() override;

    Engine& engine;
    juce::AudioFormatManager noFormats;
    std::mutex stateLock;
    std::map<juce::int64, juce::String> descriptions;
    std::set<juce::int64> inMemory, building;
    std::deque<Request> queue;
    juce::Array<juce::int64> built;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThumbnailCache)
};

} // namespace engine

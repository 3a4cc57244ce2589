#pragma once

#include "Engine/files/AudioFile.h"
#include "Engine/stretch/TimeStretchProxyManager.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <map>

namespace engine
{

class ThumbnailCache;

/** The engine's cache of audio file information, keyed by full path and checked against
    the file's size and modification time, so a file rewritten in place is read again.
    A pending time-stretch proxy answers with the information it will have.

    It also owns what the engine shares about files: the time-stretch proxies and the
    thumbnail cache that every SmartThumbnail draws from.

    Whatever keeps readers open (playback) registers as a Listener: releaseAllFiles() asks them
    to close their readers so that files can be deleted or replaced. Callable from any thread.
*/
class AudioFileManager
{
public:
    explicit AudioFileManager(Engine&);
    ~AudioFileManager();

    AudioFileInfo getInfo(const AudioFile&);

    /** Closes every open reader; owners reopen files as they need them. Message thread. */
    void releaseAllFiles();

    /** Forgets all cached information. */
    void clearFiles();

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void releaseFiles() = 0;
    };

    void addListener(Listener* l) { listeners.add(l); }
    void removeListener(Listener* l) { listeners.remove(l); }

    TimeStretchProxyManager& getProxyManager() { return *proxyManager; }
    ThumbnailCache& getThumbnailCache() { return *thumbnailCache; }

    Engine& engine;

private:
    struct Entry
    {
        juce::int64 size = 0;
        juce::Time modificationTime;
        AudioFileInfo info;
    };

    juce::CriticalSection lock;
    std::map<juce::String, Entry> entries;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<TimeStretchProxyManager> proxyManager;
    static constexpr int thumbnailCacheSize = 200;
    std::unique_ptr<ThumbnailCache> thumbnailCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioFileManager)
};

} // namespace engine

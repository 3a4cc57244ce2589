/*
 * Looks up file information in a map guarded by a lock, and parses the file when the entry is
 * absent or stale. It also builds the proxy manager and thumbnail cache, and passes release
 * requests on to its listeners.
 */
#include "Engine/files/AudioFileManager.h"
#include "Engine/thumbnails/ThumbnailCache.h"

namespace engine
{

AudioFileManager::AudioFileManager(Engine& e)
    : engine(e), proxyManager(std::make_unique<TimeStretchProxyManager>(e)), thumbnailCache(std::make_unique<ThumbnailCache>(e, thumbnailCacheSize))
{
}

// Defined here because the header only forward-declares ThumbnailCache, and unique_ptr needs the
// complete type to delete it.
AudioFileManager::~AudioFileManager() = default;

AudioFileInfo AudioFileManager::getInfo(const AudioFile& audioFile)
{
    const auto& file = audioFile.getFile();
    auto key = file.getFullPathName();
    // Size and time are taken before parsing: if the file changes meanwhile, the entry holds the
    // old stamp and the next call parses again.
    auto size = file.getSize();
    auto modified = file.getLastModificationTime();

    if (!file.existsAsFile())
        if (auto predicted = proxyManager->getPendingInfo(file))
            return *predicted;

    {
        const juce::ScopedLock sl(lock);
        auto found = entries.find(key);

        if (found != entries.end() && found->second.size == size && found->second.modificationTime == modified)
            return found->second.info;
    }

    // Parsed outside the lock: opening a file may take a while and other threads keep reading.
    Entry entry{size, modified, AudioFileInfo::parse(audioFile)};

    const juce::ScopedLock sl(lock);
    // Two threads may have parsed the same file at once; the later one simply overwrites the
    // entry.
    entries[key] = entry;
    return entry.info;
}

void AudioFileManager::releaseAllFiles()
{
    listeners.call([](Listener& l) { l.releaseFiles(); });
}

void AudioFileManager::clearFiles()
{
    const juce::ScopedLock sl(lock);
    entries.clear();
}

} // namespace engine

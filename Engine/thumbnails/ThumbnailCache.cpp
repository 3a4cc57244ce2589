#include "Engine/thumbnails/ThumbnailCache.h"

#include "Engine/hub/Engine.h"
#include "Engine/thumbnails/ThumbnailBuilder.h"

#include <cstdio>
#include <filesystem>

namespace engine
{

namespace
{
constexpr int entryMagic = 0x31435448; // "HTC1" read little-endian
} // namespace

ThumbnailCache::ThumbnailCache(Engine& e, int maxThumbsInMemory)
    : juce::AudioThumbnailCache(maxThumbsInMemory), juce::Thread("Thumbnail builder"), engine(e)
{
    startThread(juce::Thread::Priority::low);
}

ThumbnailCache::~ThumbnailCache()
{
    signalThreadShouldExit();
    notify();
    stopThread(10000);
    cancelPendingUpdate();
}

juce::String ThumbnailCache::describe(const juce::File& file)
{
    // The file system's own modification time, to the nanosecond where it keeps them: the
    // framework's has whole seconds, in which a take can be rewritten at the same size.
    std::error_code error;
    auto modified = std::filesystem::last_write_time(file.getFullPathName().toStdString(), error);
    return file.getFullPathName() + "|" + juce::String(file.getSize()) + "|" +
           juce::String((juce::int64) modified.time_since_epoch().count());
}

juce::int64 ThumbnailCache::getKey(const juce::File& file)
{
    auto description = describe(file);
    auto key = description.hashCode64();
    const std::lock_guard<std::mutex> sl(stateLock);
    descriptions[key] = description;
    return key;
}

juce::String ThumbnailCache::getDescription(juce::int64 key)
{
    const std::lock_guard<std::mutex> sl(stateLock);
    auto found = descriptions.find(key);
    return found != descriptions.end() ? found->second : juce::String();
}

juce::File ThumbnailCache::getEntryFile(juce::int64 key) const
{
    return engine.getTemporaryFileManager()
        .getTempDirectory()
        .getChildFile("thumbnails")
        .getChildFile(juce::String::toHexString(key) + ".thumb");
}

bool ThumbnailCache::isAvailable(juce::int64 key)
{
    {
        const std::lock_guard<std::mutex> sl(stateLock);

        if (inMemory.count(key) > 0)
            return true;
    }

    auto levels = readEntry(key);

    if (levels)
        keepInMemory(key, *levels);

    return levels.has_value();
}

void ThumbnailCache::keepInMemory(juce::int64 key, const juce::MemoryBlock& levels)
{
    // The framework's cache takes thumbnails only from a thumbnail.
    juce::AudioThumbnail scratch(samplesPerThumbSample, noFormats, *this);
    juce::MemoryInputStream in(levels, false);
    scratch.loadFrom(in);
    storeThumb(scratch, key);

    const std::lock_guard<std::mutex> sl(stateLock);
    inMemory.insert(key);
}

std::optional<juce::MemoryBlock> ThumbnailCache::readEntry(juce::int64 key)
{
    auto description = getDescription(key);
    juce::FileInputStream in(getEntryFile(key));

    // Another key's entry under a colliding name, a truncated write or a damaged file all read
    // as missing, and the thumbnail is built again.
    if (description.isEmpty() || !in.openedOk() || in.readInt() != entryMagic || in.readString() != description)
        return std::nullopt;

    const auto size = in.readInt64();

    if (size <= 0 || size != in.getNumBytesRemaining())
        return std::nullopt;

    juce::MemoryBlock levels;

    if (in.readIntoMemoryBlock(levels, (ssize_t) size) != (size_t) size ||
        !ThumbnailBuilder::isWellFormed(levels, samplesPerThumbSample))
        return std::nullopt;

    return levels;
}

void ThumbnailCache::writeEntry(juce::int64 key, const juce::String& description, const juce::MemoryBlock& levels)
{
    auto entry = getEntryFile(key);

    if (TemporaryFileManager::createFolder(entry.getParentDirectory()).failed())
        return;

    // Written under a private name and renamed into place, so nobody reads half an entry.
    auto partial = entry.getSiblingFile(entry.getFileNameWithoutExtension() + "_" + juce::Uuid().toString() + ".part");
    bool written = false;

    {
        juce::FileOutputStream out(partial);
        written = out.openedOk() && out.writeInt(entryMagic) && out.writeString(description) &&
                  out.writeInt64((juce::int64) levels.getSize()) && out.write(levels.getData(), levels.getSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }

    if (written)
        std::rename(partial.getFullPathName().toRawUTF8(), entry.getFullPathName().toRawUTF8());

    partial.deleteFile();
}

bool ThumbnailCache::loadNewThumb(juce::AudioThumbnailBase& thumb, juce::int64 hashCode)
{
    auto levels = readEntry(hashCode);

    if (!levels)
        return false;

    juce::MemoryInputStream in(*levels, false);
    return thumb.loadFrom(in);
}

void ThumbnailCache::requestBuild(const juce::File& file, bool keepOnDisk)
{
    auto key = getKey(file);

    {
        const std::lock_guard<std::mutex> sl(stateLock);

        if (inMemory.count(key) > 0)
        {
            // Built since the caller looked: it still hears of it.
            built.add(key);
            triggerAsyncUpdate();
            return;
        }

        if (!building.insert(key).second)
            return;

        queue.push_back({file, key, keepOnDisk});
    }

    notify();
}

std::optional<ThumbnailCache::Request> ThumbnailCache::takeNextRequest()
{
    const std::lock_guard<std::mutex> sl(stateLock);

    if (queue.empty())
        return std::nullopt;

    auto next = queue.front();
    queue.pop_front();
    return next;
}

void ThumbnailCache::build(const Request& request)
{
    auto description = getDescription(request.key);
    std::optional<juce::MemoryBlock> levels;

    if (auto reader = engine.getAudioFileFormatManager().createCheckedReaderFor(request.file))
        levels = ThumbnailBuilder::build(*reader, samplesPerThumbSample, [this] { return threadShouldExit(); });

    if (levels)
    {
        keepInMemory(request.key, *levels);

        // A file that changed while it was read is not kept: its entry would describe neither state.
        if (request.keepOnDisk && describe(request.file) == description)
            writeEntry(request.key, description, *levels);
    }

    {
        const std::lock_guard<std::mutex> sl(stateLock);
        building.erase(request.key);
        built.add(request.key);
    }

    triggerAsyncUpdate();
}

void ThumbnailCache::run()
{
    while (!threadShouldExit())
    {
        if (auto next = takeNextRequest())
            build(*next);
        else
            wait(-1);
    }
}

void ThumbnailCache::handleAsyncUpdate()
{
    juce::Array<juce::int64> done;

    {
        const std::lock_guard<std::mutex> sl(stateLock);
        done.swapWith(built);
    }

    for (auto key : done)
        listeners.call([key](Listener& l) { l.thumbnailBuilt(key); });
}

} // namespace engine

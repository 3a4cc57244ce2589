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
constexpr int readBufferBytes = 1 << 18;

int chooseNumThreads(int asked)
{
    return asked > 0 ? asked : juce::jmax(1, juce::SystemStats::getNumCpus());
}

// About three minutes at 48 kHz: an hour is read in 21 parts, enough to keep every core busy
// whatever the number of files, few enough that opening a reader per part costs nothing.
constexpr juce::int64 defaultBlocksPerPart = 64;

juce::int64 chooseFramesPerPart(juce::int64 asked)
{
    const auto block = ThumbnailBuilder::getFramesPerBlock(ThumbnailCache::samplesPerThumbSample);
    return asked > 0 ? (asked + block - 1) / block * block : defaultBlocksPerPart * block;
}

} // namespace

ThumbnailCache::ThumbnailCache(Engine& e, int maxThumbsInMemory) : ThumbnailCache(e, maxThumbsInMemory, Seams{}) {}

ThumbnailCache::ThumbnailCache(Engine& e, int maxThumbsInMemory, Seams seams)
    : engine(e), maxInMemory((size_t) juce::jmax(1, maxThumbsInMemory)), openReader(std::move(seams.openReader)),
      framesPerPart(chooseFramesPerPart(seams.framesPerPart)),
      builders(std::make_unique<ThumbnailBuilderThreads>(chooseNumThreads(seams.numThreads), builderNiceness))
{
}

ThumbnailCache::~ThumbnailCache()
{
    closing = true;
    builders.reset();
    cancelPendingUpdate();
}

int ThumbnailCache::getNumThreads() const
{
    return builders->getNumThreads();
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
    return engine.getTemporaryFileManager().getThumbnailDirectory().getChildFile(juce::String::toHexString(key) +
                                                                                 ".thumb");
}

std::shared_ptr<const ThumbnailLevels> ThumbnailCache::find(juce::int64 key)
{
    const std::lock_guard<std::mutex> sl(stateLock);
    auto found = inMemory.find(key);
    return found != inMemory.end() ? found->second : nullptr;
}

void ThumbnailCache::keepInMemory(juce::int64 key, std::shared_ptr<const ThumbnailLevels> levels)
{
    const std::lock_guard<std::mutex> sl(stateLock);

    if (inMemory.insert_or_assign(key, std::move(levels)).second)
        oldestFirst.push_back(key);

    while (oldestFirst.size() > maxInMemory)
    {
        inMemory.erase(oldestFirst.front());
        oldestFirst.pop_front();
    }
}

std::shared_ptr<const ThumbnailLevels> ThumbnailCache::readEntry(juce::int64 key)
{
    auto description = getDescription(key);
    juce::FileInputStream in(getEntryFile(key));

    // Another key's entry under a colliding name, a truncated write or a damaged file all read
    // as missing, and the thumbnail is built again.
    if (description.isEmpty() || !in.openedOk() || in.readInt() != entryMagic || in.readString() != description)
        return nullptr;

    const auto size = in.readInt64();

    if (size <= 0 || size != in.getNumBytesRemaining())
        return nullptr;

    // The block read is the one drawn from: the levels are never copied or parsed one by one.
    juce::MemoryBlock levels;

    if (in.readIntoMemoryBlock(levels, (ssize_t) size) != (size_t) size)
        return nullptr;

    return ThumbnailLevels::fromBlock(std::move(levels), samplesPerThumbSample);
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

juce::uint64 ThumbnailCache::request(const juce::File& file, bool keepOnDisk)
{
    auto key = getKey(file);
    std::shared_ptr<Load> load;

    {
        const std::lock_guard<std::mutex> sl(stateLock);

        if (auto found = inMemory.find(key); found != inMemory.end())
        {
            // Loaded since the caller looked: it still hears of it.
            ready.emplace_back(key, found->second);
            triggerAsyncUpdate();
            return 0;
        }

        if (auto found = loading.find(key); found != loading.end())
        {
            ++found->second->waiting;
            return found->second->ticket;
        }

        load = std::make_shared<Load>();
        load->request = {file, key, keepOnDisk};
        load->ticket = ++lastTicket;
        loading.emplace(key, load);
    }

    builders->add([this, load] { run(load); });
    return load->ticket;
}

void ThumbnailCache::withdraw(juce::int64 key, juce::uint64 ticket)
{
    const std::lock_guard<std::mutex> sl(stateLock);
    auto found = loading.find(key);

    // A ticket of a load already over (or of one found in memory) is nothing to give back.
    if (found == loading.end() || found->second->ticket != ticket || --found->second->waiting > 0)
        return;

    found->second->abandoned = true;
    loading.erase(found);
}

std::unique_ptr<juce::AudioFormatReader> ThumbnailCache::openBuffered(const juce::File& file)
{
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return nullptr;

    // The readers ask for a few kilobytes at a time; straight from the file that is a call into
    // the system for each, which costs a quarter of a build.
    return engine.getAudioFileFormatManager().createCheckedReaderFor(
        std::make_unique<juce::BufferedInputStream>(stream.release(), readBufferBytes, true));
}

std::unique_ptr<juce::AudioFormatReader> ThumbnailCache::open(const juce::File& file)
{
    return openReader != nullptr ? openReader(file) : openBuffered(file);
}

void ThumbnailCache::run(const std::shared_ptr<Load>& load)
{
    if (shouldStop(*load))
        return;

    const auto& request = load->request;

    if (auto levels = request.keepOnDisk ? readEntry(request.key) : nullptr)
        return finish(load, levels);

    auto reader = open(request.file);
    auto block = reader != nullptr ? ThumbnailBuilder::makeBlock(*reader, samplesPerThumbSample) : std::nullopt;

    if (!block)
        return finish(load, nullptr);

    // A long file is read in parts by several builders at once, each with a reader of its own.
    load->block = std::move(*block);
    load->totalFrames = reader->lengthInSamples;
    load->numChannels = reader->numChannels;

    // Whatever the test's readers stand for, they are what is read.
    if (openReader == nullptr)
        load->pcm = ThumbnailBuilder::findPcmLayout(request.file, *reader);

    const auto numParts = (int) juce::jmax((juce::int64) 1, (load->totalFrames + framesPerPart - 1) / framesPerPart);
    load->partsLeft = numParts;

    for (int part = 1; part < numParts; ++part)
        builders->add([this, load, part] { buildPart(load, part, nullptr); });

    buildPart(load, 0, std::move(reader));
}

void ThumbnailCache::buildPart(const std::shared_ptr<Load>& load, int part,
                               std::unique_ptr<juce::AudioFormatReader> reader)
{
    const juce::Range<juce::int64> frames(part * framesPerPart, (part + 1) * framesPerPart);
    const auto stop = [this, &load] { return shouldStop(*load); };

    if (load->pcm)
    {
        if (!ThumbnailBuilder::fillPcmLevels(load->request.file, *load->pcm, samplesPerThumbSample, load->block, frames,
                                             stop))
            load->failed = true;
    }
    else
    {
        if (!shouldStop(*load) && reader == nullptr)
            reader = open(load->request.file);

        // A reader of another length would be of a file that changed meanwhile.
        const auto readable = reader != nullptr && reader->lengthInSamples == load->totalFrames &&
                              reader->numChannels == load->numChannels;

        if (!readable || !ThumbnailBuilder::fillLevels(*reader, samplesPerThumbSample, load->block, frames, stop))
            load->failed = true;

        reader.reset();
    }

    if (--load->partsLeft == 0)
        finish(load, load->failed ? nullptr : keepBuild(*load));
}

std::shared_ptr<const ThumbnailLevels> ThumbnailCache::keepBuild(Load& load)
{
    const auto& request = load.request;
    const auto description = getDescription(request.key);
    ++numBuilds;

    // A file that changed since it was asked for is not kept: its entry would describe neither state.
    if (request.keepOnDisk && describe(request.file) == description)
        writeEntry(request.key, description, load.block);

    return ThumbnailLevels::fromBlock(std::move(load.block), samplesPerThumbSample);
}

void ThumbnailCache::finish(const std::shared_ptr<Load>& load, const std::shared_ptr<const ThumbnailLevels>& levels)
{
    const auto key = load->request.key;

    if (levels != nullptr)
        keepInMemory(key, levels);

    {
        const std::lock_guard<std::mutex> sl(stateLock);
        auto found = loading.find(key);

        // An abandoned load has nobody to tell, and a newer one for its key may be under way.
        if (found == loading.end() || found->second != load)
            return;

        loading.erase(found);
        ready.emplace_back(key, levels);
    }

    triggerAsyncUpdate();
}

void ThumbnailCache::handleAsyncUpdate()
{
    std::vector<std::pair<juce::int64, std::shared_ptr<const ThumbnailLevels>>> done;

    {
        const std::lock_guard<std::mutex> sl(stateLock);
        done.swap(ready);
    }

    for (auto& [key, levels] : done)
        listeners.call([&](Listener& l) { l.thumbnailReady(key, levels); });
}

} // namespace engine

/*
 * Scans a folder in short slices on a shared thread and hands sorted copies of what it found to
 * readers. A request travels from the caller through pendingRequest to currentScan, which the
 * thread works on without a lock, and its results reach entries through publish. The two locks
 * guard the two ends of that path and are never held together, so neither callers nor readers wait
 * for disk access by the scan.
 */
#include "UI/Edit/FolderContentsList.h"

#include <algorithm>

namespace Orvantis
{

namespace
{
constexpr int SLICE_MS = 50;
constexpr int IDLE_WAIT_MS = 500;
} // namespace

// The state of one scan, kept between slices so that the next slice goes on where the last one
// stopped.
struct FolderContentsList::Scan
{
    Scan(const juce::File& folder, int whatToFind) : iterator(folder, false, "*", whatToFind) {}

    juce::RangedDirectoryIterator iterator;
    std::vector<Entry> found;
    // Counts from the request, so a scan that ends within 250 ms publishes once, at its end.
    juce::uint32 lastPublished = juce::Time::getMillisecondCounter();
};

FolderContentsList::FolderContentsList(const juce::FileFilter* fileFilter, juce::TimeSliceThread& sliceThread)
    : filter(fileFilter), thread(sliceThread)
{
}

FolderContentsList::~FolderContentsList()
{
    // Waits for a slice in progress, so the thread cannot use members that are being destroyed.
    thread.removeTimeSliceClient(this);
}

void FolderContentsList::setDirectory(const juce::File& folder, bool findDirectories, bool findFiles)
{
    directory = folder;
    includeDirectories = findDirectories;
    includeFiles = findFiles;
    refresh();
}

void FolderContentsList::refresh()
{
    auto whatToFind = (includeDirectories ? juce::File::findDirectories : 0) |
                      (includeFiles ? juce::File::findFiles : 0) | juce::File::ignoreHiddenFiles;

    {
        const juce::ScopedLock lock(requestLock);
        // A request the thread has not yet taken is replaced. The running scan is left alone, as
        // only the thread may touch it.
        pendingRequest = directory.isDirectory() ? std::make_unique<Scan>(directory, whatToFind) : nullptr;
    }

    scanning = true;

    if (!directory.isDirectory())
    {
        // Nothing to scan: the list empties at once.
        {
            const juce::ScopedLock lock(entriesLock);
            entries.clear();
        }
        scanning = false;
        sendChangeMessage();
        return;
    }

    thread.addTimeSliceClient(this);
    // After a finished scan the thread may not call again for up to 500 ms; moving to the front
    // starts the new scan without that wait.
    thread.moveToFrontOfQueue(this);
}

int FolderContentsList::getNumFiles() const
{
    const juce::ScopedLock lock(entriesLock);
    return (int) entries.size();
}

bool FolderContentsList::getEntry(int index, Entry& result) const
{
    // The index is checked under the lock that also covers the copy: a new batch may have
    // shortened the list since the caller read its size.
    const juce::ScopedLock lock(entriesLock);

    if (!juce::isPositiveAndBelow(index, (int) entries.size()))
        return false;

    result = entries[(size_t) index];
    return true;
}

juce::File FolderContentsList::getFile(int index) const
{
    Entry entry;
    return getEntry(index, entry) ? entry.file : juce::File();
}

bool FolderContentsList::isWanted(const juce::File& file, bool isDirectory) const
{
    if (filter == nullptr)
        return true;

    return isDirectory ? filter->isDirectorySuitable(file) : filter->isFileSuitable(file);
}

int FolderContentsList::useTimeSlice()
{
    {
        const juce::ScopedLock lock(requestLock);

        // Drops an unfinished scan together with whatever it had not yet published.
        if (pendingRequest != nullptr)
            currentScan = std::move(pendingRequest);
    }

    if (currentScan == nullptr)
        return IDLE_WAIT_MS;

    auto sliceEnd = juce::Time::getMillisecondCounter() + SLICE_MS;
    auto& scan = *currentScan;

    while (scan.iterator != juce::RangedDirectoryIterator())
    {
        const auto& item = *scan.iterator;

        if (isWanted(item.getFile(), item.isDirectory()))
            scan.found.push_back({item.getFile(), item.isDirectory(), item.getFileSize(), item.getModificationTime()});

        ++scan.iterator;

        // Checked after the step forward, so even a slow disk gets at least one entry further per
        // slice.
        if (juce::Time::getMillisecondCounter() >= sliceEnd)
            break;
    }

    auto finished = scan.iterator == juce::RangedDirectoryIterator();
    auto now = juce::Time::getMillisecondCounter();

    // Unsigned subtraction survives a wrap of the counter: from 4294967200 to 104 it gives 200,
    // still short of the 250 for a batch.
    if (finished || now - scan.lastPublished >= (juce::uint32) BATCH_INTERVAL_MS)
    {
        scan.lastPublished = now;
        // Passes a copy, since the scan goes on adding to found and each batch holds everything
        // found so far.
        publish(scan.found);
    }

    if (!finished)
        return 0;

    currentScan.reset();

    {
        // A refresh asked for while this scan ran keeps the list loading.
        const juce::ScopedLock lock(requestLock);
        if (pendingRequest == nullptr)
            scanning = false;
    }

    // The message from publish can arrive while the list still counts as loading; this one follows
    // the change of that state.
    sendChangeMessage();
    return IDLE_WAIT_MS;
}

void FolderContentsList::publish(std::vector<Entry> sorted)
{
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b)
              { return a.file.getFileName().compareNatural(b.file.getFileName()) < 0; });

    {
        const juce::ScopedLock lock(entriesLock);
        // The swap keeps the lock short: sorting is done before it, and the old entries are freed
        // with the parameter after it.
        entries.swap(sorted);
    }

    sendChangeMessage();
}

} // namespace Orvantis

#include "UI/Edit/DirectoryContentsChangeWatcher.h"

namespace Orvantis
{

DirectoryContentsChangeWatcher::DirectoryContentsChangeWatcher(juce::TimeSliceThread& sliceThread,
                                                               const juce::File& folder)
    : thread(sliceThread), directory(folder)
{
    thread.addTimeSliceClient(this, POLL_INTERVAL_MS);
}

DirectoryContentsChangeWatcher::~DirectoryContentsChangeWatcher()
{
    thread.removeTimeSliceClient(this);
}

void DirectoryContentsChangeWatcher::setDirectory(const juce::File& folder)
{
    const juce::ScopedLock scopedLock(lock);
    directory = folder;
}

juce::File DirectoryContentsChangeWatcher::getDirectory() const
{
    const juce::ScopedLock scopedLock(lock);
    return directory;
}

int DirectoryContentsChangeWatcher::useTimeSlice()
{
    auto folder = getDirectory();
    auto files = listAllFiles(folder);

    // The first listing of a new folder counts as a change too: files may have come between the
    // list's scan of it and this listing.
    auto changed = folder != listedDirectory ? folder != juce::File() : files != lastFiles;

    listedDirectory = folder;
    lastFiles.swapWith(files);

    if (changed)
        sendChangeMessage();

    return POLL_INTERVAL_MS;
}

juce::StringArray DirectoryContentsChangeWatcher::listAllFiles(const juce::File& folder)
{
    juce::StringArray paths;

    if (folder == juce::File() || !folder.isDirectory())
        return paths;

    // A link back up the tree would otherwise keep the listing going round for ever.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories,
                                                           juce::File::FollowSymlinks::noCycles))
        paths.add(entry.getFile().getFullPathName());

    return paths;
}

} // namespace Orvantis

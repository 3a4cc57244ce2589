#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Orvantis
{

/** The sorted entries of one folder, found by a scan on a time-slice thread and handed to the
    message thread in whole batches.

    It stands where a juce::DirectoryContentsList would, for folders of any size: the library's
    list re-sorts its whole array under its lock for every file it finds, so a folder of some
    thousand files keeps its thread busy for minutes and the message thread, which reads the list
    while drawing, waits on that lock. Here the scan collects entries privately, sorts them once
    per batch and swaps the batch in under a short lock: a change message follows each batch (at
    least every quarter of a second while a scan lasts, and at its end).

    Hidden files are skipped; the filter, when given, decides on the rest. setDirectory and
    refresh are called on the message thread; the readers may be called from any thread. The
    filter and the thread must outlive the list.
*/
class FolderContentsList : public juce::ChangeBroadcaster, private juce::TimeSliceClient
{
public:
    struct Entry
    {
        juce::File file;
        bool isDirectory = false;
        juce::int64 fileSize = 0;
        juce::Time modificationTime;
    };

    FolderContentsList(const juce::FileFilter*, juce::TimeSliceThread&);
    ~FolderContentsList() override;

    /** Starts a new scan of `folder`, listing sub-folders and files as asked. */
    void setDirectory(const juce::File& folder, bool includeDirectories, bool includeFiles);

    /** Scans the same folder again. */
    void refresh();

    const juce::File& getDirectory() const { return directory; }
    bool isFindingDirectories() const { return includeDirectories; }
    bool isFindingFiles() const { return includeFiles; }
    const juce::FileFilter* getFilter() const { return filter; }
    juce::TimeSliceThread& getTimeSliceThread() const { return thread; }

    int getNumFiles() const;
    bool getEntry(int index, Entry&) const;
    juce::File getFile(int index) const;

    /** Whether a scan has not yet delivered its last batch. */
    bool isStillLoading() const { return scanning.load(); }

    static constexpr int BATCH_INTERVAL_MS = 250;

private:
    struct Scan;

    int useTimeSlice() override;
    void publish(std::vector<Entry> sorted);
    bool isWanted(const juce::File&, bool isDirectory) const;

    const juce::FileFilter* const filter;
    juce::TimeSliceThread& thread;
    juce::File directory;
    bool includeDirectories = true, includeFiles = true;

    juce::CriticalSection requestLock; // guards pendingRequest
    std::unique_ptr<Scan> pendingRequest;
    std::unique_ptr<Scan> currentScan; // the thread's own
    std::atomic<bool> scanning{false};

    juce::CriticalSection entriesLock;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FolderContentsList)
};

} // namespace Orvantis

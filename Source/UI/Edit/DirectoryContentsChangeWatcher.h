#pragma once

#include <juce_events/juce_events.h>

namespace Orvantis
{

/** Notices files created, deleted or renamed anywhere under a folder by listing it, sub-folders
    and hidden files included, about once a second, and sends a change message when the list of
    paths differs from the last one (compared as the file system compares names: with case here).

    The listing runs on a time-slice thread, never on the message thread, since a project folder
    may hold thousands of files. setDirectory may be called on any thread; change messages arrive
    on the message thread. The thread must outlive the watcher.
*/
class DirectoryContentsChangeWatcher : public juce::ChangeBroadcaster, private juce::TimeSliceClient
{
public:
    explicit DirectoryContentsChangeWatcher(juce::TimeSliceThread&, const juce::File& directory = {});
    ~DirectoryContentsChangeWatcher() override;

    void setDirectory(const juce::File&);
    juce::File getDirectory() const;

    static constexpr int POLL_INTERVAL_MS = 1000;

private:
    int useTimeSlice() override;
    static juce::StringArray listAllFiles(const juce::File&);

    juce::TimeSliceThread& thread;
    juce::CriticalSection lock; // guards directory
    juce::File directory;
    juce::File listedDirectory; // the thread's own, as lastFiles
    juce::StringArray lastFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DirectoryContentsChangeWatcher)
};

} // namespace Orvantis

#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

namespace Orvantis
{

/** The status codes of an export and of the steps that report like one. 5, 6 and 7 are final. */
enum ExportJobStatus : int32_t
{
    exportIdle = 0,
    exportRendering = 1,
    exportSecondStage = 2, // normalising, converting, writing the video or the poly fragments
    exportCopying = 3,
    exportCopied = 4,
    exportDone = 5,
    exportCancelled = 6,
    exportFailed = 7
};

/** A status code and its error text, written by a job's thread and read by the message thread.

    Each access takes the record's own lock for the read or write alone. Assigning one record to
    another reads the source under its lock and then writes the destination under its own, never
    holding both, so a job can take over the outcome of a sub-step that reports in a record of its own.
*/
class SyncStatus
{
public:
    SyncStatus() = default;
    SyncStatus(int32_t status, const juce::String& errorText = {});
    SyncStatus(const SyncStatus& other);
    SyncStatus& operator=(const SyncStatus& other);

    void set(int32_t newStatus, const juce::String& newErrorText = {});

    /** Moves the status forward: refused (false) when it would lower the code or leave a final one,
        so that a late write can never undo a job's outcome.
    */
    bool advance(int32_t newStatus, const juce::String& newErrorText = {});

    static bool isFinal(int32_t status) { return status >= exportDone; }

    int32_t getStatus() const;

    /** The error text while the status is 7 (failed), otherwise empty. */
    juce::String getErrorMessage() const;

private:
    mutable std::mutex lock;
    int32_t status = exportIdle;
    juce::String errorText;
};

} // namespace Orvantis

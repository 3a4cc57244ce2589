#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** A file output stream that notices when its bytes did not reach the disk.

    juce::FileOutputStream drops the outcome of its last buffer flush, so a writer that fills a full
    disk can end "successfully" with a short file. This stream remembers every refused write and the
    furthest position written; after the stream has been closed, wasWrittenCompletely() compares that
    with the file's size. The audio writers hand the stream over to a juce::AudioFormatWriter, so the
    record lives outside the stream in a WriteRecord that the caller keeps.
*/
class CheckedFileOutputStream : public juce::FileOutputStream
{
public:
    struct WriteRecord
    {
        bool refusedWrite = false;
        juce::int64 furthestPosition = 0;
    };

    /** The record must outlive the stream. */
    CheckedFileOutputStream(const juce::File&, size_t bufferSize, WriteRecord&);

    /** Opens the file for writing from scratch: a file stream appends to what is there. False
        when the file cannot be opened or emptied.
    */
    bool openEmpty();

    bool write(const void*, size_t) override;
    bool writeRepeatedByte(juce::uint8, size_t) override;
    bool setPosition(juce::int64) override;

    /** Call after the stream was destroyed: true when every byte is in the file. */
    static bool wasWrittenCompletely(const juce::File&, const WriteRecord&);

private:
    bool note(bool accepted);

    WriteRecord& record;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CheckedFileOutputStream)
};

} // namespace Orvantis

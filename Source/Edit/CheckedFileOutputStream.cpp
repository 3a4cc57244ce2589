/*
 * Forwards writing and seeking to juce::FileOutputStream and notes each outcome in the caller's
 * WriteRecord, which is held against the file's size once the stream is closed.
 */
#include "Edit/CheckedFileOutputStream.h"

namespace Orvantis
{

CheckedFileOutputStream::CheckedFileOutputStream(const juce::File& file, size_t bufferSize, WriteRecord& recordToUse)
    : juce::FileOutputStream(file, bufferSize), record(recordToUse)
{
}

bool CheckedFileOutputStream::openEmpty()
{
    const bool emptied = openedOk() && juce::FileOutputStream::setPosition(0) && truncate().wasOk();
    // A new start needs a new record: a position left from earlier use would make the emptied file
    // look short.
    record = {};
    return emptied;
}

bool CheckedFileOutputStream::write(const void* data, size_t numBytes)
{
    return note(juce::FileOutputStream::write(data, numBytes));
}

bool CheckedFileOutputStream::writeRepeatedByte(juce::uint8 byte, size_t numBytes)
{
    return note(juce::FileOutputStream::writeRepeatedByte(byte, numBytes));
}

bool CheckedFileOutputStream::setPosition(juce::int64 position)
{
    // Moving flushes the buffer; a flush that fails shows only in the file's size at the end.
    record.furthestPosition = juce::jmax(record.furthestPosition, getPosition());
    return juce::FileOutputStream::setPosition(position);
}

bool CheckedFileOutputStream::note(bool accepted)
{
    // A refusal sticks; later accepted writes do not clear it.
    record.refusedWrite = record.refusedWrite || !accepted;
    // After 1000 bytes, a seek to 0 and a 44-byte write, this still says 1000.
    record.furthestPosition = juce::jmax(record.furthestPosition, getPosition());
    return accepted;
}

bool CheckedFileOutputStream::wasWrittenCompletely(const juce::File& file, const WriteRecord& record)
{
    return !record.refusedWrite && file.getSize() >= record.furthestPosition;
}

} // namespace Orvantis

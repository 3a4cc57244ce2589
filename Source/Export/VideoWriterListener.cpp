/*
 * Passes the end of a video write between threads: result and flag change under one lock, so a
 * reader that sees the flag set gets the matching result.
 */
#include "Export/VideoWriterListener.h"

namespace Orvantis
{

void VideoWriterListener::photoVideoWriterDidFinish(PhotoVideoWriter*, const juce::Result& newResult)
{
    const std::lock_guard<std::mutex> guard(lock);
    result = newResult;
    finished = true;
}

bool VideoWriterListener::hasFinished() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return finished;
}

juce::Result VideoWriterListener::getResult() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return result;
}

} // namespace Orvantis

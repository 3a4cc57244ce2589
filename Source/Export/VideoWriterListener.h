#pragma once

#include "Export/PhotoVideoWriter.h"

#include <mutex>

namespace Orvantis
{

/** Lets a job thread wait for a PhotoVideoWriter: the end arrives on the message thread and is
    kept under a lock until the job reads it.
*/
class VideoWriterListener : public PhotoVideoWriter::Listener
{
public:
    void photoVideoWriterProgress(PhotoVideoWriter*, double) override {}
    void photoVideoWriterDidFinish(PhotoVideoWriter*, const juce::Result& result) override;

    bool hasFinished() const;
    juce::Result getResult() const;

private:
    mutable std::mutex lock;
    bool finished = false;
    juce::Result result = juce::Result::ok();
};

} // namespace Orvantis

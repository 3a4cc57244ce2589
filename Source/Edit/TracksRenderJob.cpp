#include "Edit/TracksRenderJob.h"

namespace Orvantis
{

TracksRenderJob::TracksRenderJob(const TracksRenderJobParameters& params) : RenderJob("TracksRender"), parameters(params)
{
}

juce::ThreadPoolJob::JobStatus TracksRenderJob::runJob()
{
    if (getNumRenders() == 0)
        complete(juce::Result::ok());
    else if (!waitForRenders())
        complete(canceledResult);

    stopListening();
    return jobHasFinished;
}

void TracksRenderJob::rendersFinished(bool allSucceeded)
{
    bool usable = allSucceeded;

    for (const auto& info : parameters.infos)
        usable = usable && isUsableRender(info.file);

    if (!usable)
        for (const auto& info : parameters.infos)
            info.file.deleteFile();

    // Completion before the done flag: whoever waits for this job reads the result once it ends.
    complete(usable ? juce::Result::ok() : juce::Result::fail(juce::translate("Failed to render the audio.")));
    markDone();
}

} // namespace Orvantis

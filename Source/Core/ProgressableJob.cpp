/*
 * Gives jobs null-tolerant reporting to their owner and one shared result that stands for
 * cancellation.
 */
#include "Core/ProgressableJob.h"

namespace Orvantis
{

const juce::Result ProgressableJob::canceledResult = juce::Result::fail("canceled");

ProgressableJob::ProgressableJob(const juce::String& name) : engine::ThreadPoolJobWithProgress(name) {}

ProgressableJob::~ProgressableJob() = default;

bool ProgressableJob::isCanceled(const juce::Result& result)
{
    // Results carry no code, so the text decides: a real failure worded exactly "canceled" would
    // count as a cancellation.
    return result.failed() && result.getErrorMessage() == canceledResult.getErrorMessage();
}

void ProgressableJob::reportProgress(float fractionDone) const
{
    if (onProgress)
        onProgress(fractionDone);
}

void ProgressableJob::reportCompletion(const juce::Result& result) const
{
    if (onComplete)
        onComplete(result);
}

} // namespace Orvantis

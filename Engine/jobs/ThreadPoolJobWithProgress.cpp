/*
 * Takes a job off its manager's list on destruction, unless it was never added or the manager went
 * first.
 */
#include "Engine/jobs/ThreadPoolJobWithProgress.h"
#include "Engine/jobs/BackgroundJobManager.h"

namespace engine
{

ThreadPoolJobWithProgress::ThreadPoolJobWithProgress(const juce::String& name) : juce::ThreadPoolJob(name) {}

ThreadPoolJobWithProgress::~ThreadPoolJobWithProgress()
{
    if (auto* owner = manager.load())
        owner->removeJob(*this);
}

} // namespace engine

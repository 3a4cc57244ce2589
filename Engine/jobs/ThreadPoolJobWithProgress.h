#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

class BackgroundJobManager;

/** A job for the engine's background pool that reports its progress.
    Progress and canCancel() are asked from several threads and must not block.
*/
class ThreadPoolJobWithProgress : public juce::ThreadPoolJob
{
public:
    explicit ThreadPoolJobWithProgress(const juce::String& name);
    ~ThreadPoolJobWithProgress() override;

    virtual float getCurrentTaskProgress() = 0;
    virtual bool canCancel() const { return false; }

private:
    friend class BackgroundJobManager;
    std::atomic<BackgroundJobManager*> manager{nullptr};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThreadPoolJobWithProgress)
};

} // namespace engine

#pragma once

#include <Engine/engine.h>

#include <condition_variable>
#include <mutex>

namespace Orvantis
{

/** Lets an export job's thread wait for one of the engine's renders.

    The engine tells it of the render's end (on the message thread, also when it registered after
    the end); the job reads the two flags under the lock from its own thread, finished first.
    One listener serves one render at a time: listenTo() clears what an earlier render left, so a
    reused listener never reports the previous render's end for the next one.
*/
class RenderingJobListener : public engine::RenderManager::Job::Listener
{
public:
    RenderingJobListener() = default;
    ~RenderingJobListener() override = default;

    /** Starts listening to a render, with both flags cleared. */
    void listenTo(engine::RenderManager::Job&);

    void jobStarted(engine::RenderManager::Job&) override {}

    /** Stores the outcome and stops listening, so it is never called twice for one render. */
    void jobFinished(engine::RenderManager::Job&, bool completedOk) override;

    bool hasFinished() const;

    /** Waits up to timeoutMs for the render's end; answers hasFinished(). */
    bool waitForFinish(int timeoutMs) const;

    /** Meaningful once hasFinished() answers true. */
    bool hasCompletedOk() const;

private:
    mutable std::mutex lock;
    mutable std::condition_variable finishedChanged;
    bool finished = false;
    bool completedOk = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenderingJobListener)
};

} // namespace Orvantis

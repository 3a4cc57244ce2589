#pragma once

#include "Core/ProgressableJob.h"

#include "Engine/engine.h"

#include <atomic>

namespace Orvantis
{

/** Base of the jobs that wait for renders of the engine: the clip combine, the tracks render and the
    sound pad render. It keeps the engine render jobs it waits for, listens to each of them once,
    answers the mean of their progress, and offers the poll loop and the once-only completion that
    the three share.

    The engine reports each render's end on the message thread; when the last one has ended the
    subclass hears rendersFinished() there. A cancelled job stops its renders; either way the
    completion reaches onComplete exactly once.
*/
class RenderJob : public ProgressableJob, public engine::RenderManager::Job::Listener
{
public:
    ~RenderJob() override;

    /** The mean progress of the renders, 0 without any. */
    float getCurrentTaskProgress() override;
    bool canCancel() const override { return true; }

    /** Keeps a started render and listens to it. Call on the message thread, before runJob() or
        from within a callBlocking, so that no render's end is counted before all are known.
    */
    void addRender(engine::RenderManager::Job::Ptr);

    /** Starts an engine render of `options` into `file` (deleted first) at the given format. */
    static engine::RenderManager::Job::Ptr startRender(engine::Edit&, engine::RenderOptions&, const juce::File& file,
                                                       double sampleRate, int bitDepth, bool mono);

    /** True when the file is audio that the engine's formats read and holds at least one sample. */
    static bool isUsableRender(const juce::File&);

protected:
    explicit RenderJob(const juce::String& name);

    /** Reports progress every 100 ms until the done flag is set (true) or the job is asked to stop
        (false; the renders are told to stop). Answers true at once when there is no render.
    */
    bool waitForRenders();

    /** No render callback runs or will start after this returns. */
    void stopListening();

    /** Stops listening, then tells every render to stop (a stopped render deletes its file). */
    void stopRenders();

    /** Message thread, once, when the last render has ended; `allSucceeded` is false when any failed. */
    virtual void rendersFinished(bool allSucceeded) = 0;

    /** Ends the poll loop. */
    void markDone() { done = true; }
    bool isDone() const { return done; }

    /** Hands the result to onComplete the first time only. */
    void complete(const juce::Result&);

    int getNumRenders() const { return renders.size(); }

private:
    void jobStarted(engine::RenderManager::Job&) override {}
    void jobFinished(engine::RenderManager::Job&, bool completedOk) override;

    juce::ReferenceCountedArray<engine::RenderManager::Job, juce::CriticalSection> renders;
    int numFinished = 0;       // message thread only
    bool anyRenderFailed = false; // message thread only
    std::atomic<bool> done{false};
    std::atomic<bool> completed{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenderJob)
};

} // namespace Orvantis

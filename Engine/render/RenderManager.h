#pragma once

#include "Engine/jobs/ThreadPoolJobWithProgress.h"

#include <juce_events/juce_events.h>

namespace engine
{

class Engine;

/** Runs renders on a pool of its own (apart from the BackgroundJobManager's, whose jobs may
    block a thread while they wait for a render) and keeps each job alive until it has left the
    pool and told its listeners; a job is then released on the message thread. Built and
    destroyed on the message thread; destruction stops every render and waits for it.
*/
class RenderManager : private juce::Timer
{
public:
    explicit RenderManager(Engine&);
    ~RenderManager() override;

    class Job;

    /** Queues the job at once; any thread. */
    void addJob(Job*);

    Engine& engine;

private:
    void timerCallback() override;

    static constexpr int numRenderThreads = 3;

    juce::ThreadPool pool{numRenderThreads};
    juce::CriticalSection jobsLock;
    juce::ReferenceCountedArray<Job> jobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenderManager)
};

/** One render on the RenderManager's pool, with its progress and its listeners.

    Listener guarantees:
    - jobFinished arrives on the message thread, exactly once for every registered listener,
      also for one added after the job ended.
    - jobStarted arrives (on the message thread) only for listeners registered before the start.
    - add and remove work from any thread and from inside a callback; once removeListener
      returns, no callback to that listener runs or will start. So never call removeListener
      while holding a lock that a listener callback takes.
*/
class RenderManager::Job : public ThreadPoolJobWithProgress, public juce::ReferenceCountedObject, private juce::AsyncUpdater
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<Job>;

    ~Job() override;

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void jobStarted(Job&) = 0;
        virtual void jobFinished(Job&, bool completedOk) = 0;
    };

    void addListener(Listener*);
    void removeListener(Listener*);

    /** Frames done over frames to do; any thread. */
    float getCurrentTaskProgress() override { return progress.load(); }
    bool canCancel() const override { return true; }

    bool hasFinished() const { return stage.load() == Stage::finished; }
    /** Meaningful once hasFinished(). */
    bool wasSuccessful() const { return succeeded.load(); }

protected:
    explicit Job(const juce::String& name);

    /** The work, on a render thread: true when its output is complete. */
    virtual bool render() = 0;

    /** Message thread: whether what the job renders from has gone, so it must stop. */
    virtual bool hasLostSource() const { return false; }

    /** Message thread, once, after render() and before any jobFinished: drop what must die there. */
    virtual void renderEnded() {}

    std::atomic<float> progress{0.0f};

private:
    friend class RenderManager;

    enum class Stage
    {
        queued,
        running,
        finished
    };

    struct Registration
    {
        Listener* listener;
        bool wantsStart, startSent = false, finishSent = false;
    };

    JobStatus runJob() override;
    void handleAsyncUpdate() override;
    bool deliverNextCallback();
    bool isDone() const;

    std::atomic<Stage> stage{Stage::queued};
    std::atomic<bool> succeeded{false}, endHandled{false};
    juce::CriticalSection registrationLock, callbackLock;
    std::vector<Registration> registrations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Job)
};

} // namespace engine

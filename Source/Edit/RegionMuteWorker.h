#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Rewrites audio files as WAV copies in which one time range is silenced (mute region), or in which
    everything but that range is silenced (play region), with a 10 ms linear fade at each edge.

    The edit window makes one worker per operation, gives it one target per source file, starts it
    and, once onFinished has come, puts the written files in place of the clips' sources. The files
    are processed in parallel, one job per file on the worker's own thread pool; onProgress and
    onFinished are called on the message thread, and change messages tell listeners about progress
    and each finished target. A worker runs one batch: after onFinished it reports nothing more.
    Held by reference-counted pointers; create() makes the implementation.
*/
class RegionMuteWorker : public juce::ReferenceCountedObject, public juce::ChangeBroadcaster
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<RegionMuteWorker>;

    struct Parameters
    {
        struct TargetInfo
        {
            juce::File source;        // any format of the basic audio formats
            juce::File destination;   // the WAV file to write; overwritten, never the source itself
            juce::Range<double> range; // seconds from the start of the source
        };

        juce::Array<TargetInfo> targets;
        bool playRegion = false; // false: silence the range; true: silence all but the range
    };

    static Ptr create();

    ~RegionMuteWorker() override = default;

    /** Set both before start(); called on the message thread. */
    std::function<void(double)> onProgress;
    std::function<void()> onFinished;

    virtual Parameters getParameters() const = 0;
    /** Replaces the parameters for the next start(). */
    virtual void setParameters(const Parameters&) = 0;
    virtual bool isRunning() const = 0;
    /** Samples written over samples to write, 0 to 1; 0 while there is nothing to write. */
    virtual double getProgress() const = 0;
    /** One result per target, in target order; a failure holds its reason. */
    virtual juce::Array<juce::Result> getResultList() const = 0;
    virtual bool isAborted() const = 0;

    /** Starts the jobs; false when the worker is running or a target cannot be processed (then no job
        runs at all). onFinished follows in every case.
    */
    virtual bool start() = 0;
    /** Asks every job to stop; unfinished targets end as "canceled". */
    virtual void abort() = 0;
    /** Takes the jobs off the pool, letting running ones end; false when that took longer. */
    virtual bool waitForFinish(int timeoutMs) = 0;
};

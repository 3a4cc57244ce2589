#pragma once

#include "Edit/RegionMuteWorker.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

/** The RegionMuteWorker: one juce::ThreadPoolJob per target on a pool of at most one thread per
    physical core, reporting to the message thread through its AsyncUpdater.
*/
class RegionMuteWorkerImpl final : public RegionMuteWorker, private juce::AsyncUpdater
{
public:
    RegionMuteWorkerImpl();
    ~RegionMuteWorkerImpl() override;

    Parameters getParameters() const override;
    void setParameters(const Parameters&) override;
    bool isRunning() const override;
    double getProgress() const override;
    juce::Array<juce::Result> getResultList() const override;
    bool isAborted() const override;
    bool start() override;
    void abort() override;
    bool waitForFinish(int timeoutMs) override;

    /** Writes one target: the source's samples through the region's gain into a WAV file of the
        source's rate, channels, bit depth and metadata.
    */
    class Job : public juce::ThreadPoolJob
    {
    public:
        Job(juce::AudioFormatReader&, const juce::File& destination, juce::Range<double> range, bool playRegion,
            std::function<void(int)> onSamplesDone, std::function<void(const juce::Result&)> onDone);

        JobStatus runJob() override;

        /** Hands the result to the completion callback unless the job has already reported; the
            worker reports "canceled" this way for a job that the pool let go of before it ran.
        */
        void reportUnlessReported(const juce::Result&);

        /** The gain of every sample of a file: 0 or 1, reached through a linear ramp of `fadeLength`
            steps that starts at the first sample past each edge.
        */
        class GainRamp
        {
        public:
            GainRamp(juce::int64 regionStart, juce::int64 regionEnd, bool playRegion, int fadeLength);

            /** Fills `gains` with the gains of samples position .. position + numSamples - 1; call
                with consecutive blocks from position 0.
            */
            void fill(float* gains, juce::int64 position, int numSamples);

        private:
            int wantedSteps(juce::int64 position) const;

            juce::int64 regionStart, regionEnd;
            bool playRegion;
            int fadeSteps;
            int steps; // the running gain is steps / fadeSteps
        };

    private:
        juce::Result write();

        juce::AudioFormatReader& reader;
        juce::File destination;
        juce::Range<double> range;
        bool playRegion;
        std::function<void(int)> onSamplesDone;
        std::function<void(const juce::Result&)> onDone;
        std::atomic<bool> reported{false};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Job)
    };

private:
    void handleAsyncUpdate() override;
    void reset();
    /** Opens every source; false (with the results filled in) when any target cannot be processed. */
    bool openSources();
    std::unique_ptr<Job> makeJob(int targetIndex);
    void setResult(int targetIndex, const juce::Result&);
    void reportJobsThatNeverRan();

    juce::AudioFormatManager formatManager;
    Parameters parameters;
    mutable juce::CriticalSection resultLock; // the jobs fill their slots while the owner reads
    juce::Array<juce::Result> results;
    // Declared so that the pool goes first, then the jobs, then the readers they read.
    std::vector<std::unique_ptr<juce::AudioFormatReader>> readers;
    std::vector<std::unique_ptr<Job>> jobs;
    std::unique_ptr<juce::ThreadPool> pool;
    juce::int64 totalSamples = 0;
    std::atomic<juce::int64> samplesDone{0};
    std::atomic<int> jobsDone{0};
    std::atomic<bool> aborted{false};
    bool finished = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RegionMuteWorkerImpl)
};

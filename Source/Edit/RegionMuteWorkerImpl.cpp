/*
 * Runs a batch of WAV rewrites on a thread pool and brings the outcome back to the message thread.
 * start opens all sources before it makes one job per target, and each job reads, scales and
 * writes its file block by block. The jobs report through callbacks into atomic counters and a
 * locked result list, then trigger an update, in which handleAsyncUpdate calls onProgress or, once
 * all jobs have reported, onFinished. The end is found by counting reports, so a job that is
 * dropped before it runs must be reported as well.
 */
#include "Edit/RegionMuteWorkerImpl.h"

#include "Core/AudioFileWriting.h"
#include "Edit/CheckedFileOutputStream.h"
#include "Engine/files/AudioFileFormatManager.h"

namespace
{
constexpr int blockSize = 4096;
constexpr size_t outputBufferSize = 16384;
constexpr double fadeSeconds = 0.01;
constexpr int updatePauseMs = 10;

struct WriteFailure
{
    juce::String text;
};
} // namespace

RegionMuteWorker::Ptr RegionMuteWorker::create()
{
    return new RegionMuteWorkerImpl();
}

//==============================================================================
RegionMuteWorkerImpl::RegionMuteWorkerImpl()
{
    formatManager.registerBasicFormats();
}

RegionMuteWorkerImpl::~RegionMuteWorkerImpl()
{
    // The jobs' callbacks use this object, so the pool has to be gone before the members are. Its
    // last jobs may still trigger an update, hence the cancel comes after it.
    abort();
    pool.reset();
    cancelPendingUpdate();
}

RegionMuteWorker::Parameters RegionMuteWorkerImpl::getParameters() const
{
    return parameters;
}

void RegionMuteWorkerImpl::setParameters(const Parameters& newParameters)
{
    parameters = newParameters;
}

bool RegionMuteWorkerImpl::isRunning() const
{
    // A job counts as done once it has reported, even before the pool has let go of it, so that the
    // update its report posts sees the end.
    return pool != nullptr && jobsDone.load() < (int) jobs.size();
}

double RegionMuteWorkerImpl::getProgress() const
{
    if (totalSamples <= 0)
        return 0.0;

    return (double) samplesDone.load() / (double) totalSamples;
}

juce::Array<juce::Result> RegionMuteWorkerImpl::getResultList() const
{
    const juce::ScopedLock guard(resultLock);
    return results;
}

bool RegionMuteWorkerImpl::isAborted() const
{
    return aborted;
}

bool RegionMuteWorkerImpl::start()
{
    if (isRunning())
    {
        triggerAsyncUpdate();
        return false;
    }

    reset();

    if (!openSources())
    {
        triggerAsyncUpdate();
        return false;
    }

    if (parameters.targets.isEmpty())
    {
        // Without targets there is no pool, so isRunning is false and this update goes straight to
        // onFinished.
        triggerAsyncUpdate();
        return true;
    }

    const auto numThreads = juce::jmin(parameters.targets.size(), juce::SystemStats::getNumPhysicalCpus());
    pool = std::make_unique<juce::ThreadPool>(juce::jmax(1, numThreads));

    // isRunning compares jobsDone with the size of this list, so the list is complete before the
    // first job can report.
    for (int i = 0; i < parameters.targets.size(); ++i)
        jobs.push_back(makeJob(i));

    for (auto& job : jobs)
        pool->addJob(job.get(), false);

    return true;
}

void RegionMuteWorkerImpl::abort()
{
    if (pool == nullptr)
        return;

    aborted = true;

    // A job still queued is taken off the pool, since the pool drops a stopped queued job unheard.
    for (auto& job : jobs)
        if (!pool->removeJob(job.get(), false, 0))
            job->signalJobShouldExit();

    reportJobsThatNeverRan();
}

bool RegionMuteWorkerImpl::waitForFinish(int timeoutMs)
{
    if (pool == nullptr)
        return true;

    // Running jobs are waited for but not told to stop; queued ones are dropped and then reported
    // as "canceled".
    const auto allEnded = pool->removeAllJobs(false, timeoutMs);
    reportJobsThatNeverRan();
    return allEnded;
}

// runJob reports before the pool lets go of its job, so for a job that has run this call does
// nothing. A job still in the pool is left to report by itself.
void RegionMuteWorkerImpl::reportJobsThatNeverRan()
{
    for (auto& job : jobs)
        if (!pool->contains(job.get()))
            job->reportUnlessReported(juce::Result::fail("canceled"));
}

void RegionMuteWorkerImpl::handleAsyncUpdate()
{
    if (finished)
        return;

    // Triggers that arrive during this pause merge into one further update, which limits
    // onProgress to about 100 calls a second however fast the blocks are written.
    juce::Thread::sleep(updatePauseMs);

    if (isRunning())
    {
        if (onProgress)
            onProgress(getProgress());

        return;
    }

    // onFinished may release the last pointer to this worker; without this one, the assignment
    // below would write to a deleted object.
    const Ptr keepAlive(this);

    if (onFinished)
        onFinished();

    finished = true;
}

void RegionMuteWorkerImpl::reset()
{
    // The pool goes first because its jobs use the readers. finished is not cleared here, so a
    // worker that has called onFinished stays silent afterwards.
    pool.reset();
    jobs.clear();
    readers.clear();
    {
        const juce::ScopedLock guard(resultLock);
        results.clearQuick();
    }
    totalSamples = 0;
    samplesDone = 0;
    jobsDone = 0;
    aborted = false;
}

bool RegionMuteWorkerImpl::openSources()
{
    juce::Array<juce::Result> opened;
    bool allOpened = true;

    for (const auto& target : parameters.targets)
    {
        // Writing a file over itself would truncate the very samples it is about to read.
        const bool overwritesSource = target.destination == target.source;
        auto reader = overwritesSource
                          ? nullptr
                          : engine::AudioFileFormatManager::keepIfSane(
                                std::unique_ptr<juce::AudioFormatReader>(formatManager.createReaderFor(target.source)));

        if (overwritesSource)
            opened.add(juce::Result::fail("destination is the source"));
        else if (reader == nullptr)
            opened.add(juce::Result::fail("failed to open for read"));
        else
            opened.add(juce::Result::ok());

        allOpened = allOpened && reader != nullptr;

        if (reader != nullptr)
            totalSamples += reader->lengthInSamples;

        // Added for each target in turn, so reader and target share an index; makeJob relies on
        // this and on none being null when all were opened.
        readers.push_back(std::move(reader));
    }

    // If only the second of three sources cannot be opened, the results read "not processed",
    // "failed to open for read", "not processed".
    if (!allOpened)
    {
        // No job runs, so a target that could be opened has no file either.
        for (auto& result : opened)
            if (result.wasOk())
                result = juce::Result::fail("not processed");

        readers.clear();
        totalSamples = 0;
    }

    const juce::ScopedLock guard(resultLock);
    results = opened;
    return allOpened;
}

std::unique_ptr<RegionMuteWorkerImpl::Job> RegionMuteWorkerImpl::makeJob(int targetIndex)
{
    const auto& target = parameters.targets.getReference(targetIndex);

    auto onSamplesDone = [this](int numSamples)
    {
        samplesDone += numSamples;
        triggerAsyncUpdate();
        sendChangeMessage();
    };

    auto onDone = [this, targetIndex](const juce::Result& result)
    {
        // The result is stored before the count rises, so whoever sees the last job counted also
        // finds its result.
        setResult(targetIndex, result);
        ++jobsDone;
        sendChangeMessage();
        triggerAsyncUpdate();
    };

    return std::make_unique<Job>(*readers[(size_t) targetIndex], target.destination, target.range,
                                 parameters.playRegion, std::move(onSamplesDone), std::move(onDone));
}

void RegionMuteWorkerImpl::setResult(int targetIndex, const juce::Result& result)
{
    const juce::ScopedLock guard(resultLock);
    results.set(targetIndex, result);
}

//==============================================================================
RegionMuteWorkerImpl::Job::Job(juce::AudioFormatReader& readerToUse, const juce::File& destinationFile,
                               juce::Range<double> regionRange, bool isPlayRegion,
                               std::function<void(int)> samplesDoneCallback,
                               std::function<void(const juce::Result&)> doneCallback)
    : juce::ThreadPoolJob("rmw"), reader(readerToUse), destination(destinationFile), range(regionRange),
      playRegion(isPlayRegion), onSamplesDone(std::move(samplesDoneCallback)), onDone(std::move(doneCallback))
{
}

juce::ThreadPoolJob::JobStatus RegionMuteWorkerImpl::Job::runJob()
{
    const juce::ScopedNoDenormals noDenormals;
    reportUnlessReported(write());
    return jobHasFinished;
}

void RegionMuteWorkerImpl::Job::reportUnlessReported(const juce::Result& result)
{
    if (!reported.exchange(true))
        onDone(result);
}

juce::Result RegionMuteWorkerImpl::Job::write()
{
    using Orvantis::CheckedFileOutputStream;

    // Declared outside the inner block because it is needed after the writer and its stream are
    // destroyed; errors can still occur while the file is being closed.
    CheckedFileOutputStream::WriteRecord writeRecord;

    try
    {
        {
            auto stream = std::make_unique<CheckedFileOutputStream>(destination, outputBufferSize, writeRecord);

            if (!stream->openEmpty())
                throw WriteFailure{"failed to open for write"};

            juce::WavAudioFormat wav;
            auto writer =
                Orvantis::createWriterOnStream(wav, std::move(stream), reader.sampleRate,
                                               juce::AudioChannelSet::canonicalChannelSet((int) reader.numChannels),
                                               (int) reader.bitsPerSample, reader.metadataValues);

            if (writer == nullptr)
                throw WriteFailure{"failed to create a format writer"};

            const auto sampleRate = reader.sampleRate;
            const auto fadeLength = juce::roundToInt(sampleRate * fadeSeconds);
            // The fraction of a sample is cut off: 1.5 s at 44100 Hz is sample 66150. The fade at
            // that rate is 441 steps.
            GainRamp ramp((juce::int64) (range.getStart() * sampleRate), (juce::int64) (range.getEnd() * sampleRate),
                          playRegion, fadeLength);

            juce::AudioBuffer<float> buffer((int) reader.numChannels, blockSize);
            juce::HeapBlock<float> gains(blockSize);

            // A stop request is noticed between blocks, so at most the current block is still
            // written. A file of 10000 samples is handled as 4096, 4096 and 1808.
            for (juce::int64 position = 0; position < reader.lengthInSamples && !shouldExit(); position += blockSize)
            {
                const auto numSamples = (int) juce::jmin((juce::int64) blockSize, reader.lengthInSamples - position);

                if (!reader.read(&buffer, 0, numSamples, position, true, true))
                    throw WriteFailure{"failed to write"};

                ramp.fill(gains, position, numSamples);

                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    juce::FloatVectorOperations::multiply(buffer.getWritePointer(channel), gains, numSamples);

                if (!writer->writeFromAudioSampleBuffer(buffer, 0, numSamples))
                    throw WriteFailure{"failed to write"};

                onSamplesDone(numSamples);
            }
        } // the writer closes the file here

        if (!CheckedFileOutputStream::wasWrittenCompletely(destination, writeRecord))
            throw WriteFailure{"failed to write"};
    }
    catch (const WriteFailure& failure)
    {
        return juce::Result::fail(failure.text);
    }

    // The loop also ends early on a stop request, so reaching this point does not by itself mean
    // that the whole source was written.
    return shouldExit() ? juce::Result::fail("canceled") : juce::Result::ok();
}

//==============================================================================
RegionMuteWorkerImpl::Job::GainRamp::GainRamp(juce::int64 start, juce::int64 end, bool isPlayRegion, int fadeLength)
    : regionStart(start), regionEnd(end), playRegion(isPlayRegion), fadeSteps(juce::jmax(1, fadeLength)),
      steps(wantedSteps(0))
{
}

// Full gain is wanted inside the region when playing it and outside when muting it. The end is
// excluded, so an empty range leaves the file unchanged in mute mode and silences all of it in
// play mode. The constructor starts from the value for position 0, so sample 0 needs no fade.
int RegionMuteWorkerImpl::Job::GainRamp::wantedSteps(juce::int64 position) const
{
    const bool inside = regionStart <= position && position < regionEnd;
    return inside == playRegion ? fadeSteps : 0;
}

// steps moves by at most one per sample and carries over between calls, which is why the blocks
// must be consecutive. Muting from sample 1000 with 441 steps gives 440/441 there and reaches 0 at
// sample 1440. In a region shorter than the fade, the gain turns back before it gets to its
// target.
void RegionMuteWorkerImpl::Job::GainRamp::fill(float* gains, juce::int64 position, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto wanted = wantedSteps(position + i);

        if (steps < wanted)
            ++steps;
        else if (steps > wanted)
            --steps;

        // Dividing a whole count gives exactly 0 and 1 at the ends, with no rounding error
        // building up along the ramp.
        gains[i] = (float) steps / (float) fadeSteps;
    }
}

/*
 * Runs the automatic effect on a pool thread: it puts a gate on the tracks, has a second pool job
 * render them to temporary files, then moves or normalises each file to its destination. onRunJob
 * chains the steps, and each step runs only if the ones before it succeeded. `tracks` and
 * `renderInfos` are parallel arrays, so an index means the same track in both. A scope guard
 * undoes the gates and temporary files, and runJob turns exceptions into a failed result before it
 * reports completion.
 */
#include "Edit/AutomaticEffectJob.h"

#include "Core/AudioFileWriting.h"
#include "Core/ScopeExit.h"
#include "Edit/CallBlockingForce.h"
#include "Edit/CheckedFileOutputStream.h"
#include "Edit/EditHelper.h"

#include <cmath>

namespace Orvantis
{

// Decibels convert to amplitude as 10^(dB / 20), so -1 dB is 10^-0.05, about 0.891.
const double automaticEffectDefaultTargetPeakLevel = std::pow(10.0, -0.05);

namespace
{
constexpr int pollIntervalMs = 100;
constexpr int poolRemovalTimeoutMs = 10000;
constexpr int blockSize = 4096;
constexpr size_t outputBufferSize = 32768;
constexpr int renderBitDepth = 24;
constexpr double renderSampleRate = 96000.0;
// The two weights add up to 1. With the render finished and normalisation half done, the job
// stands at 0.8 + 0.2 * 0.5 = 0.9.
constexpr float renderWeight = 0.8f;
constexpr float normalizationWeight = 0.2f;

struct GatePresetValue
{
    const char* parameterID;
    float value;
};

// startRender passes over an identifier the plug-in does not know, so a misspelt one changes
// nothing and raises no error.
constexpr GatePresetValue gatePreset[] = {{"rectattack", 0.0417755f},
                                          {"rectrelease", 0.0621633f},
                                          {"gateattack", 0.005f},
                                          {"gaterelease", 0.1539082f},
                                          {"threshold", -45.0f}};

// Only `text` goes through translation; `detail` is appended as it is. Variable parts such as
// paths belong in `detail`, or the lookup of the text would not match.
juce::Result failure(const char* text, const juce::String& detail = {})
{
    return juce::Result::fail(juce::translate(text) + detail);
}
} // namespace

// Copies the track list but keeps only a reference to the edit, which must therefore outlive the
// job.
AutomaticEffectJob::AutomaticEffectJob(engine::Edit& editToUse,
                                       const juce::Array<AutomaticEffectJobParameters::TrackInfo>& tracksToDo)
    : ProgressableJob("AutomaticEfect"), edit(editToUse), tracks(tracksToDo)
{
}

AutomaticEffectJob::~AutomaticEffectJob() = default;

// Reads two atomics, so it can be called from another thread while the job is running.
float AutomaticEffectJob::getCurrentTaskProgress()
{
    return renderWeight * (float) renderProgress.load() + normalizationWeight * (float) normalizationProgress.load();
}

void AutomaticEffectJob::reportOwnProgress()
{
    reportProgress(getCurrentTaskProgress());
}

juce::ThreadPoolJob::JobStatus AutomaticEffectJob::runJob()
{
    juce::Result result = juce::Result::ok();

    // std::bad_alloc derives from std::exception, so its handler has to come first to give its own
    // message.
    try
    {
        result = onRunJob();
    }
    catch (const std::bad_alloc& e)
    {
        result = juce::Result::fail(juce::translate("Memory insufficient: ") + e.what());
    }
    catch (const std::exception& e)
    {
        result = juce::Result::fail(juce::translate("Unknown error: ") + e.what());
    }
    catch (...)
    {
        result = juce::Result::fail(juce::translate("Unknown error."));
    }

    // Success, failure, cancellation and exceptions all arrive here. onRunJob has unwound by then,
    // so its cleanup has run before the completion is reported.
    reportCompletion(result);
    return jobHasFinished;
}

juce::Result AutomaticEffectJob::onRunJob()
{
    // Declared before the cleanup guard and so destroyed after it: the removal of the gates is
    // covered as well as their insertion.
    const engine::UndoTransactionInhibitor inhibitor(edit);
    const auto temporaryFolder = edit.engine.getTemporaryFileManager().getTempDirectory().getChildFile("automatic");

    // The folder name is the same for each run, so whatever an earlier run left is deleted first.
    temporaryFolder.deleteRecursively();
    const auto made = temporaryFolder.createDirectory();

    if (made.failed())
        return failure("Failed to create temporary directory: ", made.getErrorMessage());

    // Set up before the first gate goes in, so that a startRender that stops halfway is undone
    // too.
    const ScopeExit cleanUpGuard{[&] {
        cleanUp();
        temporaryFolder.deleteRecursively();
    }};

    auto result = startRender(temporaryFolder);

    if (result.wasOk())
        result = waitForRender();

    std::map<engine::Track*, NormalizationProgressInfo> normalized;

    if (result.wasOk())
        result = measureRenders(normalized);

    if (result.wasOk())
        result = deliverRenders(normalized);

    return result;
}

juce::Result AutomaticEffectJob::startRender(const juce::File& temporaryFolder)
{
    callBlockingForce([&] {
        for (const auto& info : tracks)
        {
            auto gate = edit.getPluginCache().createNewPlugin("noisegate", {});

            if (gate == nullptr || info.track == nullptr)
                continue;

            for (const auto& preset : gatePreset)
                if (auto parameter = gate->getAutomatableParameterByID(preset.parameterID))
                    parameter->setParameter(preset.value, juce::sendNotification);

            // The index equals the current chain length, so the gate lands last and works on the
            // output of the plug-ins before it.
            info.track->pluginList.insertPlugin(gate, info.track->pluginList.size(), nullptr);
            // cleanUp removes exactly the gates recorded here and leaves the track's other
            // plug-ins alone.
            insertedGates.add(gate);
        }

        // Each track gets an entry, even one passed over in the loop above. Skipping here would
        // shift the indices that measureRenders and deliverRenders share between the two arrays.
        for (const auto& info : tracks)
        {
            TrackRenderInfo renderInfo;
            renderInfo.track = dynamic_cast<engine::AudioTrack*>(info.track.get());
            // Only the base name of the destination is kept: "/out/Bass.aif" is rendered to
            // "Bass.wav" in the temporary folder. The base names within one run therefore have to
            // differ.
            renderInfo.file = temporaryFolder.getChildFile(juce::File(info.file).getFileNameWithoutExtension() + ".wav");
            renderInfo.stereo = info.stereo;
            renderInfo.bitDepth = renderBitDepth;
            renderInfo.sampleRate = renderSampleRate;
            renderInfos.add(renderInfo);
        }

        TracksRenderJobParameters renderParameters;
        renderParameters.edit = &edit;
        renderParameters.infos = renderInfos;

        // Both callbacks capture this object, so the render job must have left the pool before
        // this job ends; waitForRender and cleanUp see to that.
        tracksRenderJob = EditHelper::createTracksRenderJob(
            renderParameters,
            [this](float progress) {
                renderProgress = progress;
                reportOwnProgress();
            },
            [this](const juce::Result& renderResult) {
                const juce::ScopedLock guard(renderFailureLock);
                // An ok result has an empty message, so empty text here means that the render did
                // not fail.
                renderFailure = renderResult.getErrorMessage();
            });

        auto& jobManager = edit.engine.getBackgroundJobManager();
        jobManager.addJobInternal(tracksRenderJob.get());
        // `false` tells the pool not to delete the job when it finishes; the shared pointer stays
        // the owner, and waitForRender goes on using the object.
        jobManager.pool.addJob(tracksRenderJob.get(), false);
    });

    return tracksRenderJob != nullptr ? juce::Result::ok() : failure("Failed to render tracks: ");
}

// Polls until the render job has left the pool, then settles the outcome from the cancel flag and
// the text stored by the completion callback.
juce::Result AutomaticEffectJob::waitForRender()
{
    auto& pool = edit.engine.getBackgroundJobManager().pool;
    bool canceled = false;

    for (;;)
    {
        if (shouldExit())
        {
            canceled = true;
            break;
        }

        // Sampled before the sleep, so the last pass still reads the progress after the job has
        // left the pool and reports its final value.
        const bool stillActive = pool.contains(tracksRenderJob.get());
        juce::Thread::sleep(pollIntervalMs);
        renderProgress = tracksRenderJob->getCurrentTaskProgress();
        reportOwnProgress();

        if (!stillActive)
            break;
    }

    // After a cancellation this makes the render stop; after a normal end the job is already out
    // of the pool. The loop below then keeps cleanUp from deleting files that are still being
    // written.
    tracksRenderJob->signalJobShouldExit();

    while (pool.contains(tracksRenderJob.get()))
        juce::Thread::sleep(pollIntervalMs);

    // Checked before the stored failure, so a message from the interrupted render cannot replace
    // the cancellation.
    if (canceled)
        return canceledResult;

    const juce::ScopedLock guard(renderFailureLock);

    if (renderFailure.isNotEmpty())
        return failure("Failed to render tracks: ", renderFailure);

    return juce::Result::ok();
}

// Runs before any file is delivered, because the overall progress needs the total length from the
// start. An unreadable render of a track to be normalised thus fails the job while all
// destinations are still untouched.
juce::Result AutomaticEffectJob::measureRenders(std::map<engine::Track*, NormalizationProgressInfo>& normalized)
{
    juce::WavAudioFormat wav;

    for (int i = 0; i < tracks.size(); ++i)
    {
        if (!tracks[i].normalize)
            continue;

        const auto& file = renderInfos.getReference(i).file;
        std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));

        if (reader == nullptr)
            return failure("Cannot open a temporary file: ", file.getFullPathName());

        normalized[tracks[i].track.get()] = {reader->lengthInSamples, 0.0};
    }

    return juce::Result::ok();
}

juce::Result AutomaticEffectJob::deliverRenders(std::map<engine::Track*, NormalizationProgressInfo>& normalized)
{
    juce::int64 total = 0;

    for (const auto& entry : normalized)
        total += entry.second.length;

    for (int i = 0; i < tracks.size(); ++i)
    {
        const auto& info = tracks.getReference(i);
        const auto& rendered = renderInfos.getReference(i).file;
        const juce::File destination(info.file);

        if (!info.normalize)
        {
            // The move takes the file out of the temporary folder, so the later cleanup does not
            // affect it.
            if (!rendered.moveFileTo(destination))
                return failure("Failed to copy rendered file.");

            continue;
        }

        // Capturing locals by reference works because normalizePeak calls this only while it runs
        // and does not keep it.
        auto progress = [&, track = info.track.get()](double fraction) {
            normalized[track].progress = fraction;
            updateNormalizationProgress(normalized, total);
        };

        const auto result = normalizePeak(rendered, destination, automaticEffectDefaultTargetPeakLevel, renderBitDepth,
                                          [this] { return shouldExit(); }, progress);

        // Tested first so that a cancellation is passed on as it is, not wrapped in a failure
        // text.
        if (isCanceled(result))
            return canceledResult;

        if (result.failed())
            return failure("Failed to normalize: ", result.getErrorMessage());
    }

    return juce::Result::ok();
}

// Weights each file by its length. With files of 100000 and 300000 samples, the first finished and
// the second half done, the result is (100000 + 150000) / 400000 = 0.625.
void AutomaticEffectJob::updateNormalizationProgress(
    const std::map<engine::Track*, NormalizationProgressInfo>& normalized, juce::int64 total)
{
    // The total is zero when the files to normalise are all empty; this avoids a division by zero.
    if (total <= 0)
        return;

    juce::int64 done = 0;

    for (const auto& entry : normalized)
        done += (juce::int64) std::llround((double) entry.second.length * entry.second.progress);

    normalizationProgress = (double) juce::jmin(total, done) / (double) total;
    reportOwnProgress();
}

// Also works after a start that failed early: without a render job the first part is skipped, and
// an empty gate list leaves nothing to remove.
void AutomaticEffectJob::cleanUp()
{
    if (tracksRenderJob != nullptr)
    {
        callBlockingForce([this] {
            edit.engine.getBackgroundJobManager().pool.removeJob(tracksRenderJob.get(), false, poolRemovalTimeoutMs);
            tracksRenderJob.reset();
        });
    }

    // Comes after the render job's removal, so that the plug-in chains are not changed under a
    // running render. The array holds a reference to each gate until clear(), which keeps the
    // pointers valid during the loop.
    callBlockingForce([this] {
        for (auto* gate : insertedGates)
            gate->deleteFromParent();

        insertedGates.clear();
    });
}

//==============================================================================
juce::Result AutomaticEffectJob::normalizePeak(const juce::File& source, const juce::File& destination,
                                               double targetPeak, int bitDepth,
                                               const std::function<bool()>& shouldCancel,
                                               const std::function<void(double)>& progress)
{
    auto input = source.createInputStream();

    if (input == nullptr)
        return juce::Result::fail(juce::translate("Failed to create a input stream."));

    juce::WavAudioFormat wav;
    // The reader takes over the stream, and `true` has the stream deleted if no reader can be
    // made, so the released pointer has an owner either way.
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(input.release(), true));

    if (reader == nullptr)
        return juce::Result::fail(juce::translate("Failed to create a reader."));

    const auto length = reader->lengthInSamples;
    // An empty file counts as complete, which avoids a division by zero.
    const auto fractionOf = [length](juce::int64 position) { return length > 0 ? (double) position / (double) length : 1.0; };
    juce::AudioBuffer<float> buffer((int) reader->numChannels, blockSize);
    float peak = 0.0f;

    for (juce::int64 position = 0; position < length; position += blockSize)
    {
        // The last block may be shorter: 10000 samples are read as 4096, 4096 and 1808.
        const auto numSamples = (int) juce::jmin((juce::int64) blockSize, length - position);
        reader->read(&buffer, 0, numSamples, position, true, true);
        progress(fractionOf(position) * 0.5);

        if (shouldCancel())
            return canceledResult;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            // The largest magnitude may be on the negative side, so both ends of the range count.
            // One peak is kept across all channels, and the single gain made from it preserves
            // their balance.
            const auto range = juce::FloatVectorOperations::findMinAndMax(buffer.getReadPointer(channel), numSamples);
            peak = juce::jmax(peak, std::abs(range.getStart()), std::abs(range.getEnd()));
        }
    }

    progress(0.5);

    // Silence cannot be scaled up and a file already at the target needs no scaling, but either is
    // moved only if its bit depth matches too. Otherwise it is rewritten below.
    if ((peak == 0.0f || (double) peak == targetPeak) && (int) reader->bitsPerSample == bitDepth)
    {
        // Closes the source file before the move; Windows, for one, refuses to move a file that is
        // open this way.
        reader.reset();

        if (!source.moveFileTo(destination))
            return juce::Result::fail(juce::translate("Failed to move a rendered file."));

        progress(1.0);
        return juce::Result::ok();
    }

    // Declared outside the block because it is read after the writer and its stream are gone. The
    // end of the block closes the file, which has to happen before the final check.
    CheckedFileOutputStream::WriteRecord writeRecord;
    {
        auto output = std::make_unique<CheckedFileOutputStream>(destination, outputBufferSize, writeRecord);

        // What was there before must not outlive the new audio.
        if (!output->openEmpty())
            return juce::Result::fail(juce::translate("Failed to create output stream."));

        auto writer =
            createWriterOnStream(wav, std::move(output), reader->sampleRate,
                                 juce::AudioChannelSet::canonicalChannelSet((int) reader->numChannels), bitDepth);

        if (writer == nullptr)
            return juce::Result::fail(juce::translate("Failed to create writer."));

        // A peak of 0.5 with a target of 0.891 gives a gain of about 1.78. Zero occurs for a
        // silent file that is only being converted to another bit depth; its blocks are cleared
        // instead of multiplied.
        const auto gain = peak > 0.0f ? (float) (targetPeak / peak) : 0.0f;

        for (juce::int64 position = 0; position < length; position += blockSize)
        {
            const auto numSamples = (int) juce::jmin((juce::int64) blockSize, length - position);
            // The source is read a second time because the first pass kept only the peak, not the
            // samples.
            reader->read(&buffer, 0, numSamples, position, true, true);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            {
                if (gain == 0.0f)
                    juce::FloatVectorOperations::clear(buffer.getWritePointer(channel), numSamples);
                else if (gain != 1.0f)
                    juce::FloatVectorOperations::multiply(buffer.getWritePointer(channel), gain, numSamples);
            }

            if (!writer->writeFromAudioSampleBuffer(buffer, 0, numSamples))
                return juce::Result::fail(juce::translate("Failed to write."));

            // The second pass fills the upper half of the range: after the first 4096 of 10000
            // samples it reports 0.5 + 0.4096 * 0.5 = 0.7048.
            progress(0.5 + fractionOf(position + numSamples) * 0.5);

            if (shouldCancel())
                return canceledResult;
        }
    }

    // Buffered data may reach the disk only when the stream closes, so the results of the single
    // writes cannot prove that the file is complete.
    if (!CheckedFileOutputStream::wasWrittenCompletely(destination, writeRecord))
        return juce::Result::fail(juce::translate("Failed to write."));

    progress(1.0);
    return juce::Result::ok();
}

} // namespace Orvantis

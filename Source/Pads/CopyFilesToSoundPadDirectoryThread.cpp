/*
 * Turns a list of files into pad-ready WAVs on a pool thread. The run filters out what is not
 * audio, then converts the rest one at a time: a plain conversion is a single resampling pass into
 * the target, while a normalising one resamples into a temporary file, learns the peak, and
 * applies the matching gain in a second pass. Both passes work in blocks, ask for a stop before
 * each block and move one shared progress value. A juce::Result carries any failure back up to the
 * run, which deletes its outputs before it reports completion. The free function at the end starts
 * such a job behind a dialog.
 */
#include "Pads/CopyFilesToSoundPadDirectoryThread.h"
#include "Core/AudioFileWriting.h"
#include "Core/FileUtilities.h"
#include "Core/ProgressDialog.h"
#include "Core/TwoStepResampler.h"
#include "Pads/DeviceJobContext.h"
#include <algorithm>

namespace Orvantis
{

namespace
{
constexpr int BLOCK_FRAMES = 4096;
constexpr int STREAM_BUFFER_BYTES = 16384;

/** A WAV writer on a fresh file; null when the file cannot be opened or no writer is made. */
std::unique_ptr<juce::AudioFormatWriter> createWavWriter(engine::AudioFileFormatManager& formats,
                                                         const juce::File& target, double sampleRate,
                                                         int numChannels, int bitsPerSample,
                                                         const juce::StringPairArray& metadata)
{
    auto stream = std::make_unique<juce::FileOutputStream>(target, STREAM_BUFFER_BYTES);

    if (stream->failedToOpen())
        return {};

    // A juce::FileOutputStream opens an existing file at its end, so without rewinding and
    // truncating, a writer would append its header and audio to the old content.
    stream->setPosition(0);
    stream->truncate();

    return createWriterOnStream(*formats.getWavFormat(), std::move(stream), sampleRate, (unsigned int) numChannels,
                                bitsPerSample, metadata);
}
} // namespace

CopyFilesToSoundPadDirectoryThread::CopyFilesToSoundPadDirectoryThread(const juce::Array<juce::File>& filesToConvert,
                                                                       bool normalizePeak)
    : ProgressableJob({}), inputFiles(filesToConvert), normalize(normalizePeak)
{
}

juce::ThreadPoolJob::JobStatus CopyFilesToSoundPadDirectoryThread::runJob()
{
    // The list is filled on the pool thread and settled before completion is reported, which is
    // why getOutputFiles() is meant to be read only afterwards.
    outputFiles.clear();
    setProgress(0.0);
    auto result = juce::Result::ok();

    try
    {
        // The engine pointer is used without a check here and in both passes, so a scoped context
        // with an engine has to be in place while the job runs.
        auto context = DeviceJobContext::get();
        juce::Array<juce::File> audioFiles;

        for (const auto& file : inputFiles)
            if (isAudioFile(context.engine->getAudioFileFormatManager(), file, true))
                audioFiles.add(file);

        const auto soundFolder = context.getSoundPadDirectory();
        soundFolder.createDirectory();

        for (int done = 0; done < audioFiles.size() && result.wasOk(); ++done)
        {
            if (shouldExit())
            {
                result = canceledResult;
                break;
            }

            const auto& source = audioFiles.getReference(done);
            // The free name is looked up just before each conversion, so a second source with the
            // same stem finds the first one's output already there and gets another name.
            auto target = getNonexistentChildFile(soundFolder, source.getFileNameWithoutExtension() + ".wav");
            // Listed before the conversion starts, so that a half-written file is also deleted
            // when the conversion fails or is stopped.
            outputFiles.add(target);
            result = convert(source, target, done, audioFiles.size());
        }
    }
    catch (const std::exception& e)
    {
        // Turning the exception into a failed result lets the clean-up below run and the
        // completion still be reported.
        result = juce::Result::fail(juce::String::fromUTF8(e.what()));
    }

    if (result.failed())
    {
        for (const auto& file : outputFiles)
            file.deleteFile();

        outputFiles.clear();
    }

    reportCompletion(result);
    return jobHasFinished;
}

juce::Result CopyFilesToSoundPadDirectoryThread::convert(const juce::File& source, const juce::File& target, int done,
                                                         int total)
{
    // Each file owns an equal slice of the progress. With 4 files, the second (done = 1) covers
    // 0.25 to 0.5; when normalising, resampling covers 0.25 to 0.375 and the gain pass the rest.
    // The caller's loop guarantees that total is above zero.
    const double slice = 1.0 / total;
    const double start = done * slice;

    if (!normalize)
        return resample(source, target, {start, start + slice}, nullptr);

    // The peak is known only after the whole sound has been resampled, hence the intermediate
    // file. It is deleted when this object goes out of scope, after both passes have closed it.
    juce::TemporaryFile temporary(".wav");
    float peak = 0.0f;
    auto result = resample(source, temporary.getFile(), {start, start + slice / 2}, &peak);

    // A peak of 0.5 gives a gain of 2.0. Silence has a peak of 0, and its gain stays 1 to avoid
    // dividing by zero.
    if (result.wasOk())
        result = applyGain(temporary.getFile(), target, peak > 0.0f ? 1.0f / peak : 1.0f, start + slice / 2, slice / 2);

    return result;
}

juce::Result CopyFilesToSoundPadDirectoryThread::resample(const juce::File& source, const juce::File& target,
                                                          juce::Range<double> progressRange, float* peak)
{
    if (peak != nullptr)
        *peak = 0.0f;

    auto& formats = DeviceJobContext::get().engine->getAudioFileFormatManager();
    juce::String whyRefused;
    auto reader = formats.createCheckedReaderFor(source, &whyRefused);

    if (reader == nullptr)
        return juce::Result::fail(whyRefused.isNotEmpty() ? whyRefused : juce::translate("open error"));

    auto writer = createWavWriter(formats, target, OUTPUT_SAMPLE_RATE, OUTPUT_CHANNELS, OUTPUT_BITS, {});

    if (writer == nullptr)
        return juce::Result::fail(juce::translate("write error"));

    TwoStepResampler resampler(*reader, OUTPUT_SAMPLE_RATE, BLOCK_FRAMES);

    juce::AudioBuffer<float> buffer(OUTPUT_CHANNELS, BLOCK_FRAMES);
    // The length is scaled by the ratio of the rates and cut to whole frames: 441000 frames at
    // 44100 Hz become 480000. A source without frames skips the loop, so the division by
    // totalFrames below is never reached with zero.
    const auto totalFrames = (juce::int64) ((double) reader->lengthInSamples * OUTPUT_SAMPLE_RATE / reader->sampleRate);
    float runningPeak = 0.0f;
    auto result = juce::Result::ok();

    for (juce::int64 written = 0; written < totalFrames;)
    {
        if (shouldExit())
        {
            result = canceledResult;
            break;
        }

        // The last block is usually shorter: 10000 frames are written as 4096, 4096 and 1808.
        const auto count = (int) std::min<juce::int64>(totalFrames - written, BLOCK_FRAMES);
        // The buffer is reused, so clearing it keeps the previous block's samples out of anything
        // the resampler leaves unwritten.
        buffer.clear(0, count);
        resampler.readNextBlock(buffer, 0, count);
        runningPeak = juce::jmax(runningPeak, buffer.getMagnitude(0, count));

        if (!writer->writeFromAudioSampleBuffer(buffer, 0, count))
        {
            result = juce::Result::fail(juce::translate("write error"));
            break;
        }

        written += count;
        setProgress(progressRange.getStart() + (double) written * progressRange.getLength() / (double) totalFrames);
    }

    if (result.wasOk())
    {
        writer->flush();

        if (peak != nullptr)
            *peak = runningPeak;
    }

    return result;
}

juce::Result CopyFilesToSoundPadDirectoryThread::applyGain(const juce::File& source, const juce::File& target,
                                                           float gain, double progressStart, double progressLength)
{
    auto& formats = DeviceJobContext::get().engine->getAudioFileFormatManager();
    auto reader = formats.createCheckedReaderFor(source);

    if (reader == nullptr)
        return juce::Result::fail(juce::translate("open error"));

    // Rate, channels, bit depth and metadata are taken from the intermediate file, so this pass
    // changes nothing but the level.
    auto writer = createWavWriter(formats, target, reader->sampleRate, (int) reader->numChannels,
                                  (int) reader->bitsPerSample, reader->metadataValues);

    if (writer == nullptr)
        return juce::Result::fail(juce::translate("write error"));

    juce::AudioBuffer<float> buffer((int) writer->getNumChannels(), BLOCK_FRAMES);
    const auto length = reader->lengthInSamples;

    for (juce::int64 done = 0; done < length;)
    {
        if (shouldExit())
            return canceledResult;

        const auto count = (int) std::min<juce::int64>(length - done, BLOCK_FRAMES);
        reader->read(&buffer, 0, count, done, true, true);
        buffer.applyGain(0, count, gain);

        if (!writer->writeFromAudioSampleBuffer(buffer, 0, count))
            return juce::Result::fail(juce::translate("write error"));

        done += count;
        setProgress(progressStart + (double) done * progressLength / (double) length);
    }

    writer->flush();
    return juce::Result::ok();
}

void CopyFilesToSoundPadDirectoryThread::setProgress(double value)
{
    // Stored in the atomic for threads that poll getCurrentTaskProgress(), and also pushed to
    // whoever listens for reports.
    progress = (float) value;
    reportProgress((float) value);
}

void copyFilesToSoundPadDirectoryWithProgress(const juce::Array<juce::File>& files, bool normalize,
                                              std::function<void(const juce::Result&, const juce::Array<juce::File>&)> onDone)
{
    auto& jobs = DeviceJobContext::get().engine->getBackgroundJobManager();
    auto job = std::make_shared<CopyFilesToSoundPadDirectoryThread>(files, normalize);

    // Nothing else holds the job: its completion does, until the dialog lets go of the callbacks.
    ProgressDialog::runJob(
        jobs, job, juce::translate("Processing..."), true, 0,
        [job, onDone](const juce::Result& result)
        {
            if (onDone)
                onDone(result, job->getOutputFiles());
        },
        nullptr);
}

} // namespace Orvantis

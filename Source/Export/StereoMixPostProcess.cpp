/*
 * Converts a rendered file into its delivery format and makes a video from a still picture and an
 * audio file. postProcessAudioData() reads the whole source into memory on several threads,
 * normalises it there if asked, writes it out and checks the closed file. createVideo() runs a
 * video writer on the message thread while the calling thread sleeps until the listener reports
 * the end. Their success values differ: exportCopying from the first, exportDone from the second.
 * createVideo() calls the option's callbacks from its timer, so they must be fit to run on the
 * message thread.
 */
#include "Export/StereoMixPostProcess.h"

#include "Core/AnyTimer.h"
#include "Core/AudioFileWriting.h"
#include "Export/LoudnessNormalizer.h"
#include "Export/VideoWriterListener.h"

#include <Engine/engine.h>

#include <future>
#include <thread>

namespace Orvantis
{

namespace
{
constexpr int blockFrames = 16384;
constexpr int maximumReaders = 4;
constexpr int destinationBufferSize = 16384;

/** Progress shares of the post-processing, in parts of 1. */
struct Shares
{
    double reading, measuring, adjusting, writing;
};

// Each set adds up to 1. With normalisation the stages end at 0.20, 0.65, 0.70 and 1.0; without
// it, reading ends at 0.40 and writing takes the rest.
constexpr Shares withNormalisation{0.20, 0.45, 0.05, 0.30};
constexpr Shares withoutNormalisation{0.40, 0.0, 0.0, 0.60};

SyncStatus failedWith(const char* text, const juce::String& detail = {})
{
    return {exportFailed, juce::translate(text) + detail};
}

/** A reader that owns its stream; none when the format does not read the file. */
std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormat& format, const juce::File& file)
{
    auto stream = std::make_unique<juce::FileInputStream>(file);
    if (!stream->openedOk())
        return {};
    // With `false` JUCE leaves the stream alone when it makes no reader, so the unique_ptr still
    // deletes it. Once there is a reader, the reader owns the stream and the pointer must let go.
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream.get(), false));
    if (reader != nullptr)
        stream.release();
    return reader;
}

enum class Read
{
    whole,
    cancelled,
    failed
};

/** Reads the whole source into `audio`, in stretches side by side, each with a reader of its own.
    Only the calling thread asks whether to stop. */
Read readWhole(const PostProcessOption& option, juce::AudioBuffer<float>& audio,
               const std::function<void(double)>& report)
{
    const auto numFrames = audio.getNumSamples();
    // hardware_concurrency() may answer 0 when the count is unknown; the lower limit turns that
    // into one stretch.
    const auto numStretches = juce::jlimit(1, maximumReaders, (int) std::thread::hardware_concurrency());
    // Rounded up so that the stretches cover every frame: 10 frames in 4 stretches give 0-3, 3-6,
    // 6-9 and 9-10. It is at least 1 for any source with frames, so the loop that starts the
    // threads moves on.
    const auto stretchFrames = (numFrames + numStretches - 1) / numStretches;
    std::atomic<bool> stop{false}, failed{false};
    std::atomic<juce::int64> framesRead{0};

    // The readers write through pointers taken here: the buffer's own calls keep a flag that the
    // threads would share.
    auto* const* channels = audio.getArrayOfWritePointers();
    const auto numChannels = audio.getNumChannels();
    auto readStretch = [&](int first, int end)
    {
        // A reader keeps a position in its stream, so sharing one between threads would mix up
        // their seeks.
        auto reader = createReader(*option.sourceFormat, option.sourceFile);
        failed = failed || reader == nullptr;
        std::vector<float*> destination((size_t) numChannels);
        for (auto frame = first; !failed && frame < end && !stop; frame += blockFrames)
        {
            const auto count = juce::jmin(blockFrames, end - frame);
            // Each stretch writes only to its own frames of the shared buffer, so the samples need
            // no lock.
            for (int channel = 0; channel < numChannels; ++channel)
                destination[(size_t) channel] = channels[channel] + frame;
            failed = failed || !reader->read(destination.data(), numChannels, frame, count);
            framesRead += count;
        }
    };

    // Futures from std::async wait for their thread when destroyed. Being declared after
    // everything the lambda refers to, they go first, and no thread outlives the variables it
    // uses.
    std::vector<std::future<void>> stretches;
    for (int first = 0; first < numFrames; first += stretchFrames)
        stretches.push_back(
            std::async(std::launch::async, readStretch, first, juce::jmin(numFrames, first + stretchFrames)));

    for (auto& stretch : stretches)
        while (stretch.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        {
            // Wakes every 100 ms to pass a stop request on to the threads and to report what they
            // have read together. A request that comes after the last wait is caught by the
            // question below the loop.
            stop = stop || option.shouldCancel();
            report((double) framesRead / (double) juce::jmax(1, numFrames));
        }
    if (stop || option.shouldCancel())
        return Read::cancelled;
    return failed ? Read::failed : Read::whole;
}

/** The written file holds every frame: a WAV destination is read back, an encoded one must not be empty. */
bool isComplete(const PostProcessOption& option, juce::int64 numFrames)
{
    const auto& file = option.destinationFile;
    if (file.getFullPathName().isEmpty() || !file.existsAsFile() || file.getSize() == 0)
        return false;
    const auto reader = createReader(*option.destinationFormat, file);
    // Without a reader the length cannot be compared, and the checks above decide alone.
    return reader == nullptr || reader->lengthInSamples == numFrames;
}
} // namespace

SyncStatus postProcessAudioData(const PostProcessOption& option)
{
    const auto& shares = option.normalize ? withNormalisation : withoutNormalisation;
    const auto report = [&](double value)
    {
        if (option.onProgress)
            option.onProgress(value);
    };

    auto reader = createReader(*option.sourceFormat, option.sourceFile);
    if (reader == nullptr)
        return failedWith("Failed to open the file to read:", option.sourceFile.getFullPathName());

    auto output = std::make_unique<juce::FileOutputStream>(option.destinationFile, destinationBufferSize);
    std::unique_ptr<juce::AudioFormatWriter> writer;
    if (output->openedOk() && option.destinationFormat != nullptr)
        writer =
            createWriterOnStream(*option.destinationFormat, std::move(output), reader->sampleRate, reader->numChannels,
                                 option.bitDepth, option.metadata, option.encoderQualityIndex);
    // One answer for three causes: the file could not be opened, there is no destination format,
    // or the format refused these settings.
    if (writer == nullptr)
        return failedWith("Failed to open the file to write:", option.destinationFile.getFullPathName());

    // Copied out because the reader is closed before isComplete() needs the number.
    const auto numFrames = reader->lengthInSamples;
    // The whole source is held at once, since the normaliser is given the complete recording
    // before any of it is written.
    juce::AudioBuffer<float> audio((int) reader->numChannels, (int) numFrames);
    switch (readWhole(option, audio, [&](double read) { report(shares.reading * read); }))
    {
        case Read::cancelled:
            return {exportCancelled};
        case Read::failed:
            return failedWith("Failed to open the file to read:", option.sourceFile.getFullPathName());
        case Read::whole:
            break;
    }
    report(shares.reading);

    if (option.normalize)
    {
        // The two callbacks map the normaliser's own 0 to 1 onto its shares: half measured gives
        // 0.20 + 0.45 * 0.5 = 0.425. Any status other than exportDone, a cancel included, is
        // handed to the caller as it is.
        const auto result = normalizeLoudnessLevel(
            audio, reader->sampleRate, option.loudnessTarget, option.shouldCancel,
            [&](double measured) { report(shares.reading + shares.measuring * measured); },
            [&](double adjusted) { report(shares.reading + shares.measuring + shares.adjusting * adjusted); });
        if (result.getStatus() != exportDone)
            return result;
    }

    const auto writeBase = shares.reading + shares.measuring + shares.adjusting;
    report(writeBase);
    for (juce::int64 frame = 0; frame < numFrames; frame += blockFrames)
    {
        const auto count = (int) juce::jmin((juce::int64) blockFrames, numFrames - frame);
        if (!writer->writeFromAudioSampleBuffer(audio, (int) frame, count))
            return failedWith("Failed to write postProcess file");
        // Reports where the block began, so the loop ends short of 1: with normalisation, 40000
        // frames end at about 0.946.
        report(writeBase + shares.writing * (double) frame / (double) numFrames);
    }

    writer->flush();
    reader = nullptr;
    // Must come before isComplete(), which looks at the file on disk.
    writer = nullptr; // closing runs the MP3 encoder
    report(1.0);

    if (!isComplete(option, numFrames))
        return failedWith("Failed to convert the file format of the postProcess file.");
    return {exportCopying};
}

SyncStatus createVideo(const VideoRenderingOption& video)
{
    constexpr int progressTimerMs = 16;
    constexpr int pollMs = 100;

    const auto frame = ExportOption::getVideoFrameSize(video.option.videoResolution);
    PhotoVideoWriter::Parameters parameters;
    parameters.pictureFile = video.option.pictureUrl.getLocalFile();
    parameters.audioFile = video.audioFile;
    parameters.outputFile = video.outputFile;
    parameters.width = frame.width;
    parameters.height = frame.height;
    // Grows with the picture's area: a 1280 by 720 frame would give 921600.
    parameters.videoBitRate = frame.width * frame.height;
    // Scaled by 1000, so an option of 192 is passed as 192000.
    parameters.audioBitRate = video.option.mp4AudioBitRate * 1000;
    parameters.sampleRate = video.option.sampleRate;

    VideoWriterListener listener;
    PhotoVideoWriter::Ptr writer;
    // Set in the timer's callback on the message thread and read by the calling thread, hence
    // atomic.
    std::atomic<bool> cancelled{false};
    AnyTimer timer;
    timer.callback = [&]
    {
        if (video.onProgress)
            video.onProgress(juce::jmin(writer->getProgress(), 1.0));
        if (video.shouldCancel())
        {
            // Only asks the writer to end; the waiting loop below still runs until the listener
            // hears of it.
            writer->abort();
            cancelled = true;
        }
    };

    // The writer and the timer live on the message thread; this thread only waits.
    auto started = false;
    engine::callBlocking(
        [&]
        {
            writer = PhotoVideoWriter::create();
            writer->setParameters(parameters);
            writer->addListener(&listener);
            timer.startTimer(progressTimerMs);
            started = writer->start();
        });

    // A writer that did not start would never report an end, so the wait is skipped and the result
    // stays "not started".
    while (started && !listener.hasFinished())
        juce::Thread::sleep(pollMs);

    juce::Result result = juce::Result::fail("not started");
    engine::callBlocking(
        [&]
        {
            // The timer stops before the writer is released, because its callback uses the writer.
            timer.stopTimer();
            if (started)
                result = listener.getResult();
            writer->removeListener(&listener);
            writer = nullptr;
        });

    // Asked before `cancelled`, so a video that was completed in spite of a late stop request
    // counts as done. An aborted one is answered as cancelled and not as a failure.
    if (result.wasOk())
        return {exportDone};
    if (cancelled)
        return {exportCancelled};
    return failedWith("Video rendering failure: ", result.getErrorMessage());
}

} // namespace Orvantis

/*
 * Turns one still picture and one sound file into an MP4 on a worker thread. A start copies the
 * parameters, and the thread works from that copy: it opens the sound, draws the frame once and
 * feeds the encoder one second of sound at a time. When the run ends, the thread stores its result
 * under the lock and posts an async update, whose handler stops the progress timer and tells the
 * listeners. Progress travels separately, as an atomic that the thread writes and the timer polls.
 */
#include "Export/PhotoVideoWriterImpl.h"

#include "Export/StillPictureMp4Encoder.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr int progressIntervalMs = 100;
constexpr int endOfRunThreadWaitMs = 1000;

// The lowest bit is 1 for odd values only, so 1079 becomes 1080 and 1080 stays.
int roundUpToEven(int value)
{
    return value + (value & 1);
}
} // namespace

PhotoVideoWriterImpl::PhotoVideoWriterImpl() : juce::Thread("PhotoVideoWriter") {}

PhotoVideoWriterImpl::~PhotoVideoWriterImpl()
{
    // The thread must be gone before the update is cancelled: a run still under way ends by
    // posting one, and that could otherwise stay pending for a destroyed object. The wait has no
    // time limit, so it lasts until the run notices the exit flag and returns.
    signalThreadShouldExit();
    waitForThreadToExit(-1);
    stopTimer();
    cancelPendingUpdate();
}

void PhotoVideoWriterImpl::addListener(PhotoVideoWriter::Listener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void PhotoVideoWriterImpl::removeListener(PhotoVideoWriter::Listener* listener)
{
    listeners.remove(listener);
}

PhotoVideoWriter::Parameters PhotoVideoWriterImpl::getParameters() const
{
    const juce::ScopedLock guard(lock);
    return parameters;
}

// A run under way is not affected, since it reads runParameters; the new values count from the
// next start.
void PhotoVideoWriterImpl::setParameters(const Parameters& newParameters)
{
    const juce::ScopedLock guard(lock);
    parameters = newParameters;
}

bool PhotoVideoWriterImpl::isRunning() const
{
    return isThreadRunning();
}

double PhotoVideoWriterImpl::getProgress() const
{
    return progress;
}

juce::Result PhotoVideoWriterImpl::getResult() const
{
    const juce::ScopedLock guard(lock);
    return result;
}

bool PhotoVideoWriterImpl::isAborted() const
{
    return threadShouldExit();
}

bool PhotoVideoWriterImpl::start()
{
    // A run whose end has not been delivered yet still counts as running.
    if (isThreadRunning() || isUpdatePending())
        return false;

    {
        // runParameters is later read without the lock, which works because no start gets this far
        // while a thread runs. The preset failure keeps getResult() from showing an earlier run's
        // success during this one.
        const juce::ScopedLock guard(lock);
        runParameters = parameters;
        result = juce::Result::fail("failed");
    }
    progress = 0.0;
    startTimer(progressIntervalMs);
    startThread();
    return true;
}

void PhotoVideoWriterImpl::abort()
{
    // Only raises the flag. The run notices it between two seconds of sound, and the listeners
    // still get their end, with the result "aborted".
    signalThreadShouldExit();
}

bool PhotoVideoWriterImpl::waitForFinish(int timeoutMs)
{
    // True means the thread has ended and the result is set; the listeners may not have been told
    // yet, as that is posted separately.
    return waitForThreadToExit(timeoutMs);
}

void PhotoVideoWriterImpl::setResult(const juce::Result& newResult)
{
    const juce::ScopedLock guard(lock);
    result = newResult;
}

void PhotoVideoWriterImpl::run()
{
    juce::Result outcome = juce::Result::ok();
    try
    {
        outcome = write(runParameters);
    }
    catch (const std::exception& exception)
    {
        outcome = juce::Result::fail(exception.what());
    }
    catch (...)
    {
        outcome = juce::Result::fail("unknown");
    }
    // The result has to be stored before the update is posted, because the handler reads it. Both
    // exceptions and plain failures reach this point, so each run delivers an end.
    setResult(outcome);
    triggerAsyncUpdate();
}

void PhotoVideoWriterImpl::timerCallback()
{
    const Ptr keepAlive(this); // a listener may release the writer
    const auto current = progress.load();
    listeners.call([this, current](PhotoVideoWriter::Listener& listener)
                   { listener.photoVideoWriterProgress(this, current); });
}

void PhotoVideoWriterImpl::handleAsyncUpdate()
{
    const Ptr keepAlive(this);
    stopTimer();
    // The update is posted from inside run(), so the thread may still be on its way out. Waiting
    // for it lets a listener call start() from its callback without being refused.
    waitForThreadToExit(endOfRunThreadWaitMs);
    const auto outcome = getResult();
    listeners.call([this, &outcome](PhotoVideoWriter::Listener& listener)
                   { listener.photoVideoWriterDidFinish(this, outcome); });
}

juce::Image PhotoVideoWriterImpl::createFrame(const juce::Image& picture, int width, int height)
{
    juce::Image frame(juce::Image::ARGB, roundUpToEven(width), roundUpToEven(height), false, juce::SoftwareImageType());
    juce::Graphics graphics(frame);
    // The image is created uncleared, so this fill also sets the bars and the extra column or row
    // of an odd size.
    graphics.fillAll(juce::Colours::black);

    // The smaller ratio fits the whole picture: 400 x 300 in 1080 x 1080 gives min(2.7, 3.6) =
    // 2.7, so it is drawn at 1080 x 810 with x = 0 and y = 135.
    const auto scale = juce::jmin((double) width / picture.getWidth(), (double) height / picture.getHeight());
    const auto x = std::round((width - picture.getWidth() * scale) / 2.0);
    const auto y = std::round((height - picture.getHeight() * scale) / 2.0);
    graphics.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    graphics.drawImageTransformed(picture,
                                  juce::AffineTransform::scale((float) scale).translated((float) x, (float) y));
    return frame;
}

juce::Result PhotoVideoWriterImpl::write(const Parameters& settings)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(settings.audioFile));
    if (reader == nullptr)
        return juce::Result::fail("invalid audio format");

    const auto sampleRate = reader->sampleRate;
    const auto numFrames = reader->lengthInSamples;
    const auto numChannels = (int) reader->numChannels;

    const auto picture = juce::ImageFileFormat::loadFrom(settings.pictureFile);
    if (!picture.isValid())
        return juce::Result::fail("invalid picture path");

    const auto width = settings.width > 0 ? settings.width : picture.getWidth();
    const auto height = settings.height > 0 ? settings.height : picture.getHeight();
    const auto frame = createFrame(picture, width, height);

    // An earlier output is deleted only once the sound and the picture have both loaded, so
    // unusable input leaves it in place.
    if (settings.outputFile.existsAsFile())
        settings.outputFile.deleteFile();

    StillPictureMp4Encoder encoder;
    StillPictureMp4Encoder::Settings encoderSettings;
    encoderSettings.outputFile = settings.outputFile;
    encoderSettings.videoBitRate = settings.videoBitRate > 0 ? settings.videoBitRate : width * height;
    encoderSettings.audioBitRate = settings.audioBitRate;
    encoderSettings.inputSampleRate = sampleRate;
    encoderSettings.outputSampleRate = settings.sampleRate > 0 ? settings.sampleRate : sampleRate;
    encoderSettings.numChannels = numChannels;
    if (auto opened = encoder.open(encoderSettings, frame); opened.failed())
        return opened;

    // One picture frame per second of sound, each with the second that follows it.
    const auto framesPerSecond = (int) std::llround(sampleRate);
    juce::AudioBuffer<float> chunk(numChannels, framesPerSecond);
    // At 44100 Hz a sound of 100000 samples per channel gives chunks of 44100, 44100 and 11800,
    // written as seconds 0, 1 and 2. The buffer is reused, so only its first chunkFrames samples
    // belong to the current chunk.
    for (juce::int64 position = 0; position < numFrames && !threadShouldExit(); position += framesPerSecond)
    {
        const auto chunkFrames = (int) juce::jmin((juce::int64) framesPerSecond, numFrames - position);
        reader->read(&chunk, 0, chunkFrames, position, true, true);
        const auto second = (int64_t) ((double) position / sampleRate);
        if (auto written = encoder.writeSecond(second, chunk.getArrayOfReadPointers(), chunkFrames); written.failed())
            return written;
        progress = (double) (position + framesPerSecond) / (double) numFrames;
    }

    // Reached after an abort as well, since that merely ends the loop; "aborted" then takes
    // precedence over a failure to finish.
    if (auto finished = encoder.finish(); finished.failed() && !threadShouldExit())
        return finished;
    return threadShouldExit() ? juce::Result::fail("aborted") : juce::Result::ok();
}

/*
 * Records a take to a WAV file without making the audio thread wait for the disk. pushBlock copies
 * blocks into a ring buffer, and the recording thread empties it through useTimeSlice into the
 * file and the optional thumbnail. start must succeed before anything is written, and finish
 * drains what is left and closes the file.
 */
#include "Engine/devices/TakeWriter.h"

namespace engine
{

namespace
{
constexpr int bitsPerSample = 24;
constexpr double fifoSeconds = 4.0;
constexpr int idleWaitMs = 10;

int fifoSizeFor(double sampleRate)
{
    // Four seconds of room for a slow disk: 192000 frames at 48 kHz.
    return juce::jmax(8192, (int) (sampleRate * fifoSeconds));
}
} // namespace

TakeWriter::TakeWriter(const juce::File& f, double rate, int channels, juce::TimeSliceThread& thread,
                       RecordingThumbnailManager::Thumbnail::Ptr t, StreamOpener opener)
    : file(f), sampleRate(rate), numChannels(channels), recordingThread(thread), thumbnail(std::move(t)),
      openStream(std::move(opener)), fifo(fifoSizeFor(rate)), fifoBuffer(channels, fifoSizeFor(rate))
{
    jassert(numChannels == 1 || numChannels == 2);
    jassert(sampleRate > 0);
}

TakeWriter::~TakeWriter()
{
    finish();
}

juce::Result TakeWriter::start()
{
    jassert(!started);

    if (file.exists())
        return juce::Result::fail("The take file already exists: " + file.getFullPathName());

    if (auto folder = file.getParentDirectory().createDirectory(); folder.failed())
        return folder;

    auto stream = openStream ? openStream(file) : file.createOutputStream();

    if (stream == nullptr || stream->failedToOpen())
        return juce::Result::fail("The take file cannot be created: " + file.getFullPathName());

    writer.reset(juce::WavAudioFormat().createWriterFor(stream.get(), sampleRate, (unsigned int) numChannels,
                                                        bitsPerSample, {}, 0));

    if (writer == nullptr)
    {
        // The stream is closed first, because some platforms refuse to delete an open file.
        stream.reset();
        file.deleteFile();
        return juce::Result::fail("The take file cannot be written as WAV: " + file.getFullPathName());
    }

    stream.release(); // the writer owns it now

    if (thumbnail != nullptr)
    {
        thumbnail->thumb.reset(numChannels, sampleRate, 0);
        thumbnail->sampleRate = sampleRate;
        thumbnail->nextSampleNum = 0;
    }

    started = true;
    // Registered last, since useTimeSlice may run on the recording thread from here on and needs
    // the writer and thumbnail ready.
    recordingThread.addTimeSliceClient(this);
    return juce::Result::ok();
}

void TakeWriter::pushBlock(const float* const* channels, int numSamples) noexcept
{
    // The free space may wrap around the end of the buffer. With 192000 frames and writing at
    // 191000, a block of 2048 puts 1000 at the end and 1048 at the start. If the queue is too
    // full, the tail of the block is dropped and counted. The reader sees the frames only when the
    // scope ends, after both copies.
    const auto scope = fifo.write(numSamples);
    copyIntoFifo(channels, scope.startIndex1, scope.blockSize1, 0);
    copyIntoFifo(channels, scope.startIndex2, scope.blockSize2, scope.blockSize1);
    samplesDropped += numSamples - scope.blockSize1 - scope.blockSize2;
}

void TakeWriter::copyIntoFifo(const float* const* channels, int fifoStart, int numSamples, int sourceOffset) noexcept
{
    if (numSamples <= 0)
        return;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // A null channel is written as silence, so that the channels stay aligned and no old queue
        // content reaches the file.
        if (channels[channel] != nullptr)
            fifoBuffer.copyFrom(channel, fifoStart, channels[channel] + sourceOffset, numSamples);
        else
            fifoBuffer.clear(channel, fifoStart, numSamples);
    }
}

int TakeWriter::useTimeSlice()
{
    writeQueuedBlocks();
    return idleWaitMs;
}

void TakeWriter::writeQueuedBlocks()
{
    const auto scope = fifo.read(fifo.getNumReady());
    writeRegion(scope.startIndex1, scope.blockSize1);
    writeRegion(scope.startIndex2, scope.blockSize2);
}

void TakeWriter::writeRegion(int fifoStart, int numSamples)
{
    if (numSamples <= 0 || writer == nullptr)
        return;

    // After a failed write the queue is still emptied, so the audio thread never backs up; what
    // it held is lost and counted.
    if (writeFailed || !writer->writeFromAudioSampleBuffer(fifoBuffer, fifoStart, numSamples))
    {
        writeFailed = true;
        samplesDropped += numSamples;
        return;
    }

    samplesWritten += numSamples;

    if (thumbnail != nullptr)
    {
        thumbnail->thumb.addBlock(thumbnail->nextSampleNum, fifoBuffer, fifoStart, numSamples);
        thumbnail->nextSampleNum += numSamples;
    }

    samplesSinceFlush += numSamples;

    // Flushing after about each second of audio updates the WAV header, so a take cut short by a
    // crash stays readable up to then.
    if (samplesSinceFlush >= (juce::int64) sampleRate)
    {
        writer->flush();
        samplesSinceFlush = 0;
    }
}

juce::int64 TakeWriter::finish()
{
    // Clearing the flag here makes a repeated call, such as the destructor's, return only the
    // count.
    if (std::exchange(started, false))
    {
        // Removal waits for a running time slice, which leaves this thread as the queue's only
        // reader for the last drain. Blocks pushed after that drain do not reach the file.
        recordingThread.removeTimeSliceClient(this);
        writeQueuedBlocks();
        writer.reset(); // flushes the header and closes the file
    }

    return samplesWritten;
}

} // namespace engine

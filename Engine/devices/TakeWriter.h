#pragma once

#include "Engine/thumbnails/RecordingThumbnailManager.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <functional>
#include <memory>

namespace engine
{

/** Writes one take: blocks from the audio thread into a 24-bit PCM WAV file, on the recording
    thread.

    The audio thread only copies each block into a lock-free FIFO (a few seconds deep, allocated
    up front). The recording thread empties the FIFO into the file, feeds the take's thumbnail as
    it goes, and flushes about once a second of audio. A flush rewrites the WAV header for the
    samples so far and hands everything to the operating system, so a take whose program dies is
    still a valid file holding all but its last second or so.

    Life cycle, on the message thread: construct, start(), let the audio thread pushBlock(), stop
    it doing so, then finish() (the destructor finishes too).
*/
class TakeWriter : private juce::TimeSliceClient
{
public:
    /** Opens the stream that the file is written through; null when it cannot be opened. */
    using StreamOpener = std::function<std::unique_ptr<juce::FileOutputStream>(const juce::File&)>;

    /** `numChannels` is 1 or 2; the file is written at `sampleRate`, the device's rate, through
        the stream `openStream` gives (by default the file's own). */
    TakeWriter(const juce::File&, double sampleRate, int numChannels, juce::TimeSliceThread& recordingThread,
               RecordingThumbnailManager::Thumbnail::Ptr thumbnail = nullptr, StreamOpener openStream = {});
    ~TakeWriter() override;

    /** Creates the file (and its folder) and starts the recording thread's work. An existing
        file is never overwritten: that is an error. */
    juce::Result start();

    /** Audio thread: queues one block of getNumChannels() channels; a null channel is silence.
        What does not fit in the FIFO is dropped and counted. */
    void pushBlock(const float* const* channels, int numSamples) noexcept;

    /** Once no more blocks are pushed: writes what is queued, flushes and closes the file.
        Answers the number of samples in the file. */
    juce::int64 finish();

    const juce::File& getFile() const noexcept { return file; }
    int getNumChannels() const noexcept { return numChannels; }
    double getSampleRate() const noexcept { return sampleRate; }

    /** Samples in the file so far; any thread. */
    juce::int64 getNumSamplesWritten() const noexcept { return samplesWritten; }

    /** Samples lost: the recording thread fell behind by more than the FIFO holds, or they came
        after a write the disk refused. */
    juce::int64 getNumSamplesDropped() const noexcept { return samplesDropped; }

    /** Whether the disk refused a write (the file then ends at the last good block). */
    bool hasWriteFailed() const noexcept { return writeFailed; }

private:
    int useTimeSlice() override;
    void writeQueuedBlocks();
    void writeRegion(int fifoStart, int numSamples);
    void copyIntoFifo(const float* const* channels, int fifoStart, int numSamples, int sourceOffset) noexcept;

    const juce::File file;
    const double sampleRate;
    const int numChannels;
    juce::TimeSliceThread& recordingThread;
    RecordingThumbnailManager::Thumbnail::Ptr thumbnail;
    const StreamOpener openStream;

    juce::AbstractFifo fifo;
    juce::AudioBuffer<float> fifoBuffer;

    // Owned by the recording thread while started, by the message thread before and after.
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::int64 samplesSinceFlush = 0;

    std::atomic<juce::int64> samplesWritten{0}, samplesDropped{0};
    std::atomic<bool> writeFailed{false};
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TakeWriter)
};

} // namespace engine

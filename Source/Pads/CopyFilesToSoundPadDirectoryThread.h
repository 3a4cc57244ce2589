#pragma once

#include "Core/ProgressableJob.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

namespace Orvantis
{

/** Converts sounds into the one format the device plays from its pads: 48000 Hz, 16-bit,
    two-channel WAV files in the open project's "Sound Pad" folder, optionally normalised to a
    full-scale peak.

    Each output is named after its source with the extension ".wav", under a free name, so no
    file there is ever replaced. Files that are not audio are skipped. The first failure, or a
    stop request from the pool (the dialog's "Cancel"; asked before each file and each block),
    ends the run and removes everything this run wrote. canCancel answers false all the same.

    Failure texts: "open error", "write error", "canceled", or an exception's own text.
*/
class CopyFilesToSoundPadDirectoryThread : public ProgressableJob
{
public:
    CopyFilesToSoundPadDirectoryThread(const juce::Array<juce::File>& filesToConvert, bool normalizePeak);

    JobStatus runJob() override;
    float getCurrentTaskProgress() override { return progress.load(); }

    /** Converts one file, reporting progress across the range; with a peak, stores the largest
        absolute sample written (0 until success). */
    juce::Result resample(const juce::File& source, const juce::File& target, juce::Range<double> progressRange,
                          float* peak);

    /** The converted files, in input order; empty after a failure. Read after the completion. */
    const juce::Array<juce::File>& getOutputFiles() const { return outputFiles; }

    static constexpr double OUTPUT_SAMPLE_RATE = 48000.0;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int OUTPUT_BITS = 16;

private:
    juce::Result convert(const juce::File& source, const juce::File& target, int done, int total);
    juce::Result applyGain(const juce::File& source, const juce::File& target, float gain, double progressStart,
                           double progressLength);
    void setProgress(double);

    juce::Array<juce::File> inputFiles;
    juce::Array<juce::File> outputFiles;
    std::atomic<float> progress{0.0f};
    bool normalize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CopyFilesToSoundPadDirectoryThread)
};

/** Converts the files behind a modal "Processing..." dialog with "Cancel" (message thread; returns
    at once). onDone runs on the message thread once the dialog has closed and the job has left the
    pool, with the result and the converted files (none after a failure); it shows no message. */
void copyFilesToSoundPadDirectoryWithProgress(const juce::Array<juce::File>& files, bool normalize,
                                              std::function<void(const juce::Result&, const juce::Array<juce::File>&)> onDone);

} // namespace Orvantis

#pragma once

#include "Export/SyncStatus.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace Orvantis
{

/** Brings audio held in memory down to an integrated loudness (EBU R128, measured with libebur128).

    One normaliser holds the audio of one normalisation: it measures it once and then applies one
    static gain per channel, each step as a task that a thread of its own runs while the caller
    polls the progress. Both tasks ask a cancel function between blocks. The object knows nothing
    of files; normalizeLoudnessLevel() below is how the export uses it.
*/
class LoudnessNormalizer
{
public:
    /** The outcome of one task. */
    struct Result
    {
        enum Status : int32_t
        {
            succeeded = 0,
            cancelled = 1,
            failed = 2
        };

        enum ErrorType : int32_t
        {
            outOfMemory = 0,
            currentlyInUse = 1,
            notYetMeasured = 2,
            unknownError = 3
        };

        static Result success() { return {succeeded, unknownError, {}}; }
        static Result cancellation() { return {cancelled, unknownError, {}}; }
        static Result failure(int32_t errorType, const juce::String& detail = {})
        {
            return {failed, errorType, detail};
        }

        /** The text of a failed result, with its detail in parentheses; empty otherwise. */
        juce::String getErrorMessage() const;

        int32_t status = succeeded;
        int32_t errorType = unknownError;
        juce::String detail;
    };

    struct AdjustmentSettings
    {
        double target = -15.0;        // LUFS
        bool allowIncrease = false;   // also raise channels quieter than the target
        bool monoCompensation = true; // a one-channel buffer counts 3.01 LU louder, as on two speakers
    };

    /** How a two-channel buffer is measured. */
    enum ChannelMode : int32_t
    {
        stereoProgramme = 0, // one loudness for both channels
        dualMono = 1         // one loudness per channel
    };

    using CancelFunction = std::function<bool()>;

    /** Takes over the audio: the caller's buffer is left empty. */
    LoudnessNormalizer(juce::AudioBuffer<float>&& audio, double sampleRate, ChannelMode channelMode = stereoProgramme);

    /** Measures the integrated loudness once; a later call answers the stored measurement. A buffer
        of other than one or two channels measures nothing and succeeds.
    */
    Result measure(const CancelFunction& shouldCancel);

    /** Applies the gains that bring the measured loudness to the target to the held audio, in
        place, and moves the result into `destination`, so the mix is held once. Needs a
        measurement, which it keeps. On cancellation `destination` is untouched and the held audio
        is partly adjusted: the normaliser has done its work either way.
    */
    Result adjust(const AdjustmentSettings& settings, juce::AudioBuffer<float>& destination,
                  const CancelFunction& shouldCancel);

    /** The running task's progress from 0 to 1, or -1 while that task does not run. */
    float getMeasureProgress() const;
    float getAdjustProgress() const;

    /** The last successful measurement in LUFS, one value per programme; none before. */
    std::optional<std::vector<double>> getMeasuredLoudness() const;

private:
    Result measureProgramme(std::initializer_list<int> channels, float progressOffset, float progressScale,
                            const CancelFunction& shouldCancel, std::vector<double>& loudness);
    std::vector<double> getGains(const AdjustmentSettings& settings) const;
    void setMeasureProgress(float progress);
    void setAdjustProgress(float progress);

    mutable std::mutex lock;
    bool measuring = false;
    bool adjusting = false;
    float measureProgress = 0.0f;
    float adjustProgress = 0.0f;
    juce::AudioBuffer<float> buffer; // read by one task at a time, without the lock
    const double sampleRate;
    const ChannelMode channelMode;
    std::optional<std::vector<double>> measuredLoudness;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessNormalizer)
};

/** Turns a libebur128 return code into a task result. */
LoudnessNormalizer::Result CreateResultWithEBUR128ErrorCode(int code);

/** Lowers `buffer` to `targetLufs` when it is louder; quieter audio stays as it is.

    Runs the measurement and then the adjustment on threads of their own, blocking the calling
    thread, which forwards their progress every 100 ms. Answers 5 (done; `buffer` holds the result),
    6 (cancelled) or 7 (failed, with its text); after 6 or 7 `buffer` is empty.
*/
SyncStatus normalizeLoudnessLevel(juce::AudioBuffer<float>& buffer, double sampleRate, double targetLufs,
                                  const LoudnessNormalizer::CancelFunction& shouldCancel,
                                  const std::function<void(double)>& onMeasureProgress,
                                  const std::function<void(double)>& onAdjustProgress);

} // namespace Orvantis

/*
 * Measures the integrated loudness of audio in memory with libebur128 and scales its channels
 * towards a target. normalizeLoudnessLevel() moves the buffer into a LoudnessNormalizer and runs
 * measure() and then adjust(), each on its own thread, while waitForTask() forwards the progress.
 * measure() spreads long audio over several threads with one meter each and combines the meters
 * into one value. getGains() turns that into decibels per channel, which adjust() multiplies into
 * the held samples. One mutex guards flags, progress and measurement; the samples go without it,
 * because adjust() refuses to start until the measurement is stored.
 */
#include "Export/LoudnessNormalizer.h"

#include <ebur128.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

namespace Orvantis
{

namespace
{
// A segment looks at the stop flag once per block, so this bounds how late it reacts: 16384 frames
// are about 0.34 s of audio at 48 kHz.
constexpr int measureBlockFrames = 16384;
constexpr int adjustBlockFrames = 4096;
// 10 * log10(2): the same signal on two channels carries twice the power it has on one.
constexpr double monoCompensationLU = 3.01;

struct Ebur128StateDeleter
{
    // ebur128_destroy() takes the address of a pointer and nulls it; here that is the parameter's
    // copy, which is enough because unique_ptr drops its own.
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using Ebur128State = std::unique_ptr<ebur128_state, Ebur128StateDeleter>;

/** One stretch of a programme, measured on a thread of its own. */
struct Segment
{
    int first = 0; // the first frame fed to the meter
    int end = 0;
};

struct MeasuredSegment
{
    // Any other code comes with a null state, so the code is checked before the state is used.
    int code = EBUR128_SUCCESS;
    Ebur128State state;
};

constexpr int minimumSegmentSeconds = 10;
constexpr int maximumSegments = 8;

/** Cuts the frames into stretches that start on the meter's 100 ms block grid. Each one after
    the first is fed from 300 ms before its start, so that its first gating block is the one that
    spans the cut in a single pass: together the stretches give the meter exactly the blocks of
    one pass over the whole programme, and the segments' measurements combine into its loudness.
*/
std::vector<Segment> splitIntoSegments(int numFrames, unsigned long rate)
{
    // Rounds as libebur128 does for its own 100 ms step, or the cuts would leave its grid at rates
    // that 10 does not divide: 11025 Hz gives 1103 frames.
    const auto hop = (int) ((rate + 5) / 10);
    const auto byLength = numFrames / juce::jmax(1, minimumSegmentSeconds * (int) rate);
    // The lower limit of 1 covers audio under 10 s and a hardware_concurrency() of 0, its answer
    // when the number is unknown. 25 s at 48 kHz allow 1200000 / 480000 = 2 segments.
    const auto count =
        juce::jlimit(1, maximumSegments, juce::jmin(byLength, (int) std::thread::hardware_concurrency()));
    const auto hopsPerSegment = juce::jmax(1, numFrames / hop / count);

    std::vector<Segment> segments;
    for (int index = 0; index < count; ++index)
    {
        // With those 25 s in two segments, each spans 250 / 2 = 125 hops: the first ends at frame
        // 600000 and the second is fed from 600000 - 14400 = 585600. The last one runs to
        // numFrames, so the frames lost in the integer divisions are still measured.
        const auto start = index * hopsPerSegment * hop;
        const auto end = index == count - 1 ? numFrames : (index + 1) * hopsPerSegment * hop;
        segments.push_back({juce::jmax(0, start - 3 * hop), end});
    }
    return segments;
}

// Runs on a segment's own thread and only reads the audio; the two atomics are all it shares for
// writing or signalling. A segment that was stopped returns a partly fed meter with a success
// code, so the caller must look at `stop` before it uses the result.
MeasuredSegment measureSegment(const juce::AudioBuffer<float>& audio, const std::vector<int>& channels,
                               unsigned long rate, const Segment& segment, const std::atomic<bool>& stop,
                               std::atomic<juce::int64>& framesDone)
{
    const auto numChannels = (unsigned int) channels.size();
    MeasuredSegment measured{EBUR128_SUCCESS, Ebur128State(ebur128_init(numChannels, rate, EBUR128_MODE_I))};
    if (measured.state == nullptr)
        return {EBUR128_ERROR_NOMEM, {}};

    // The meter wants interleaved frames while the buffer keeps its channels apart. One channel is
    // already in the right form and is fed straight from the buffer, without a copy.
    const bool interleave = numChannels > 1;
    const auto length = segment.end - segment.first;
    std::vector<float> scratch(interleave ? (size_t) juce::jmin(measureBlockFrames, length) * numChannels : 0);

    for (int first = segment.first; first < segment.end && !stop; first += measureBlockFrames)
    {
        const auto blockFrames = juce::jmin(measureBlockFrames, segment.end - first);
        const float* frames = audio.getReadPointer(channels[0], first);
        if (interleave)
        {
            const auto* left = audio.getReadPointer(channels[0], first);
            const auto* right = audio.getReadPointer(channels[1], first);
            for (int i = 0; i < blockFrames; ++i)
            {
                scratch[(size_t) (2 * i)] = left[i];
                scratch[(size_t) (2 * i + 1)] = right[i];
            }
            frames = scratch.data();
        }

        if (const auto code = ebur128_add_frames_float(measured.state.get(), frames, (size_t) blockFrames))
            return {code, {}};
        framesDone += blockFrames;
    }
    return measured;
}

/** Clears a task's running flag under the normaliser's lock on every way out. */
class RunningFlag
{
public:
    // Create it after the flag is set and outside the locked block: the destructor takes the mutex
    // itself, and a std::mutex must not be locked twice by one thread.
    RunningFlag(std::mutex& lockToUse, bool& flagToClear) : lock(lockToUse), flag(flagToClear) {}
    ~RunningFlag()
    {
        const std::lock_guard<std::mutex> guard(lock);
        flag = false;
    }

private:
    std::mutex& lock;
    bool& flag;
};

/** Waits for a task, passing its progress on every 100 ms while it runs. */
LoudnessNormalizer::Result waitForTask(std::future<LoudnessNormalizer::Result>& task,
                                       const std::function<float()>& readProgress,
                                       const std::function<void(double)>& reportProgress)
{
    while (task.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    {
        const auto progress = readProgress();
        // -1 means that the task has not yet set its flag or has just cleared it, so it is not
        // passed on. For the same reason the last figure reported may lie below 1.
        if (progress != -1.0f && reportProgress)
            reportProgress(progress);
        task.wait_for(std::chrono::milliseconds(100));
    }
    // get() also rethrows an exception that ended the task, here on the waiting thread.
    return task.get();
}
} // namespace

juce::String LoudnessNormalizer::Result::getErrorMessage() const
{
    if (status != failed)
        return {};

    juce::String text;
    switch (errorType)
    {
        case outOfMemory:
            text = "Out of memory";
            break;
        case currentlyInUse:
            text = "Currently in use";
            break;
        case notYetMeasured:
            text = "Need to be measure";
            break;
        case unknownError:
            text = "Unknown error";
            break;
        default:
            text = "Unknown error code";
            break;
    }
    // An unknown error with the detail "EBUR128_ERROR_NO_CHANGE" reads "Unknown error
    // (EBUR128_ERROR_NO_CHANGE)".
    if (detail.isNotEmpty())
        text << " (" << detail << ")";
    return text;
}

LoudnessNormalizer::Result CreateResultWithEBUR128ErrorCode(int code)
{
    using Result = LoudnessNormalizer::Result;
    switch (code)
    {
        case EBUR128_SUCCESS:
            return Result::success();
        case EBUR128_ERROR_NOMEM:
            return Result::failure(Result::outOfMemory);
        case EBUR128_ERROR_INVALID_MODE:
            return Result::failure(Result::unknownError, "EBUR128_ERROR_INVALID_MODE");
        case EBUR128_ERROR_INVALID_CHANNEL_INDEX:
            return Result::failure(Result::unknownError, "EBUR128_ERROR_INVALID_CHANNEL_INDEX");
        case EBUR128_ERROR_NO_CHANGE:
            return Result::failure(Result::unknownError, "EBUR128_ERROR_NO_CHANGE");
        default:
            return Result::failure(Result::unknownError, "EBUR128_ERROR " + juce::String(code));
    }
}

LoudnessNormalizer::LoudnessNormalizer(juce::AudioBuffer<float>&& audio, double rate, ChannelMode mode)
    : buffer(std::move(audio)), sampleRate(rate), channelMode(mode)
{
}

LoudnessNormalizer::Result LoudnessNormalizer::measure(const CancelFunction& shouldCancel)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Testing and setting the flag under one lock lets only one of two simultaneous callers
        // through. A cancelled or failed run stores nothing, so measure() can be called again
        // after it.
        if (measuring)
            return Result::failure(Result::currentlyInUse);
        if (measuredLoudness.has_value())
            return Result::success();
        measuring = true;
        measureProgress = 0.0f;
    }
    const RunningFlag clearMeasuring(lock, measuring);

    std::vector<double> loudness;
    // Stays a success with an empty list for 0 or more than 2 channels; getGains() then answers
    // zeros and adjust() hands the audio on unchanged.
    auto result = Result::success();
    const auto numChannels = buffer.getNumChannels();
    if (numChannels == 1)
        result = measureProgramme({0}, 0.0f, 1.0f, shouldCancel, loudness);
    else if (numChannels == 2 && channelMode == stereoProgramme)
        result = measureProgramme({0, 1}, 0.0f, 1.0f, shouldCancel, loudness);
    else if (numChannels == 2)
    {
        // Each channel fills half of the progress: halfway through the second one it stands at 0.5
        // + 0.5 * 0.5 = 0.75.
        result = measureProgramme({0}, 0.0f, 0.5f, shouldCancel, loudness);
        if (result.status == Result::succeeded)
            result = measureProgramme({1}, 0.5f, 0.5f, shouldCancel, loudness);
    }

    if (result.status == Result::succeeded)
    {
        const std::lock_guard<std::mutex> guard(lock);
        measureProgress = 1.0f;
        // Stored only once every programme has succeeded, so no reader sees one channel's value
        // without the other's.
        measuredLoudness = std::move(loudness);
    }
    return result;
}

LoudnessNormalizer::Result LoudnessNormalizer::measureProgramme(std::initializer_list<int> channels,
                                                                float progressOffset, float progressScale,
                                                                const CancelFunction& shouldCancel,
                                                                std::vector<double>& loudness)
{
    const std::vector<int> programme(channels);
    const auto rate = (unsigned long) std::lround(sampleRate);
    std::atomic<bool> stop{false};
    std::atomic<juce::int64> framesDone{0};
    // Declared after everything the tasks refer to: futures from std::async wait for their task
    // when destroyed, so even an exception cannot end those variables before the threads.
    std::vector<std::future<MeasuredSegment>> running;
    for (const auto& segment : splitIntoSegments(buffer.getNumSamples(), rate))
        running.push_back(std::async(std::launch::async, [&, segment]
                                     { return measureSegment(buffer, programme, rate, segment, stop, framesDone); }));

    // Only this thread asks the job whether to stop; the segments read the flag.
    for (auto& segment : running)
        while (segment.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        {
            stop = stop || shouldCancel();
            // The 300 ms lead-ins are counted twice, so the sum can pass the buffer's length:
            // 1214400 / 1200000 in the example of two segments. Hence the limit of 1.
            const auto done = (float) framesDone / (float) juce::jmax(1, buffer.getNumSamples());
            setMeasureProgress(progressOffset + progressScale * juce::jmin(1.0f, done));
        }

    std::vector<MeasuredSegment> measured;
    for (auto& segment : running)
        measured.push_back(segment.get());
    // Segments that end within the first wait never reach the question in the loop, so it is asked
    // once more. It comes before the codes are read, since stopped segments report success.
    if (stop || shouldCancel())
        return Result::cancellation();

    // Borrowed pointers: `measured` keeps owning the meters until the combined value is read.
    std::vector<ebur128_state*> states;
    for (auto& segment : measured)
    {
        if (segment.code != EBUR128_SUCCESS)
            return CreateResultWithEBUR128ErrorCode(segment.code);
        states.push_back(segment.state.get());
    }

    double value = 0.0;
    // Gates the blocks of all meters together. Averaging finished segment values would be wrong,
    // because the relative gate depends on the loudness of the whole programme.
    if (const auto code = ebur128_loudness_global_multiple(states.data(), states.size(), &value))
        return CreateResultWithEBUR128ErrorCode(code);

    loudness.push_back(value);
    return Result::success();
}

// Answers one gain in dB per channel, 0 meaning untouched. Needs a stored measurement, which
// adjust() has checked.
std::vector<double> LoudnessNormalizer::getGains(const AdjustmentSettings& settings) const
{
    std::vector<double> measured;
    {
        const std::lock_guard<std::mutex> guard(lock);
        measured = *measuredLoudness;
    }

    const auto numChannels = buffer.getNumChannels();
    if (numChannels == 1 && settings.monoCompensation && !measured.empty())
        measured[0] += monoCompensationLU;
    // One value serves both channels, so they get the same gain and the stereo balance stays.
    if (channelMode == stereoProgramme && numChannels == 2 && !measured.empty())
        measured = {measured[0], measured[0]};

    auto target = settings.target;
    // Two equal channels that each measure -18.01 LUFS alone read -15 together, so a target of -15
    // becomes -18.01 per channel.
    if (numChannels == 2 && channelMode == dualMono)
        target -= monoCompensationLU;

    std::vector<double> gains((size_t) numChannels, 0.0);
    for (size_t i = 0; i < measured.size() && i < gains.size(); ++i)
    {
        // Silence measures as minus infinity: there is nothing to bring up.
        const bool lower = measured[i] > target;
        const bool raise = settings.allowIncrease && measured[i] < target && std::isfinite(measured[i]);
        // One dB of gain moves the loudness by one LU: -10 LUFS against a target of -15 gives -5
        // dB.
        if (lower || raise)
            gains[i] = target - measured[i];
    }
    return gains;
}

LoudnessNormalizer::Result LoudnessNormalizer::adjust(const AdjustmentSettings& settings,
                                                      juce::AudioBuffer<float>& destination,
                                                      const CancelFunction& shouldCancel)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (adjusting)
            return Result::failure(Result::currentlyInUse);
        if (!measuredLoudness.has_value())
            return Result::failure(Result::notYetMeasured);
        adjusting = true;
        adjustProgress = 0.0f;
    }
    const RunningFlag clearAdjusting(lock, adjusting);

    // The gain goes on in place: a working copy would hold the whole mix twice.
    const auto gains = getGains(settings);
    const auto numFrames = buffer.getNumSamples();

    // Counts only the channels that change, so the progress reaches 1 whichever are skipped. With
    // no such channel the loop below never divides by this 0.
    double totalWork = 0.0;
    for (auto gain : gains)
        if (gain != 0.0)
            totalWork += numFrames;

    double framesDone = 0.0;
    for (int channel = 0; channel < (int) gains.size(); ++channel)
    {
        const auto gain = gains[(size_t) channel];
        if (gain == 0.0)
            continue;

        // Decibels to amplitude: -20 dB gives 0.1, and -100 dB or less gives plain silence.
        const auto factor = gain <= -100.0 ? 0.0f : (float) std::pow(10.0, gain / 20.0);
        for (int first = 0; first < numFrames; first += adjustBlockFrames)
        {
            if (shouldCancel())
                return Result::cancellation();

            const auto blockFrames = juce::jmin(adjustBlockFrames, numFrames - first);
            juce::FloatVectorOperations::multiply(buffer.getWritePointer(channel, first), factor, blockFrames);
            framesDone += blockFrames;
            setAdjustProgress((float) (framesDone / totalWork));
        }
    }

    setAdjustProgress(1.0f);
    // Leaves the held buffer empty, so one normaliser serves one adjustment.
    destination = std::move(buffer);
    return Result::success();
}

float LoudnessNormalizer::getMeasureProgress() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return measuring ? measureProgress : -1.0f;
}

float LoudnessNormalizer::getAdjustProgress() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return adjusting ? adjustProgress : -1.0f;
}

std::optional<std::vector<double>> LoudnessNormalizer::getMeasuredLoudness() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return measuredLoudness;
}

void LoudnessNormalizer::setMeasureProgress(float progress)
{
    const std::lock_guard<std::mutex> guard(lock);
    measureProgress = progress;
}

void LoudnessNormalizer::setAdjustProgress(float progress)
{
    const std::lock_guard<std::mutex> guard(lock);
    adjustProgress = progress;
}

SyncStatus normalizeLoudnessLevel(juce::AudioBuffer<float>& buffer, double sampleRate, double targetLufs,
                                  const LoudnessNormalizer::CancelFunction& shouldCancel,
                                  const std::function<void(double)>& onMeasureProgress,
                                  const std::function<void(double)>& onAdjustProgress)
{
    using Result = LoudnessNormalizer::Result;
    // Declared before both futures, so it outlives the tasks that use it.
    LoudnessNormalizer normalizer(std::move(buffer), sampleRate);

    auto measuring = std::async(std::launch::async, [&] { return normalizer.measure(shouldCancel); });
    const auto measured = waitForTask(
        measuring, [&] { return normalizer.getMeasureProgress(); }, onMeasureProgress);
    // A stop request is looked at first and so wins over a failure that came at the same time.
    if (shouldCancel() || measured.status == Result::cancelled)
        return SyncStatus(exportCancelled);
    if (measured.status == Result::failed)
        return SyncStatus(exportFailed,
                          juce::translate("Failed to measure the loudness level: ") + measured.getErrorMessage());

    // The export only ever lowers a mix; a quieter one stays as it is.
    const LoudnessNormalizer::AdjustmentSettings settings{targetLufs, false, true};
    // `buffer` was emptied by the move above and now serves as the destination that receives the
    // adjusted audio.
    auto adjusting = std::async(std::launch::async, [&] { return normalizer.adjust(settings, buffer, shouldCancel); });
    const auto adjusted = waitForTask(
        adjusting, [&] { return normalizer.getAdjustProgress(); }, onAdjustProgress);
    if (shouldCancel() || adjusted.status == Result::cancelled)
        return SyncStatus(exportCancelled);
    if (adjusted.status == Result::failed)
        return SyncStatus(exportFailed,
                          juce::translate("Failed to adjust the loudness level: ") + adjusted.getErrorMessage());
    return SyncStatus(exportDone);
}

} // namespace Orvantis

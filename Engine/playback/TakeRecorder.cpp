/*
 * Records armed wave inputs into files and turns the files into clips when the recording ends.
 * addTake fills the list of takes, recordBlock feeds the writers from the audio thread, and finish
 * empties the list again. Nothing here locks, so those three phases must not overlap. At the end
 * closeTakes settles the files first, and addClips then changes the edit from plain values, with
 * no writer open any more. A recorder destroyed with takes still listed deletes their files.
 */
#include "Engine/playback/TakeRecorder.h"

#include "Engine/hub/Engine.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/SourceFileReference.h"
#include "Engine/model/WaveAudioClip.h"
#include "Engine/playback/InputDeviceInstance.h"
#include "Engine/playback/RecordingFileMask.h"

namespace engine
{

namespace
{
// Rounds to the nearest sample instead of cutting off, so a product that floating point leaves
// just below a whole number still lands on it: 0.1 s at 44100 Hz is sample 4410.
juce::int64 toSamples(double seconds, double sampleRate)
{
    return (juce::int64) std::llround(seconds * sampleRate);
}
} // namespace

// The punch edges become whole samples once, here, so recordBlock only compares integers. A range
// of 1.5 to 2.0 s at 48000 Hz covers samples 72000 up to, but not including, 96000.
TakeRecorder::TakeRecorder(Edit& e, juce::TimeSliceThread& thread, double rate, EditTimeRange range)
    : edit(e), recordingThread(thread), sampleRate(rate), punchRange(range),
      punchInSample(toSamples(range.getStart(), rate)), punchOutSample(toSamples(range.getEnd(), rate))
{
    jassert(sampleRate > 0);
}

TakeRecorder::~TakeRecorder()
{
    // A recorder that was never finished keeps nothing half-made in the edit.
    if (hasTakes())
        finish(true);
}

juce::Result TakeRecorder::addTake(InputDeviceInstance& instance, AudioTrack& track)
{
    auto* device = dynamic_cast<WaveInputDevice*>(&instance.owner);

    if (device == nullptr)
        return juce::Result::fail("Only wave inputs record");

    const auto file = RecordingFileMask::createTakeFile(
        device->getFilenameMask(), {SourceFileReference::getProjectFolder(edit), edit.getName(), track.getName()});

    // The punch time has to be set before the writer takes the thumbnail over, as the local
    // pointer is not to be used after the move.
    auto thumbnail = edit.engine.getRecordingThumbnailManager().getThumbnailFor(file);
    thumbnail->punchInTime = punchRange.getStart();

    // The stream factory holds the engine behaviour by reference, so the engine must outlive the
    // writer.
    auto writer =
        std::make_unique<TakeWriter>(file, sampleRate, device->getNumChannels(), recordingThread, std::move(thumbnail),
                                     [&behaviour = edit.engine.getEngineBehaviour()](const juce::File& f)
                                     { return behaviour.createTakeOutputStream(f); });

    // A take is listed only once its writer runs. A failure leaves the takes added earlier
    // untouched and destroys this writer on return.
    if (auto started = writer->start(); started.failed())
        return started;

    // The track is remembered by ID, not by pointer, because it may be deleted while the recording
    // runs.
    takes.push_back({&instance, track.itemID, device->getMergeMode() == WaveInputDevice::MergeMode::replace,
                     device->getFirstChannel(), device->getNumChannels(), std::move(writer)});
    return juce::Result::ok();
}

bool TakeRecorder::isRecording(const InputDeviceInstance& instance) const
{
    return std::any_of(takes.begin(), takes.end(), [&](const Take& t) { return t.instance == &instance; });
}

// An input that records to several tracks has one take for each; the one added first answers.
juce::File TakeRecorder::getFirstFileOf(const InputDeviceInstance& instance) const
{
    for (auto& take : takes)
        if (take.instance == &instance)
            return take.writer->getFile();

    return {};
}

// Cuts the block to the punch range with offsets relative to the block. With punch-in at 72000, a
// block of 512 samples starting at 71800 gives first = 200 and end = 512, so 312 samples are
// queued.
void TakeRecorder::recordBlock(const DeviceManager::InputBlock& block, juce::int64 timelineStartSample) noexcept
{
    const auto first = juce::jmax((juce::int64) 0, punchInSample - timelineStartSample);
    const auto end = juce::jmin((juce::int64) block.numSamples, punchOutSample - timelineStartSample);

    // Holds for a block wholly before or after the range, and for an empty range.
    if (end <= first)
        return;

    for (auto& take : takes)
    {
        // A take has at most two channels, the size of this array.
        const float* channels[2] = {};

        for (int channel = 0; channel < take.numChannels; ++channel)
        {
            const auto deviceChannel = take.firstChannel + channel;

            // A channel the device does not deliver stays null, yet the take is still given the
            // same number of samples and keeps its place in time.
            if (deviceChannel < block.numChannels && block.channels[deviceChannel] != nullptr)
                channels[channel] = block.channels[deviceChannel] + first;
        }

        take.writer->pushBlock(channels, (int) (end - first));
    }
}

std::vector<TakeLoss> TakeRecorder::finish(bool discardTakes)
{
    std::vector<TakeLoss> losses;
    const auto finished = closeTakes(discardTakes, losses);

    if (!finished.empty())
        addClips(finished);

    return losses;
}

std::vector<TakeRecorder::FinishedTake> TakeRecorder::closeTakes(bool discardTakes, std::vector<TakeLoss>& losses)
{
    std::vector<FinishedTake> finished;

    // Emptying the member first makes hasTakes() false, so neither a second finish nor the
    // destructor closes the same takes again.
    for (auto& take : std::exchange(takes, {}))
    {
        const auto numSamples = take.writer->finish();
        // A copy, since the writer is destroyed before the file is last used.
        const auto file = take.writer->getFile();

        if (const auto dropped = take.writer->getNumSamplesDropped(); dropped > 0 && !discardTakes)
            losses.push_back({take.trackID, file, dropped, sampleRate});

        // The writer goes before the file is deleted or handed to a clip, so that it no longer has
        // a hold on it.
        take.writer.reset();

        if (discardTakes || numSamples == 0)
        {
            file.deleteFile();
            continue;
        }

        // The clip is as long as the samples written, not as the punch range: 96000 samples at
        // 48000 Hz from 1.5 s give a clip from 1.5 to 3.5 s.
        const auto start = punchRange.getStart();
        finished.push_back(
            {take.trackID, take.replaceExisting, file, {start, start + (double) numSamples / sampleRate}});
    }

    return finished;
}

void TakeRecorder::addClips(const std::vector<FinishedTake>& finished)
{
    // Keeps edits made before the stop out of the undo step that holds the new clips.
    edit.getUndoManager().beginNewTransaction();

    // Replacing clears the old clips first, so that takes of the same stop never cut each other.
    for (auto& take : finished)
        if (auto* track = dynamic_cast<AudioTrack*>(edit.findTrackForID(take.trackID)); track != nullptr)
            if (take.replaceExisting)
                track->deleteRegion(take.time, nullptr);

    // A track that no longer exists is not found by its ID and gets no clip.
    for (auto& take : finished)
        if (auto* track = dynamic_cast<AudioTrack*>(edit.findTrackForID(take.trackID)); track != nullptr)
            track->insertWaveClip(take.file.getFileNameWithoutExtension(), take.file, {take.time, 0.0}, false);

    edit.markAsChanged();
    // Closes the step, so that the next edit is undone apart from the recording.
    edit.getUndoManager().beginNewTransaction();
}

} // namespace engine

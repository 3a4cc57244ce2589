#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/core/EditTimeRange.h"
#include "Engine/devices/DeviceManager.h"
#include "Engine/devices/TakeWriter.h"
#include "Engine/playback/TakeLoss.h"

#include <memory>
#include <vector>

namespace engine
{

class Edit;
class AudioTrack;
class InputDeviceInstance;

/** The takes of one recording, from record() to stop(): one TakeWriter per armed destination.

    The message thread adds the takes, hands the recorder to the audio thread, and once the audio
    thread has let go of it, finishes it: the files are closed and each non-empty take becomes a
    wave clip on its track, all in one undo transaction; or every take is deleted. Empty takes are
    always deleted.

    The audio thread only cuts each input block to the punch range and queues it in the writers.
*/
class TakeRecorder
{
public:
    /** Recording covers `punchRange` (timeline seconds) at the device rate. */
    TakeRecorder(Edit&, juce::TimeSliceThread& recordingThread, double sampleRate, EditTimeRange punchRange);
    ~TakeRecorder();

    /** Message thread, before the audio thread sees the recorder: opens a take of the instance's
        input for the track, named by the input's mask. An error when its file cannot be made. */
    juce::Result addTake(InputDeviceInstance&, AudioTrack&);

    bool hasTakes() const noexcept { return !takes.empty(); }
    bool isRecording(const InputDeviceInstance&) const;

    /** The file of the instance's first take, else File(). */
    juce::File getFirstFileOf(const InputDeviceInstance&) const;

    EditTimeRange getPunchRange() const noexcept { return punchRange; }

    /** Audio thread: the input block that plays at the given timeline sample. */
    void recordBlock(const DeviceManager::InputBlock&, juce::int64 timelineStartSample) noexcept;

    /** Message thread, once the audio thread no longer calls recordBlock: closes every file, and
        either adds the non-empty takes to the edit or deletes them all. Answers the takes kept
        (or deleted as empty) that lost audio. */
    std::vector<TakeLoss> finish(bool discardTakes);

private:
    struct Take
    {
        const InputDeviceInstance* instance;
        EditItemID trackID;
        bool replaceExisting;
        int firstChannel, numChannels;
        std::unique_ptr<TakeWriter> writer;
    };

    struct FinishedTake
    {
        EditItemID trackID;
        bool replaceExisting;
        juce::File file;
        EditTimeRange time;
    };

    std::vector<FinishedTake> closeTakes(bool discardTakes, std::vector<TakeLoss>& losses);
    void addClips(const std::vector<FinishedTake>&);

    Edit& edit;
    juce::TimeSliceThread& recordingThread;
    const double sampleRate;
    const EditTimeRange punchRange;
    const juce::int64 punchInSample, punchOutSample;
    std::vector<Take> takes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TakeRecorder)
};

} // namespace engine

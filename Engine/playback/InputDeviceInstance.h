#pragma once

#include "Engine/core/EditItemID.h"

#include <juce_core/juce_core.h>

namespace engine
{

class Edit;
class InputDevice;
class Track;
class AudioTrack;
class EditPlaybackContext;

/** One slot of a track that an input feeds: the track, the slot index, and whether it records. */
struct InputDeviceDestination
{
    EditItemID targetID;
    int targetIndex = 0;
    bool recordEnabled = false;

    bool operator==(const InputDeviceDestination& other) const
    {
        return targetID == other.targetID && targetIndex == other.targetIndex && recordEnabled == other.recordEnabled;
    }
};

/** An input device as one edit's playback context uses it: which tracks it feeds (its
    destinations), which of them record, and the state of a recording in progress.

    The destinations live in the edit's INPUTDEVICES tree; this object reads them from there when
    it is made (so a new instance of a reopened device carries on) and every setter writes the
    tree at once, without undo. All calls are on the message thread.
*/
class InputDeviceInstance
{
    juce::Array<InputDeviceDestination> destinationList;

public:
    InputDeviceInstance(InputDevice&, EditPlaybackContext&);
    ~InputDeviceInstance();

    InputDevice& owner;
    EditPlaybackContext& context;
    Edit& edit;

    /** Read-only: change them through the setters, which keep the stored form in step. */
    const juce::Array<InputDeviceDestination>& destinations{destinationList};

    /** The audio tracks of the destinations, in destination order; the first is the first target. */
    juce::Array<AudioTrack*> getTargetTracks() const;

    /** Feeds the track's slot `index` from this input, taking the slot from any other instance.
        With moveToTrack this instance's other destinations go first. */
    void setTargetTrack(AudioTrack&, int index, bool moveToTrack);
    void removeTargetTrack(AudioTrack&);
    void clearFromTracks();

    /** Sets every destination for the track. */
    void setRecordingEnabled(const Track&, bool);
    bool isRecordingEnabled(const Track&) const;

    /** Whether a destination records at all. */
    bool hasRecordingEnabledDestination() const;

    /** Whether the current recording writes a take of this input. */
    bool isRecording() const;

    /** Recording, and the play position has reached the punch-in point. */
    bool isRecordingActive() const;

    /** Where the current take starts on the timeline; -1 when not recording. */
    double getPunchInTime() const;

    /** The take file of the first armed destination while recording, else File(). */
    juce::File getRecordingFile() const;

private:
    /** Drops a destination taken over by another instance, without touching the others. */
    void removeDestination(EditItemID trackID, int index);
    void storeDestinations();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InputDeviceInstance)
};

} // namespace engine

#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/playback/TakeLoss.h"

#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <memory>
#include <vector>

namespace engine
{

class Edit;
class EditPlaybackContext;

/** Starts and stops playback and recording of one edit (edit.getTransport()).

    It owns the edit's playback context, made when playback or recording needs it (or on
    ensureContextAllocated) and kept until freed, so monitored inputs stay audible while stopped
    when the edit's playInStopEnabled is set. Playback runs on past the end of the edit until
    stopped; stop leaves the position where playback stopped.

    Play, stop and the start and end of a recording send a change message; moving the position
    with setCurrentPosition sends one from positionMoved instead. A recording whose takes lost audio
    tells its listeners so as it stops. Every call is on the message thread, except
   getCurrentPosition, which any thread may read (the audio thread keeps it at the start of the block it plays).

    The loop points live in TRANSPORT without undo. Playback never loops (`looping` stays false):
    they only give the punch range when the edit records with punch in and out.
*/
class TransportControl : public juce::ChangeBroadcaster
{
public:
    explicit TransportControl(Edit&);
    ~TransportControl() override;

    Edit& edit;

    struct Listener
    {
        virtual ~Listener() = default;

        /** Message thread, inside the stop that ended the recording, after its takes became
            clips: the takes that lost audio (never empty). */
        virtual void recordingLostAudio(const std::vector<TakeLoss>&) = 0;
    };

    void addListener(Listener& listener) { listeners.add(&listener); }
    void removeListener(Listener& listener) { listeners.remove(&listener); }

    /** MMC is not supported: with justSendMMCIfEnabled nothing happens. */
    void play(bool justSendMMCIfEnabled);

    /** Ends playback and any recording: the takes become clips, or are deleted with
        discardRecordings. With clearDevices the playback context is freed too. */
    void stop(bool discardRecordings, bool clearDevices, bool canSendMMCStop = true);

    /** Starts recording every input with a recording-enabled destination from the current
        position (or the punch range). Nothing starts, and the answer is false, when no input is
        armed, unless allowRecordingIfNoInputsArmed, which then plays in record mode. */
    bool record(bool justSendMMCIfEnabled, bool allowRecordingIfNoInputsArmed = false);

    /** Also true while recording. */
    bool isPlaying() const noexcept { return playing; }
    bool isRecording() const noexcept { return recording; }

    /** Any thread. */
    double getCurrentPosition() const noexcept { return position.load(); }

    /** Moves playback there at once; clamped to [0, Edit::maximumLength]. */
    void setCurrentPosition(double);

    /** Sends a change message whenever setCurrentPosition is called, so that read-outs resting
        while the transport stands learn of the move. */
    juce::ChangeBroadcaster positionMoved;

    /** A flag for views only. */
    void setUserDragging(bool isDragging) { userDragging = isDragging; }
    bool isUserDragging() const noexcept { return userDragging; }

    /** The position at which the current (or last) play began. */
    double getTimeWhenStarted() const noexcept { return timeWhenStarted; }

    void ensureContextAllocated(bool alwaysReallocate = false);

    /** Stops first (keeping recordings) when playing; afterwards the audio thread no longer
        touches the edit. */
    void freePlaybackContext();

    /** May be null. */
    EditPlaybackContext* getCurrentPlaybackContext() const noexcept { return playbackContext.get(); }

    juce::CachedValue<bool> looping;
    juce::CachedValue<double> loopPoint1, loopPoint2;

    /** From the smaller to the larger loop point. */
    EditTimeRange getLoopRange() const;

private:
    friend class EditPlaybackContext;

    /** Audio thread: publishes the start of the block being played, unless the message thread
        moved the position since `lastPublished`. */
    void publishPosition(double& lastPublished, double newPosition) noexcept;

    EditTimeRange getRecordingRange() const;
    void startPlaying();

    std::unique_ptr<EditPlaybackContext> playbackContext;
    juce::ListenerList<Listener> listeners;
    std::atomic<double> position{0.0};
    double timeWhenStarted = 0.0;
    bool playing = false, recording = false, userDragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TransportControl)
};

} // namespace engine

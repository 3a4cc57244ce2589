/*
 * Switches an edit between stopped, playing and recording, and drives the playback context that
 * does the work. Recording is a form of playing: both flags are set together and stop clears both.
 * The flags belong to the message thread, while the position is shared with the audio thread
 * through one atomic. Starting needs a context first, and stopping halts the audio before the
 * takes are finished.
 */
#include "Engine/playback/TransportControl.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/playback/EditPlaybackContext.h"

namespace engine
{

TransportControl::TransportControl(Edit& e) : edit(e)
{
    auto transport = edit.state.getChildWithName(IDs::TRANSPORT);
    looping.referTo(transport, IDs::looping, nullptr, false);
    loopPoint1.referTo(transport, IDs::loopPoint1, nullptr, 0.0);
    loopPoint2.referTo(transport, IDs::loopPoint2, nullptr, 0.0);
}

TransportControl::~TransportControl()
{
    // Done here and not left to the member's own destruction, because stopping still uses the
    // listeners, which are destroyed before the context pointer.
    freePlaybackContext();
}

void TransportControl::play(bool justSendMMCIfEnabled)
{
    if (justSendMMCIfEnabled || playing)
        return;

    ensureContextAllocated();
    startPlaying();
    sendChangeMessage();
}

// Needs an allocated context; play and record both see to that first.
void TransportControl::startPlaying()
{
    timeWhenStarted = getCurrentPosition();
    playing = true;
    playbackContext->startPlayback(timeWhenStarted);
}

void TransportControl::stop(bool discardRecordings, bool clearDevices, bool)
{
    const auto wasPlaying = playing;
    std::vector<TakeLoss> losses;

    if (playing)
    {
        // Cleared first, so that freePlaybackContext below does not call stop a second time.
        playing = false;
        // The audio must stop before stopRecording, as takes may be finished only when no more
        // blocks reach them.
        playbackContext->stopPlayback();

        if (std::exchange(recording, false))
            losses = playbackContext->stopRecording(discardRecordings);
    }

    if (clearDevices)
        freePlaybackContext();

    if (wasPlaying)
        sendChangeMessage();

    // Told last, when the flags, the clips and the change message are all settled.
    if (!losses.empty())
        listeners.call([&losses](Listener& listener) { listener.recordingLostAudio(losses); });
}

bool TransportControl::record(bool justSendMMCIfEnabled, bool allowRecordingIfNoInputsArmed)
{
    if (justSendMMCIfEnabled || recording)
        return false;

    ensureContextAllocated();

    if (!allowRecordingIfNoInputsArmed && !playbackContext->hasRecordingEnabledInputs())
        return false;

    // Takes start with the first block played after this call, so playback restarts here too.
    const auto wasPlaying = std::exchange(playing, false);
    playbackContext->stopPlayback();

    if (!playbackContext->startRecording(getRecordingRange()) && !allowRecordingIfNoInputsArmed)
    {
        // No input could start, so playback resumes from the present position. No change message
        // is due, since the transport plays as before.
        if (wasPlaying)
            startPlaying();

        return false;
    }

    recording = true;
    startPlaying();
    sendChangeMessage();
    return true;
}

void TransportControl::setCurrentPosition(double newPosition)
{
    // jlimit would let NaN through, as its comparisons with NaN are false. Infinity becomes 0 as
    // well, not the maximum.
    newPosition = std::isfinite(newPosition) ? juce::jlimit(0.0, Edit::maximumLength, newPosition) : 0.0;
    // Stored before the seek, so that publishPosition already finds a foreign value and leaves it
    // alone.
    position.store(newPosition);

    if (playbackContext != nullptr)
        playbackContext->seekTo(newPosition);

    positionMoved.sendChangeMessage();
}

// If 4.0 was published last and the user moves to 10.0, the exchange to 4.01 finds 10.0 and
// changes nothing. The copy in `expected` keeps lastPublished at 4.0 when that happens.
void TransportControl::publishPosition(double& lastPublished, double newPosition) noexcept
{
    // A failed exchange means the message thread moved the position; its seek arrives next block.
    if (auto expected = lastPublished; position.compare_exchange_strong(expected, newPosition))
        lastPublished = newPosition;
}

// Reallocating during playback stops it, and the new context does not start by itself.
void TransportControl::ensureContextAllocated(bool alwaysReallocate)
{
    if (playbackContext != nullptr && !alwaysReallocate)
        return;

    freePlaybackContext();
    playbackContext = std::make_unique<EditPlaybackContext>(*this);
}

void TransportControl::freePlaybackContext()
{
    // clearDevices is false here, or stop would call back into this method.
    if (playing)
        stop(false, false);

    playbackContext.reset();
}

EditTimeRange TransportControl::getLoopRange() const
{
    const double a = loopPoint1, b = loopPoint2;
    return {juce::jmin(a, b), juce::jmax(a, b)};
}

EditTimeRange TransportControl::getRecordingRange() const
{
    const auto start = getCurrentPosition();

    if (!edit.recordingPunchInOut)
        return {start, Edit::maximumLength};

    const auto loop = getLoopRange();
    // With a loop from 2 to 8, starting at 5 records 5 to 8. Starting at 10 gives the empty range
    // 10 to 10, where the second jmax keeps the end from falling before the start.
    const auto punchIn = juce::jmax(start, loop.getStart());
    return {punchIn, juce::jmax(punchIn, loop.getEnd())};
}

} // namespace engine

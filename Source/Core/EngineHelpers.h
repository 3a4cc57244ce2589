#pragma once

#include <Engine/engine.h>

#include <functional>

/*  Helpers over the audio engine for the edit window and the track headers: the audio interface
    settings, the audio file chooser that remembers its folder across runs, the play/stop switch of
    a transport, and the record-arm and input-monitoring switches of a track's inputs. Message
    thread only.

    A track's inputs are the input device instances of its edit's current playback context whose
    destinations name the track at the given position (slot index; the program's tracks use 0).
    Without a playback context a track has no inputs: it reads as not armed, not monitored and
    without input, and arming or monitoring it does nothing.
*/
namespace EngineHelpers
{

/** The property-storage label under which the audio file chooser keeps its folder. */
constexpr const char* AUDIO_FILE_CHOOSER_LABEL = "pitchAndTimeExample";

/** Shows the engine's audio device selector (inputs as stereo pairs, no MIDI) in a modal dialog
    "Audio Interface" of 400 x 600. Returns at once; the dialog deletes itself when closed. */
void showAudioDeviceSettings(engine::Engine&);

/** Asks for an audio file the engine can read, starting in the folder used last. Returns at once;
    `onFileChosen` runs on the message thread with the file, or with File() when cancelled or when
    the chosen file is not audio the engine can read. A chosen audio file's folder becomes the next
    starting folder. */
void browseForAudioFile(engine::Engine&, std::function<void(const juce::File&)> onFileChosen);

/** Stops the transport when it plays (keeping any takes, leaving the devices open); otherwise
    starts playback from the current position. Every play button and key of the program does this. */
void togglePlayback(engine::TransportControl&);

/** Whether some input of the edit feeds the track at `position`. */
bool trackHasInput(engine::AudioTrack&, int position = 0);

/** The first input, in the playback context's order, that feeds the track at `position`; null
    when none does. */
engine::InputDeviceInstance* getTrackInput(engine::AudioTrack&, int position = 0);

/** Arms or disarms the track on every input that feeds it at `position`. */
void armTrack(engine::AudioTrack&, bool arm, int position = 0);

/** Whether the first input feeding the track at `position` records onto the track (on any of its
    slots). */
bool isTrackArmed(engine::AudioTrack&, int position = 0);

/** Whether the first input feeding the track at `position` has end-to-end monitoring on. */
bool isInputMonitoringEnabled(engine::AudioTrack&, int position = 0);

/** Switches monitoring of the track's inputs at `position` to `enabled`. Monitoring belongs to the
    input device, so every track fed by the same device follows. Nothing happens when the first
    input already is in that state. */
void enableInputMonitoring(engine::AudioTrack&, bool enabled, int position = 0);

} // namespace EngineHelpers

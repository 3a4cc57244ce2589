#pragma once

#include <Engine/engine.h>

#include <functional>

/*  Helpers over the audio engine for the edit window and the track headers: the audio interface
    settings and the audio file chooser that remembers its folder across runs. Message thread only.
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

} // namespace EngineHelpers

#pragma once

#include <juce_core/juce_core.h>

/** The program's own value-tree identifiers, used beside the engine's ("PROJECT", "EDIT").

    Every stored type and property name lives here once, so the document's spelling cannot drift
    between the classes that read and write it.
*/
namespace Orvantis::IDs
{

// Sound pad assignment: "PADASSIGN" > "BANK" > "PAD".
extern const juce::Identifier PADASSIGN;
extern const juce::Identifier BANK;
extern const juce::Identifier PAD;
extern const juce::Identifier name;
extern const juce::Identifier filename;
extern const juce::Identifier playmethod;
extern const juce::Identifier advanced;
extern const juce::Identifier color;
extern const juce::Identifier volume;

// Flags of the project's audio tracks, beside the engine's own track properties.
extern const juce::Identifier stereo;
extern const juce::Identifier additional;

// Recent-projects list: "PROJECTS" > "PROJECT" (same spelling as the engine's document root).
extern const juce::Identifier PROJECTS;
extern const juce::Identifier PROJECT;
extern const juce::Identifier path;
extern const juce::Identifier duration;
extern const juce::Identifier modified_time;

// The timeline's view settings: "EDITVIEWSTATE" inside the edit's state.
extern const juce::Identifier EDITVIEWSTATE;
extern const juce::Identifier showGlobalTrack;
extern const juce::Identifier showMarkerTrack;
extern const juce::Identifier showChordTrack;
extern const juce::Identifier showArranger;
extern const juce::Identifier drawWaveforms;
extern const juce::Identifier showHeaders;
extern const juce::Identifier showFooters;
extern const juce::Identifier showMidiDevices;
extern const juce::Identifier showWaveDevices;
extern const juce::Identifier viewX1;
extern const juce::Identifier viewX2;
extern const juce::Identifier viewY;
extern const juce::Identifier MultiSelecthMode;
extern const juce::Identifier TimeStretchMode;
extern const juce::Identifier showTrackEffectIndex;

} // namespace Orvantis::IDs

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

} // namespace Orvantis::IDs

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

// Audio track flags: "stereo" (records and plays two channels; missing means mono) and
// "additional" (one of the extra tracks whose name the user chooses).
extern const juce::Identifier stereo;
extern const juce::Identifier additional;

} // namespace Orvantis::IDs

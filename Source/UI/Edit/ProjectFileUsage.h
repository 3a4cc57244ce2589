#pragma once

#include "Core/Project_.h"

namespace Orvantis
{

/** Whether the open project still needs a file: as the source of an audio clip of its edit, as a
    file kept for undo, or as the sound of a pad.

    Paths are compared in one form: absolute, with links resolved and ".." removed, in Unicode
    normalisation form C (pad names are stored composed, while a file system may hand names back
    decomposed), with case as the file system has it. Message thread only.
*/
bool isFileUsedByProject(const Project&, const juce::File&);

/** The form in which paths are compared. */
juce::String getComparablePath(const juce::File&);

} // namespace Orvantis

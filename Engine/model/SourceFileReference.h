#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

class Edit;

/** The "source" of a clip: a path stored relative to the project folder (the folder of the
    edit file) with "/" separators when the file lies inside it, otherwise absolute; never a
    "../" form. A copied project folder therefore stays self-contained.
*/
class SourceFileReference
{
public:
    SourceFileReference(Edit&, const juce::ValueTree& clipState, const juce::Identifier& property);

    juce::File getFile() const;

    /** Undoable; an empty File stores "". */
    void setToDirectFileReference(const juce::File&, bool useRelativePath);

    static juce::String findPathFromFile(Edit&, const juce::File&, bool useRelativePath);

    /** "" gives File(); an absolute path itself; a relative one the edit's resolver's answer,
        else the project folder's child. A relative path that climbs out with ".." gives File().
    */
    static juce::File findFileFromString(Edit&, const juce::String&);

    /** The folder of the edit file, or File() when the edit has none. */
    static juce::File getProjectFolder(const Edit&);

    Edit& edit;
    juce::ValueTree state;
    const juce::Identifier property;
};

} // namespace engine

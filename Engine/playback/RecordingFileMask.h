#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

/** Turns an input's file name mask into the file of a new take.

    The tokens: "%projectdir%" is the folder of the edit file, "%edit%" the edit's name, "%track%"
    the target track's name and "%take%" the smallest n >= 1 whose file does not exist yet; ".wav"
    is appended. The names that come from the user (edit and track) are made legal file names
    first, so they can neither add a folder level nor climb out with "..". A path left relative
    by the mask lies in the project folder.
*/
class RecordingFileMask
{
public:
    struct Names
    {
        juce::File projectFolder;
        juce::String editName, trackName;
    };

    /** The take file for the mask; never an existing file. */
    static juce::File createTakeFile(const juce::String& mask, const Names&);

    /** A token value as one legal file name component. */
    static juce::String makeLegalComponent(const juce::String&);

    static constexpr const char* takeExtension = ".wav";

private:
    static juce::File expand(const juce::String& mask, const Names&, int takeNumber);
};

} // namespace engine

#pragma once

#include <juce_core/juce_core.h>

#include <vector>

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

    /** Whether `file` has a name that the mask gives the takes of this edit in this project
        folder, for any track and any take number. */
    static bool isTakeFileOf(const juce::String& mask, const juce::File& projectFolder, const juce::String& editName,
                             const juce::File& file);

    /** A token value as one legal file name component. */
    static juce::String makeLegalComponent(const juce::String&);

    static constexpr const char* takeExtension = ".wav";

private:
    /** A run of the expanded path: fixed text, or the place of the track name or take number. */
    struct Piece
    {
        enum class Kind
        {
            text,
            track,
            take
        };

        Kind kind;
        juce::String text;
    };

    /** The mask with the project folder and edit name filled in, ".wav" appended. */
    static std::vector<Piece> split(const juce::String& mask, const juce::File& projectFolder,
                                    const juce::String& editName);
    static bool matches(const std::vector<Piece>&, size_t piece, const juce::String& path, int position);
    static juce::File expand(const juce::String& mask, const Names&, int takeNumber);
};

} // namespace engine

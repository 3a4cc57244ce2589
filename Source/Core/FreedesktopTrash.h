#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** Moves files to the desktop's trash the way file managers do (the home trash under the data
    folder, with a ".trashinfo" beside each file), so that a user can restore them. Only files on
    the same file system as the trash are moved; anything else stays where it is. */
class FreedesktopTrash
{
public:
    /** The trash under `dataHome` (normally $XDG_DATA_HOME, or ~/.local/share). */
    explicit FreedesktopTrash(const juce::File& dataHome = getDefaultDataHome());

    static juce::File getDefaultDataHome();

    juce::File getFilesFolder() const { return trash.getChildFile("files"); }
    juce::File getInfoFolder() const { return trash.getChildFile("info"); }

    /** True once the file lies in the trash with its record; false leaves it untouched. */
    bool moveToTrash(const juce::File&) const;

private:
    bool isOnTheTrashFileSystem(const juce::File&) const;
    juce::File reserveInfoFile(const juce::String& fileName, const juce::File& original) const;

    juce::File trash;
};

} // namespace Orvantis

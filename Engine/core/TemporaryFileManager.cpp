/*
 * Manages a "Temp" folder whose path is fixed at construction, while the folder itself is made on
 * demand. Both getters create it, so even asking for the thumbnail path does.
 */
#include "Engine/core/TemporaryFileManager.h"
#include "Engine/core/PropertyStorage.h"

namespace engine
{

TemporaryFileManager::TemporaryFileManager(PropertyStorage& storage)
    : tempDirectory(storage.getAppCacheFolder().getChildFile("Temp"))
{
}

juce::File TemporaryFileManager::getTempDirectory() const
{
    createFolder(tempDirectory);
    return tempDirectory;
}

juce::File TemporaryFileManager::getThumbnailDirectory() const
{
    return getTempDirectory().getChildFile("thumbnails");
}

void TemporaryFileManager::deleteTemporaryFiles() const
{
    const auto kept = getThumbnailDirectory();

    // Not recursive: the thumbnail folder turns up as a single entry and is skipped whole, while
    // other folders go with their contents.
    for (const auto& entry :
         juce::RangedDirectoryIterator(tempDirectory, false, "*", juce::File::findFilesAndDirectories))
        if (entry.getFile() != kept)
            entry.getFile().deleteRecursively();
}

juce::Result TemporaryFileManager::createFolder(const juce::File& folder)
{
    if (folder.isDirectory())
        return juce::Result::ok();

    auto parent = folder.getParentDirectory();

    // A root folder is its own parent, which ends the recursion.
    if (parent != folder && createFolder(parent).failed())
        return juce::Result::fail("Cannot create " + parent.getFullPathName());

    // juce::File::createDirectory fails when another thread made the folder a moment earlier.
    folder.createDirectory();
    // Success is judged by the folder's presence, not by createDirectory's result.
    return folder.isDirectory() ? juce::Result::ok() : juce::Result::fail("Cannot create " + folder.getFullPathName());
}

} // namespace engine

/*
 * Finds the files directly in a folder that no used path names and moves them to the trash. Both
 * sides are compared as canonical paths, so a link and its target count as the same file. A keep
 * rule can spare further files, such as recorded takes newer than the saved document.
 */
#include "UI/Edit/PodcastFolderCleanup.h"

#include <Engine/engine.h>

#include <climits>
#include <cstdlib>

namespace Orvantis
{

juce::String PodcastFolderCleanup::getCanonicalPath(const juce::File& file)
{
    char resolved[PATH_MAX];
    if (::realpath(file.getFullPathName().toRawUTF8(), resolved) != nullptr)
        return juce::String::fromUTF8(resolved);
    // realpath fails for a path that does not exist, which is then compared as written.
    return file.getFullPathName();
}

juce::Array<juce::File> PodcastFolderCleanup::findUnusedFiles(const juce::File& podcastFolder,
                                                              const juce::StringArray& usedPaths, const KeepRule& keep)
{
    juce::StringArray used;
    for (auto& path : usedPaths)
        if (juce::File::isAbsolutePath(path))
            used.addIfNotAlreadyThere(getCanonicalPath(juce::File(path)));

    juce::Array<juce::File> unused;
    // The keep rule is asked only about files not in use, and an empty rule spares none.
    for (auto& file : podcastFolder.findChildFiles(juce::File::findFiles, false, "*.*"))
        if (!used.contains(getCanonicalPath(file)) && !(keep && keep(file)))
            unused.add(file);
    return unused;
}

juce::Array<juce::File> PodcastFolderCleanup::moveUnusedFilesToTrash(const juce::File& podcastFolder,
                                                                     const juce::StringArray& usedPaths,
                                                                     const FreedesktopTrash& trash,
                                                                     const KeepRule& keep)
{
    juce::Array<juce::File> moved;
    for (auto& file : findUnusedFiles(podcastFolder, usedPaths, keep))
        if (trash.moveToTrash(file))
            moved.add(file);
    return moved;
}

PodcastFolderCleanup::KeepRule PodcastFolderCleanup::keepUnsavedTakes(const juce::File& document,
                                                                      const juce::String& takeMask,
                                                                      const juce::String& editName)
{
    // Read once, when the rule is made: with a document saved at 12:00, a take from 12:05 is kept
    // and one from 11:55 is not, even if the document is saved again before the rule is used.
    const auto saved = document.getLastModificationTime();
    return [saved, takeMask, editName, projectFolder = document.getParentDirectory()](const juce::File& file)
    {
        return file.getLastModificationTime() > saved &&
               engine::RecordingFileMask::isTakeFileOf(takeMask, projectFolder, editName, file);
    };
}

} // namespace Orvantis

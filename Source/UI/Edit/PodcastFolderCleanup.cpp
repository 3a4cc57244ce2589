#include "UI/Edit/PodcastFolderCleanup.h"

#include <climits>
#include <cstdlib>

namespace Orvantis
{

juce::String PodcastFolderCleanup::getCanonicalPath(const juce::File& file)
{
    char resolved[PATH_MAX];
    if (::realpath(file.getFullPathName().toRawUTF8(), resolved) != nullptr)
        return juce::String::fromUTF8(resolved);
    return file.getFullPathName();
}

juce::Array<juce::File> PodcastFolderCleanup::findUnusedFiles(const juce::File& podcastFolder,
                                                              const juce::StringArray& usedPaths)
{
    juce::StringArray used;
    for (auto& path : usedPaths)
        if (juce::File::isAbsolutePath(path))
            used.addIfNotAlreadyThere(getCanonicalPath(juce::File(path)));

    juce::Array<juce::File> unused;
    for (auto& file : podcastFolder.findChildFiles(juce::File::findFiles, false, "*.*"))
        if (!used.contains(getCanonicalPath(file)))
            unused.add(file);
    return unused;
}

juce::Array<juce::File> PodcastFolderCleanup::moveUnusedFilesToTrash(const juce::File& podcastFolder,
                                                                     const juce::StringArray& usedPaths,
                                                                     const FreedesktopTrash& trash)
{
    juce::Array<juce::File> moved;
    for (auto& file : findUnusedFiles(podcastFolder, usedPaths))
        if (trash.moveToTrash(file))
            moved.add(file);
    return moved;
}

} // namespace Orvantis

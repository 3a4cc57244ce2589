#pragma once

#include "Core/FreedesktopTrash.h"

namespace Orvantis
{

/** The recordings of a project's "Podcast" folder that no clip plays any more: the files directly
    inside it whose names have a dot, compared with the clips' sources by their canonical paths
    (so a link or a "..", an odd spelling of the same file, still counts as used). */
class PodcastFolderCleanup
{
public:
    static juce::Array<juce::File> findUnusedFiles(const juce::File& podcastFolder, const juce::StringArray& usedPaths);

    /** Moves each unused file to the trash; a file the trash cannot take stays, so nothing a user
        recorded is lost for good. Answers the files moved. */
    static juce::Array<juce::File> moveUnusedFilesToTrash(const juce::File& podcastFolder,
                                                          const juce::StringArray& usedPaths, const FreedesktopTrash&);

    static juce::String getCanonicalPath(const juce::File&);
};

} // namespace Orvantis

#pragma once

#include "Core/FreedesktopTrash.h"

#include <functional>

namespace Orvantis
{

/** The recordings of a project's "Podcast" folder that no clip plays any more: the files directly
    inside it whose names have a dot, compared with the clips' sources by their canonical paths
    (so a link or a "..", an odd spelling of the same file, still counts as used), less those a
    keep rule holds on to. */
class PodcastFolderCleanup
{
public:
    /** True for a file that stays although no clip plays it. */
    using KeepRule = std::function<bool(const juce::File&)>;

    static juce::Array<juce::File> findUnusedFiles(const juce::File& podcastFolder, const juce::StringArray& usedPaths,
                                                   const KeepRule& keep = {});

    /** Moves each unused file to the trash; a file the trash cannot take stays, so nothing a user
        recorded is lost for good. Answers the files moved. */
    static juce::Array<juce::File> moveUnusedFilesToTrash(const juce::File& podcastFolder,
                                                          const juce::StringArray& usedPaths, const FreedesktopTrash&,
                                                          const KeepRule& keep = {});

    /** Keeps the takes that may come from a session which ended without saving, a crash or a
        power cut while recording: files named as `takeMask` names this edit's takes, written
        after the project's document was. */
    static KeepRule keepUnsavedTakes(const juce::File& document, const juce::String& takeMask,
                                     const juce::String& editName);

    static juce::String getCanonicalPath(const juce::File&);
};

} // namespace Orvantis

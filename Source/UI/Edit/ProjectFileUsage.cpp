/*
 * Decides whether a file is still needed by gathering the paths that the project refers to and
 * looking for the file's own path among them. Both sides pass through the same conversion, so two
 * spellings of one file end up as equal strings. The list is built afresh on each call and so
 * reflects the edit, undo files and pads of that moment.
 */
#include "UI/Edit/ProjectFileUsage.h"

#include "Edit/EditHelper.h"

#include <climits>
#include <cstdlib>

namespace Orvantis
{

juce::String getComparablePath(const juce::File& file)
{
    auto path = file.getFullPathName();

    // realpath() resolves links on every level, which only an existing file allows; a missing one
    // keeps the absolute form that juce::File already gives.
    char resolved[PATH_MAX];
    if (file.exists() && realpath(path.toRawUTF8(), resolved) != nullptr)
        path = juce::String::fromUTF8(resolved);

    // On a file system that ignores case, "Take.WAV" and "take.wav" both compare as "take.wav".
    auto composed = toComposedForm(path);
    return juce::File::areFileNamesCaseSensitive() ? composed : composed.toLowerCase();
}

namespace
{
juce::StringArray getPathsInUse(const Project& project)
{
    juce::StringArray paths;

    if (project.edit != nullptr)
        for (auto* clip : EditHelper::getAllAudioClips(*project.edit, {}))
            paths.add(getComparablePath(clip->getCurrentSourceFile()));

    for (const auto& path : project.usedInUndoFiles)
        paths.add(getComparablePath(juce::File(path)));

    if (project.padAssign != nullptr)
    {
        auto soundFolder = project.getSoundPadDirectory();

        for (const auto& bank : project.padAssign->banks)
            for (const auto& pad : bank->pads)
                if (pad->filename.get().isNotEmpty())
                    paths.add(getComparablePath(soundFolder.getChildFile(pad->filename.get())));
    }

    return paths;
}
} // namespace

bool isFileUsedByProject(const Project& project, const juce::File& file)
{
    return getPathsInUse(project).contains(getComparablePath(file));
}

} // namespace Orvantis

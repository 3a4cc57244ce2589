/*
 * Copies or deletes a project on disk and decides in one place whether the folder around the
 * document goes with it. Both public operations ask isOwnFolder(): on yes the whole folder is
 * handled, on no the document, to which a copy adds the known sub-folders. A duplication makes its
 * checks before it writes, then copies, renames the document, and on a failure in these two steps
 * clears away the folders it made.
 */
#include "UI/Common/ProjectFolder.h"

#include "Core/Project_.h"

namespace Orvantis
{

namespace
{
juce::Result duplicationFailure()
{
    return juce::Result::fail(juce::translate("The project could not be duplicated."));
}
} // namespace

bool ProjectFolder::isOwnFolder(const juce::File& document, const juce::File& projectsFolder)
{
    const auto folder = document.getParentDirectory();

    // Song/Song.vmq passes this test, Downloads/Song.vmq does not.
    if (folder.getFileName() != document.getFileNameWithoutExtension())
        return false;

    // JUCE gives a root as its own parent.
    const auto isRoot = folder.getParentDirectory() == folder;
    return !isRoot && folder != juce::File::getSpecialLocation(juce::File::userHomeDirectory) &&
           folder != projectsFolder;
}

juce::Result ProjectFolder::duplicate(const juce::File& document, const juce::String& name,
                                      const juce::String& location, const juce::File& projectsFolder,
                                      juce::File& newDocument)
{
    // A slash in the name would make getChildFile() lead to a deeper or different folder than one
    // directly in the location.
    if (!juce::File::isAbsolutePath(location) || name.isEmpty() || name.containsAnyOf("/\\"))
        return duplicationFailure();

    const auto sourceFolder = document.getParentDirectory();
    const auto target = juce::File(location).getChildFile(name);

    if (target == sourceFolder || target.isAChildOf(sourceFolder))
        return juce::Result::fail(juce::translate("A project cannot be duplicated into its own folder."));

    if (target.exists() || !document.existsAsFile())
        return duplicationFailure();

    // Must be found before createDirectory(), which also makes missing parents. If /Music exists
    // and the target is /Music/New/Song, this is /Music/New, so a failure removes New as well.
    const auto madeFolder = findTopmostMissingFolder(target);
    if (!target.createDirectory())
        return duplicationFailure();

    auto result = copyContents(document, isOwnFolder(document, projectsFolder), target);

    const auto renamed = target.getChildFile(name + Project::FILE_EXTENSION);
    // Skipped after a failed copy. With an unchanged name in another location the file moves onto
    // itself, which JUCE counts as success.
    if (result.wasOk() && !target.getChildFile(document.getFileName()).moveFileTo(renamed))
        result = duplicationFailure();

    if (result.failed())
    {
        // The folder did not exist before this call, so nothing older is lost; false keeps links
        // from being followed.
        madeFolder.deleteRecursively(false);
        return result;
    }

    newDocument = renamed;
    return juce::Result::ok();
}

juce::Result ProjectFolder::copyContents(const juce::File& document, bool wholeFolder, const juce::File& target)
{
    const auto sourceFolder = document.getParentDirectory();

    if (wholeFolder)
        return sourceFolder.copyDirectoryTo(target) ? juce::Result::ok() : duplicationFailure();

    if (!document.copyFileTo(target.getChildFile(document.getFileName())))
        return duplicationFailure();

    // A sub-folder the project does not have is passed over without failing.
    for (auto* subFolder : {Project::PODCAST_FOLDER, Project::SOUND_PAD_FOLDER, Project::MARLUNE_FOLDER})
    {
        const auto source = sourceFolder.getChildFile(subFolder);
        if (source.isDirectory() && !source.copyDirectoryTo(target.getChildFile(subFolder)))
            return duplicationFailure();
    }

    return juce::Result::ok();
}

juce::File ProjectFolder::findTopmostMissingFolder(const juce::File& folder)
{
    auto topmost = folder;

    // Climbs until a parent exists. The second test ends the loop at a root, which is its own
    // parent.
    for (auto parent = folder.getParentDirectory(); !parent.exists() && parent != topmost;
         parent = parent.getParentDirectory())
        topmost = parent;

    return topmost;
}

juce::Result ProjectFolder::remove(const juce::File& document, const juce::File& projectsFolder)
{
    // Also protects a folder of the right name whose document has gone: it is left as it is.
    if (!document.existsAsFile())
        return juce::Result::ok();

    const auto folder = document.getParentDirectory();
    const auto deleted =
        isOwnFolder(document, projectsFolder) ? folder.deleteRecursively(false) : document.deleteFile();

    return deleted ? juce::Result::ok() : juce::Result::fail(juce::translate("The project could not be deleted."));
}

} // namespace Orvantis

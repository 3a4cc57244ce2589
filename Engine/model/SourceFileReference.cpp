/*
 * Converts between a clip's stored path string and a file. Both directions ask the edit for its
 * file at the moment of the call, so a relative path follows the edit file when that moves.
 */
#include "Engine/model/SourceFileReference.h"

#include "Engine/model/Edit.h"

namespace engine
{

SourceFileReference::SourceFileReference(Edit& e, const juce::ValueTree& clipState, const juce::Identifier& p)
    : edit(e), state(clipState), property(p)
{
}

juce::File SourceFileReference::getFile() const
{
    return findFileFromString(edit, state[property].toString());
}

void SourceFileReference::setToDirectFileReference(const juce::File& file, bool useRelativePath)
{
    state.setProperty(property, findPathFromFile(edit, file, useRelativePath), edit.getUndoManagerIfRecording());
}

juce::File SourceFileReference::getProjectFolder(const Edit& edit)
{
    auto editFile = edit.editFileRetriever ? edit.editFileRetriever() : juce::File();
    return editFile == juce::File() ? juce::File() : editFile.getParentDirectory();
}

juce::String SourceFileReference::findPathFromFile(Edit& edit, const juce::File& file, bool useRelativePath)
{
    if (file == juce::File())
        return {};

    auto folder = getProjectFolder(edit);

    // With the edit file in /songs/a, /songs/a/audio/x.wav is stored as "audio/x.wav", while
    // /songs/b/x.wav keeps its full path. So does every file when the edit has no file yet.
    if (useRelativePath && folder != juce::File() && file.isAChildOf(folder))
        return file.getRelativePathFrom(folder).replaceCharacter('\\', '/');

    return file.getFullPathName();
}

juce::File SourceFileReference::findFileFromString(Edit& edit, const juce::String& path)
{
    if (path.isEmpty())
        return {};

    if (juce::File::isAbsolutePath(path))
        return juce::File(path);

    // A document's relative path never leads out of the project folder.
    if (juce::StringArray::fromTokens(path, "/\\", "").contains(".."))
        return {};

    // The resolver comes after the checks above, so it receives only relative paths without a ".."
    // part, and its answer is final even when it is an empty File.
    if (edit.filePathResolver)
        return edit.filePathResolver(path);

    auto folder = getProjectFolder(edit);
    return folder == juce::File() ? juce::File() : folder.getChildFile(path);
}

} // namespace engine

#include "Engine/playback/RecordingFileMask.h"

#include <algorithm>
#include <cstring>

namespace engine
{

namespace
{
constexpr const char* projectDirToken = "%projectdir%";
constexpr const char* editToken = "%edit%";
constexpr const char* trackToken = "%track%";
constexpr const char* takeToken = "%take%";
} // namespace

juce::String RecordingFileMask::makeLegalComponent(const juce::String& value)
{
    auto legal = juce::File::createLegalFileName(value);

    while (legal.contains(".."))
        legal = legal.replace("..", ".");

    return legal;
}

juce::File RecordingFileMask::expand(const juce::String& mask, const Names& names, int takeNumber)
{
    const std::pair<const char*, juce::String> tokens[] = {
        {projectDirToken, names.projectFolder.getFullPathName()},
        {editToken, makeLegalComponent(names.editName)},
        {trackToken, makeLegalComponent(names.trackName)},
        {takeToken, juce::String(takeNumber)}};

    // One pass over the mask, so a value that happens to spell a token is never expanded again.
    juce::String path;

    for (auto rest = mask.getCharPointer(); !rest.isEmpty();)
    {
        const auto token = std::find_if(std::begin(tokens), std::end(tokens),
                                        [&](auto& t) { return rest.compareUpTo(juce::CharPointer_ASCII(t.first),
                                                                               (int) std::strlen(t.first)) == 0; });
        if (token == std::end(tokens))
        {
            path << juce::String::charToString(rest.getAndAdvance());
            continue;
        }

        path << token->second;
        rest += (int) std::strlen(token->first);
    }

    path << takeExtension;
    return juce::File::isAbsolutePath(path) ? juce::File(path) : names.projectFolder.getChildFile(path);
}

juce::File RecordingFileMask::createTakeFile(const juce::String& mask, const Names& names)
{
    int takeNumber = 1;
    auto file = expand(mask, names, takeNumber);

    if (!mask.contains(takeToken))
        return file.exists() ? file.getNonexistentSibling() : file;

    while (file.exists())
        file = expand(mask, names, ++takeNumber);

    return file;
}

} // namespace engine

/*
 * Turns files away by extension but admits folders by name.
 */
#include "UI/Edit/MyFileFilter.h"

#include "Core/Project_.h"

namespace Orvantis
{

bool MyFileFilter::isFileSuitable(const juce::File& file) const
{
    // The extension includes its dot; a file "a.EDIT" passes, as case counts.
    auto extension = file.getFileExtension();
    return extension != Project::FILE_EXTENSION && extension != ".edit";
}

bool MyFileFilter::isDirectorySuitable(const juce::File& folder) const
{
    auto name = folder.getFileName();
    return name == Project::PODCAST_FOLDER || name == Project::SOUND_PAD_FOLDER;
}

} // namespace Orvantis

#pragma once

#include "Core/ProjectManager.h"
#include "UI/Common/DialogService.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace Orvantis
{

/** What a drop of files from the system onto the project's file tree does.

    Onto "Podcast" (or a file in it) each readable audio file is copied into the open project's
    "Podcast" folder; onto any other folder the audio files are converted into the project's sound
    pad folder behind the conversion's progress dialog. Copies never replace a file: a taken name
    gets a number ("intro(2).wav"), and the user is asked first whether to go on when that
    happens. Files that do not open as audio are left out and named in one warning.

    Message thread only; what it is given must outlive it.
*/
class FileDropHandler
{
public:
    FileDropHandler(ProjectManager&, juce::AudioFormatManager&, DialogService&);

    /** Runs once the drop's files are in place (also when none could be copied). */
    std::function<void()> onFilesAdded;

    void drop(const juce::File& targetFolder, const juce::StringArray& paths);

private:
    struct Plan;

    Plan makePlan(const juce::File& targetFolder, const juce::StringArray& paths) const;
    void carryOut(const Plan&);
    void copyIntoPodcast(const juce::Array<juce::File>&, const juce::File& podcastFolder);

    ProjectManager& projectManager;
    juce::AudioFormatManager& formats;
    DialogService& dialogs;

    JUCE_DECLARE_WEAK_REFERENCEABLE(FileDropHandler)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileDropHandler)
};

} // namespace Orvantis

/*
 * Searches folders for plug-ins of one format at a time and adds what loads to the shared known
 * list. Both public scans go through scanFormat, which looks up the registered format and settles
 * the folders, and then scanWith, which runs JUCE's directory scanner to its end on the calling
 * thread. What could not be added comes back as failed or skipped files and is also logged.
 */
#include "Engine/plugins/PluginScanner.h"
#include "Engine/core/TemporaryFileManager.h"

namespace engine
{

PluginScanner::PluginScanner(juce::KnownPluginList& list, juce::AudioPluginFormatManager& formats,
                             const TemporaryFileManager& temporaryFileManager)
    : knownPluginList(list), formatManager(formats), temporaryFiles(temporaryFileManager)
{
}

juce::FileSearchPath PluginScanner::getDefaultFolders()
{
    juce::FileSearchPath folders;
    folders.add(juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".vst3"));
    folders.add(juce::File("/usr/lib/vst3"));
    folders.add(juce::File("/usr/local/lib/vst3"));
    return folders;
}

juce::File PluginScanner::getDeadMansPedalFile() const
{
    return temporaryFiles.getTempDirectory().getChildFile(deadMansPedalFileName);
}

PluginScanner::Outcome PluginScanner::scan(const juce::FileSearchPath& folders)
{
    return scanFormat(juce::VST3PluginFormat::getFormatName(), folders, false);
}

PluginScanner::Outcome PluginScanner::scanLv2(const juce::FileSearchPath& extraFolders)
{
    return scanFormat(juce::LV2PluginFormat::getFormatName(), extraFolders, true);
}

PluginScanner::Outcome PluginScanner::scanFormat(const juce::String& formatName, const juce::FileSearchPath& folders,
                                                 bool withDefaultFolders)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* format = findFormat(formatName);
    if (format == nullptr)
    {
        jassertfalse; // the plug-in manager registers VST3 and LV2 before anything scans
        return {};
    }

    if (!withDefaultFolders)
        return scanWith(*format, folders);

    auto searched = format->getDefaultLocationsToSearch();
    searched.addPath(folders);
    return scanWith(*format, searched);
}

PluginScanner::Outcome PluginScanner::scanWith(juce::AudioPluginFormat& format, const juce::FileSearchPath& folders)
{
    Outcome outcome;
    // Constructing the scanner blacklists the files still marked in the pedal file, so the
    // blacklist check further down also sees a crash from the previous run.
    juce::PluginDirectoryScanner scanner(knownPluginList, format, folders, true, getDeadMansPedalFile());
    juce::String fileBeingScanned;
    // The body is empty because each call does the work: it tries one file, updates the list and
    // returns false when none is left.
    while (scanner.scanNextFile(true, fileBeingScanned))
    {
    }

    outcome.failedFiles = scanner.getFailedFiles();
    // The directory scanner leaves blacklisted files out of its failures, so the folders are
    // searched again and compared with the blacklist.
    for (auto& file : format.searchPathsForPlugins(folders, true))
        if (knownPluginList.getBlacklistedFiles().contains(file))
            outcome.skippedFiles.add(file);

    for (auto& file : outcome.failedFiles)
        juce::Logger::writeToLog("Plug-in scan: " + file + " could not be loaded");
    for (auto& file : outcome.skippedFiles)
        juce::Logger::writeToLog("Plug-in scan: " + file + " skipped, it crashed an earlier scan");

    return outcome;
}

juce::AudioPluginFormat* PluginScanner::findFormat(const juce::String& formatName) const
{
    for (auto* format : formatManager.getFormats())
        if (format->getName() == formatName)
            return format;

    return nullptr;
}

} // namespace engine

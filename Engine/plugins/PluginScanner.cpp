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
    JUCE_ASSERT_MESSAGE_THREAD

    Outcome outcome;
    auto* format = findVst3Format();
    if (format == nullptr)
    {
        jassertfalse; // the plug-in manager registers VST3 before anything scans
        return outcome;
    }

    juce::PluginDirectoryScanner scanner(knownPluginList, *format, folders, true, getDeadMansPedalFile());
    juce::String fileBeingScanned;
    while (scanner.scanNextFile(true, fileBeingScanned))
    {
    }

    outcome.failedFiles = scanner.getFailedFiles();
    for (auto& file : format->searchPathsForPlugins(folders, true))
        if (knownPluginList.getBlacklistedFiles().contains(file))
            outcome.skippedFiles.add(file);

    for (auto& file : outcome.failedFiles)
        juce::Logger::writeToLog("Plug-in scan: " + file + " could not be loaded");
    for (auto& file : outcome.skippedFiles)
        juce::Logger::writeToLog("Plug-in scan: " + file + " skipped, it crashed an earlier scan");

    return outcome;
}

juce::AudioPluginFormat* PluginScanner::findVst3Format() const
{
    for (auto* format : formatManager.getFormats())
        if (format->getName() == juce::VST3PluginFormat::getFormatName())
            return format;

    return nullptr;
}

} // namespace engine

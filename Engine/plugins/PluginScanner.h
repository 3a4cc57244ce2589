#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace engine
{

class TemporaryFileManager;

/** Finds the VST3 plug-ins in a set of folders, and the LV2 plug-ins the system has, and adds
    them to the known plug-in list.

    The list belongs to the plug-in manager, which also keeps it stored; the list and the
    format manager must outlive the scanner.

    A scan marks each file in the dead-man's-pedal file "PluginScanDeadMansPedal" in the
    engine's temporary folder while it loads it. A file still marked there when a scan starts
    crashed an earlier one; it is blacklisted and skipped from then on.

    Threading: message thread only. JUCE's VST3 host keeps the loaded modules in a cache without
    a lock, which instance creation on the message thread also uses, and the VST3 threading model
    wants plug-in factories called from the UI thread; JUCE's own list component scans VST3 there
    too. A scan therefore blocks the message thread while it runs.
*/
class PluginScanner
{
public:
    PluginScanner(juce::KnownPluginList&, juce::AudioPluginFormatManager&, const TemporaryFileManager&);

    static constexpr const char* deadMansPedalFileName = "PluginScanDeadMansPedal";

    /** ~/.vst3, /usr/lib/vst3 and /usr/local/lib/vst3. */
    static juce::FileSearchPath getDefaultFolders();

    /** What a scan could not add. Both hold full paths of plug-in files. */
    struct Outcome
    {
        juce::StringArray failedFiles;  // looked like plug-ins but would not load
        juce::StringArray skippedFiles; // blacklisted, having crashed an earlier scan
    };

    /** Scans the folders and their sub-folders, adding every plug-in found to the list.
        Files already listed are loaded again only when they changed since. */
    Outcome scan(const juce::FileSearchPath& folders = getDefaultFolders());

    /** The same for LV2, the platform's own plug-in format: the bundles in the folders and in
        LV2's usual places (~/.lv2, /usr/lib/lv2, /usr/local/lib/lv2, LV2_PATH), which the LV2
        host always reads. */
    Outcome scanLv2(const juce::FileSearchPath& extraFolders = {});

    juce::File getDeadMansPedalFile() const;

private:
    juce::AudioPluginFormat* findFormat(const juce::String& formatName) const;
    Outcome scanFormat(const juce::String& formatName, const juce::FileSearchPath&, bool withDefaultFolders);
    Outcome scanWith(juce::AudioPluginFormat&, const juce::FileSearchPath&);

    juce::KnownPluginList& knownPluginList;
    juce::AudioPluginFormatManager& formatManager;
    const TemporaryFileManager& temporaryFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginScanner)
};

} // namespace engine

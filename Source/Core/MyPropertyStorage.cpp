/*
 * Builds the settings path in one static function, which the engine's override calls with its own
 * application name, so both give the same folder.
 */
#include "Core/MyPropertyStorage.h"

namespace Orvantis
{

MyPropertyStorage::MyPropertyStorage(const juce::String& applicationName) : engine::PropertyStorage(applicationName)
{
}

juce::File MyPropertyStorage::getAppPrefsFolder() { return getSettingsFolder(getApplicationName()); }

juce::File MyPropertyStorage::getSettingsFolder(const juce::String& applicationName)
{
    auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                      .getChildFile(COMPANY_FOLDER)
                      .getChildFile(applicationName);

    // Creating on each request brings back a folder deleted while the program runs.
    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        folder.createDirectory();

    return folder;
}

} // namespace Orvantis

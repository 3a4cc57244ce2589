#include "Core/MyPropertyStorage.h"

namespace Orvantis
{

MyPropertyStorage::MyPropertyStorage(const juce::String& applicationName) : engine::PropertyStorage(applicationName)
{
}

juce::File MyPropertyStorage::getAppPrefsFolder()
{
    auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                      .getChildFile(COMPANY_FOLDER)
                      .getChildFile(getApplicationName());

    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        folder.createDirectory();

    return folder;
}

} // namespace Orvantis

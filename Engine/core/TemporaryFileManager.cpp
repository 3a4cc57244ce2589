#include "Engine/core/TemporaryFileManager.h"
#include "Engine/core/PropertyStorage.h"

namespace engine
{

TemporaryFileManager::TemporaryFileManager(PropertyStorage& storage)
    : tempDirectory(storage.getAppCacheFolder().getChildFile("Temp"))
{
}

juce::File TemporaryFileManager::getTempDirectory() const
{
    if (!tempDirectory.isDirectory())
        tempDirectory.createDirectory();

    return tempDirectory;
}

} // namespace engine

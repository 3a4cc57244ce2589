#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

class PropertyStorage;

/** The engine's private folder for temporary files: "Temp" in the application's cache folder,
    never a shared system folder, since the application deletes it with its contents.
*/
class TemporaryFileManager
{
public:
    explicit TemporaryFileManager(PropertyStorage&);

    /** Callable from any thread; the folder is created again whenever it is missing. */
    juce::File getTempDirectory() const;

private:
    const juce::File tempDirectory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TemporaryFileManager)
};

} // namespace engine

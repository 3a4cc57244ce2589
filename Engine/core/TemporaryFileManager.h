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

    /** The thumbnail cache's folder inside the temporary folder, kept by deleteTemporaryFiles. */
    juce::File getThumbnailDirectory() const;

    /** Deletes everything in the temporary folder but the thumbnail cache, which is meant to
        outlive a restart. Message thread, while no job writes there.
    */
    void deleteTemporaryFiles() const;

    /** Creates the folder and any missing parents. Several threads may create the same folder
        at once: finding it made by another is no failure.
    */
    static juce::Result createFolder(const juce::File&);

private:
    const juce::File tempDirectory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TemporaryFileManager)
};

} // namespace engine

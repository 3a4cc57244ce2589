#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Access to the application's read-only files: button images, fonts, translation files, the
    pads' factory sounds and the splash image. Asset paths are relative to the asset folder and
    use "/" between parts ("Splash.png", "Fonts/NotoSans-Regular.ttf").

    The asset folder is "Resources/Assets" in the app folder (the parent of the executable's
    folder); when that does not exist, "Assets" beside the app folder. It is looked up afresh on
    every call, so nothing here caches a path. All functions may be called from any thread.
*/
namespace Orvantis
{

/** The asset folder that the rule gives for an executable file; the rule itself, kept apart so
    that any layout can be checked without moving the running executable. */
juce::File findAssetDirectoryForExecutable(const juce::File& executableFile);

/** The asset folder of the running executable, or the folder a ScopedAssetDirectory names. */
juce::File getAssetDirectory();

/** The files (not folders, not recursive, hidden ones included) of the asset folder's child
    `folderName`, as asset paths, sorted ignoring case. Empty when the folder is missing. */
juce::StringArray findAssetDirectoryChild(const char* folderName);

/** A stream on the asset at `path`; empty when it cannot be opened. */
std::unique_ptr<juce::InputStream> createAssetInputStream(const char* path);

/** The image at `path`, through the process-wide image cache; a null image when the file
    cannot be opened or decoded (nothing is cached then). */
juce::Image getImageFromAssets(const char* path);

/** A typeface made from the font file at `path`; null when the file cannot be opened or holds
    no font. */
juce::Typeface::Ptr getTypeFaceFromAssets(const juce::String& path);

/** Points every asset function at another folder while it lives, so that tests can supply
    assets of their own. Scopes do not nest. */
class ScopedAssetDirectory
{
public:
    explicit ScopedAssetDirectory(const juce::File& assetDirectory);
    ~ScopedAssetDirectory();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScopedAssetDirectory)
};

} // namespace Orvantis

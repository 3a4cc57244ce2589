/*
 * Resolves asset paths to files under one folder and loads them as streams, images and typefaces.
 * The loaders open their files through createAssetInputStream(), which asks getAssetDirectory()
 * for the folder: the override if one is set, otherwise the one derived from the running
 * executable. The override folder is the only state held here, and a lock guards it; decoded
 * images live in JUCE's ImageCache.
 */
#include "Core/AssetUtility.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Orvantis
{

namespace
{
// Guards overrideDirectory: a juce::File holds a string, which one thread must not copy while
// another assigns it.
juce::SpinLock overrideLock;
juce::File overrideDirectory;

juce::File getOverrideDirectory()
{
    const juce::SpinLock::ScopedLockType lock(overrideLock);
    return overrideDirectory;
}

void setOverrideDirectory(const juce::File& folder)
{
    const juce::SpinLock::ScopedLockType lock(overrideLock);
    overrideDirectory = folder;
}

// The framework's font loader on Linux dereferences the face of data that is no font, so such
// data must never reach it.
bool isFontData(const juce::MemoryBlock& data)
{
    // A library instance of its own for each check means that calls on different threads share no
    // FreeType state.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;

    FT_Face face = nullptr;
    const bool opened = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data.getData()),
                                           (FT_Long) data.getSize(), 0, &face) == 0;
    if (opened)
        FT_Done_Face(face);

    FT_Done_FreeType(library);
    return opened;
}
} // namespace

// For "/opt/app/bin/program" the app folder is "/opt/app", so "/opt/app/Resources/Assets" is tried
// first and "/opt/Assets" is the fallback. The fallback is returned without a check that it
// exists.
juce::File findAssetDirectoryForExecutable(const juce::File& executableFile)
{
    // The app folder plays the part of a bundle's contents folder: bin/ holds the executable,
    // Resources/ sits beside it.
    auto appFolder = executableFile.getParentDirectory().getParentDirectory();
    auto candidate = appFolder.getChildFile("Resources").getChildFile("Assets");

    if (candidate.getFullPathName().isNotEmpty() && candidate.exists())
        return candidate;

    return appFolder.getParentDirectory().getChildFile("Assets");
}

juce::File getAssetDirectory()
{
    auto overridden = getOverrideDirectory();

    if (overridden != juce::File())
        return overridden;

    return findAssetDirectoryForExecutable(
        juce::File::getSpecialLocation(juce::File::currentExecutableFile));
}

juce::StringArray findAssetDirectoryChild(const char* folderName)
{
    juce::StringArray paths;
    auto folder = getAssetDirectory().getChildFile(folderName);

    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*"))
        paths.add(juce::String(folderName) + "/" + file.getFileName());

    // The file system gives no dependable order, so sorting keeps the list stable between runs.
    paths.sort(true);
    return paths;
}

std::unique_ptr<juce::InputStream> createAssetInputStream(const char* path)
{
    auto stream = std::make_unique<juce::FileInputStream>(getAssetDirectory().getChildFile(path));

    if (!stream->openedOk())
        return {};

    return stream;
}

juce::Image getImageFromAssets(const char* path)
{
    // The suffix keeps this key apart from one that other code may make from the bare path,
    // because the cache is shared by the whole process.
    const auto key = (juce::String(path) + "@juce_assets").hashCode64();
    auto cached = juce::ImageCache::getFromHashCode(key);

    if (cached.isValid())
        return cached;

    auto stream = createAssetInputStream(path);

    if (stream == nullptr)
        return {};

    auto image = juce::ImageFileFormat::loadFrom(*stream);

    juce::ImageCache::addImageToCache(image, key);

    return image;
}

juce::Typeface::Ptr getTypeFaceFromAssets(const juce::String& path)
{
    auto stream = createAssetInputStream(path.toRawUTF8());

    if (stream == nullptr)
        return {};

    juce::MemoryBlock data;
    stream->readIntoMemoryBlock(data);

    if (!isFontData(data))
        return {};

    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

ScopedAssetDirectory::ScopedAssetDirectory(const juce::File& assetDirectory)
{
    // The destructor clears the override and does not restore an earlier one, so an inner scope
    // would end the outer one's effect too early.
    jassert(getOverrideDirectory() == juce::File());
    setOverrideDirectory(assetDirectory);
}

ScopedAssetDirectory::~ScopedAssetDirectory() { setOverrideDirectory({}); }

} // namespace Orvantis

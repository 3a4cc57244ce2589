/*
 * Keeps a scratch folder in the temp directory and points asset lookup at it for the object's
 * lifetime. The add functions take paths relative to that folder and make missing parents before
 * writing, so a test can add assets in any order.
 */
#include "Support/TemporaryAssetFolder.h"

namespace halden::test
{

TemporaryAssetFolder::TemporaryAssetFolder()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("halden-assets", {}, false))
{
    folder.createDirectory();
    scope = std::make_unique<Orvantis::ScopedAssetDirectory>(folder);
}

TemporaryAssetFolder::~TemporaryAssetFolder()
{
    // Ends the redirection while the folder still exists; left to member destruction, it would
    // outlast the deletion below.
    scope.reset();
    folder.deleteRecursively();
}

juce::File TemporaryAssetFolder::addText(const juce::String& path, const juce::String& text)
{
    auto file = folder.getChildFile(path);
    file.getParentDirectory().createDirectory();
    file.replaceWithText(text);
    return file;
}

juce::File TemporaryAssetFolder::addPng(const juce::String& path, juce::Colour colour, int width, int height)
{
    // The pixels start uninitialised, and the clear that follows sets them all.
    juce::Image image(juce::Image::ARGB, width, height, false);
    image.clear(image.getBounds(), colour);

    auto file = folder.getChildFile(path);
    file.getParentDirectory().createDirectory();
    // A JUCE file stream opens an existing file at its end, so a second image at the same path
    // would land behind the first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return file;
}

bool TemporaryAssetFolder::addSystemFont(const juce::String& path, const juce::String& systemFontFileName)
{
    // The first folder that has the font wins.
    for (auto* fontFolder : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"})
    {
        auto source = juce::File(fontFolder).getChildFile(systemFontFileName);
        if (source.existsAsFile())
        {
            auto target = folder.getChildFile(path);
            target.getParentDirectory().createDirectory();
            // A failed copy returns false as well, just like a missing font.
            return source.copyFileTo(target);
        }
    }
    return false;
}

juce::File TemporaryAssetFolder::addDictionary(const juce::String& path, const juce::String& language,
                                               const juce::String& countries, const juce::StringPairArray& entries)
{
    juce::String text;
    text << "language: " << language << "\n"
         << "countries: " << countries << "\n\n";

    // Keys and values pair up by index and are written unescaped, giving lines such as "Open" =
    // "Close".
    for (int i = 0; i < entries.size(); ++i)
        text << "\"" << entries.getAllKeys()[i] << "\" = \"" << entries.getAllValues()[i] << "\"\n";

    return addText(path, text);
}

} // namespace halden::test

// Draws the app folder's pictures: every button image of the icon catalogue and the splash.
// Usage: halden_icon_generator <assets folder> <regular font file> <bold font file> <name> <version>

#include "IconCatalogue.h"
#include "IconPainter.h"
#include "SplashPainter.h"

#include <iostream>

namespace
{
// Reads the whole font into memory and builds the typeface from those bytes, so the font need not
// be installed on the machine. Returns null when the file cannot be read, which generate turns
// into an error message.
juce::Typeface::Ptr loadTypeface(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

juce::Result writePng(const juce::Image& image, const juce::File& target)
{
    if (auto folder = target.getParentDirectory().createDirectory(); folder.failed())
        return folder;

    // An output stream opened on an existing file starts at its end, so an older picture has to go
    // first or the new PNG data would be appended behind it.
    target.deleteFile();
    juce::FileOutputStream stream(target);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, stream))
        return juce::Result::fail("Cannot write " + target.getFullPathName());
    return juce::Result::ok();
}

// Works through the catalogue in order and stops at the first failure; pictures written before
// that stay on disk.
juce::Result generate(const juce::File& assets, const juce::File& regularFont, const juce::File& boldFont,
                      const juce::String& applicationName, const juce::String& version)
{
    const auto regular = loadTypeface(regularFont);
    const auto bold = loadTypeface(boldFont);
    // Both fonts are checked before the first write, so a bad font path leaves the assets folder
    // untouched.
    if (regular == nullptr || bold == nullptr)
        return juce::Result::fail("Cannot load the fonts " + regularFont.getFullPathName() + " and " +
                                  boldFont.getFullPathName());

    const Orvantis::IconPainter iconPainter(bold);
    for (const auto& entry : Orvantis::ICON_CATALOGUE)
    {
        juce::Image icon;
        if (auto painted = iconPainter.paint(entry, icon); painted.failed())
            return painted;
        if (auto written = writePng(icon, assets.getChildFile(entry.path)); written.failed())
            return written;
    }

    const Orvantis::SplashPainter splashPainter(regular, bold);
    return writePng(splashPainter.paint(applicationName, version), assets.getChildFile("Splash.png"));
}
} // namespace

int main(int argc, char* argv[])
{
    // The program name counts as an argument, so five real arguments give 6.
    if (argc != 6)
    {
        std::cerr << "usage: " << argv[0] << " <assets folder> <regular font> <bold font> <name> <version>\n";
        // Exit code 2 means wrong usage, 1 a failed generation.
        return 2;
    }

    const auto result = generate(juce::File(argv[1]), juce::File(argv[2]), juce::File(argv[3]), argv[4], argv[5]);
    if (result.failed())
    {
        std::cerr << result.getErrorMessage() << "\n";
        return 1;
    }
    return 0;
}

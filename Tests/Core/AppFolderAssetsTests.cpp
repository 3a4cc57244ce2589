// The app folder that the build lays out: every asset the program loads is there, under its
// exact name, and in a form the program and the device can use.

#include "../../Resources/Tools/IconCatalogue.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <unistd.h>

namespace
{
const juce::File APP_FOLDER{HALDEN_TEST_APP_FOLDER};

juce::File assets()
{
    return APP_FOLDER.getChildFile("Resources/Assets");
}
juce::File defaultSounds()
{
    return assets().getChildFile("Sounds/DefaultSounds");
}

// Returns what the command printed on standard output and standard error together, or an empty
// string if it could not be started. A missing tool therefore shows up as a failed text comparison
// in the calling test. The exit code is not looked at.
juce::String runTool(const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (!process.start(command))
        return {};
    // Reading comes before waiting because a process that fills its output pipe would block until
    // someone empties it. Reading ends when the process closes its output, so the wait that
    // follows covers just its exit.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(10000);
    return output;
}

// Lists the files directly in the folder, without those in subfolders. The file system gives no
// fixed order, so the names are sorted with regard to case; a caller must sort its own list the
// same way, with sort(false), before it compares the two.
juce::StringArray fileNamesIn(const juce::File& folder, const juce::String& pattern)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, pattern))
        names.add(file.getFileName());
    names.sort(false);
    return names;
}

// Checks the icon folder in both directions: each catalogue entry must have a good file, and the
// folder may hold no file that the catalogue lacks. An ASSERT ends the whole test at the first
// missing or unreadable icon, so the folder comparison at the end runs only when all entries could
// be loaded.
TEST(AppFolderAssets, EveryCatalogueIconIsAVisiblePngOfItsSize)
{
    juce::StringArray expected;
    for (const auto& entry : Orvantis::ICON_CATALOGUE)
    {
        SCOPED_TRACE(entry.path);
        const auto file = assets().getChildFile(entry.path);
        ASSERT_TRUE(file.existsAsFile());

        // loadFrom below accepts any image format that JUCE can read, whatever the extension, so
        // the PNG signature is checked on its own. A JPEG renamed to .png would load but fail
        // here.
        juce::FileInputStream stream(file);
        EXPECT_TRUE(juce::PNGImageFormat().canUnderstand(stream));

        const auto image = juce::ImageFileFormat::loadFrom(file);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), entry.width);
        EXPECT_EQ(image.getHeight(), entry.height);
        EXPECT_GE(juce::jmin(image.getWidth(), image.getHeight()), 16);
        EXPECT_LE(juce::jmax(image.getWidth(), image.getHeight()), 512);

        // Counts the pixels that are more than about half opaque. An icon passes with more than a
        // fiftieth of its area: for 16 by 16 pixels, 256 / 50 is 5 in whole numbers, so at least 6
        // such pixels are needed.
        auto opaquePixels = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                opaquePixels += image.getPixelAt(x, y).getAlpha() > 128 ? 1 : 0;
        EXPECT_GT(opaquePixels, image.getWidth() * image.getHeight() / 50) << "the icon is next to empty";

        // The catalogue holds paths relative to the asset folder while the listing gives bare
        // names, so the folder part is cut off: "Icons/Edit_Menu_DownOn.png" becomes
        // "Edit_Menu_DownOn.png".
        expected.add(juce::String(entry.path).fromLastOccurrenceOf("/", false, false));
    }

    expected.sort(false);
    // The pattern takes in files of every type, so a stray file that is not a PNG fails the
    // comparison as well. A name that the catalogue lists twice fails too, as the folder can hold
    // it only once.
    EXPECT_EQ(fileNamesIn(assets().getChildFile("Icons"), "*"), expected);
}

// Linux names are case-sensitive: the program's own odd spellings must reach the disk as they are.
TEST(AppFolderAssets, IconsKeepTheSpellingsThatTheProgramLoads)
{
    for (const auto* name :
         {"Icons/FileList_Expand_Orver.png", "Icons/FileList_Expand_OrverOn.png", "Icons/Filelist_Pause_Over.png",
          "Icons/FileList_Pause_Normal.png", "Icons/PAD_Edit_PLAY.png", "Icons/TrackIcon_Additional4_mini.png",
          "Icons/Edit_Menu_DownOn.png"})
        EXPECT_TRUE(assets().getChildFile(name).existsAsFile()) << name;

    // The regular spellings must be absent, so a copy under a tidied name is noticed. The second
    // differs from the file above only in the case of one letter, which means this check can hold
    // only on a case-sensitive file system.
    EXPECT_FALSE(assets().getChildFile("Icons/FileList_Expand_Over.png").exists());
    EXPECT_FALSE(assets().getChildFile("Icons/FileList_Pause_Over.png").exists());
}

TEST(AppFolderAssets, SplashIs520By320)
{
    const auto splash = juce::ImageFileFormat::loadFrom(assets().getChildFile("Splash.png"));
    ASSERT_TRUE(splash.isValid());
    EXPECT_EQ(splash.getWidth(), 520);
    EXPECT_EQ(splash.getHeight(), 320);
}

TEST(AppFolderAssets, TheSixFontsLoadAsTypefacesOfTheirFamily)
{
    const struct
    {
        const char* path;
        // The name the typeface must report. It is the family alone, so the regular, medium and
        // bold files of one family share it.
        const char* family;
    } fonts[] = {
        {"Fonts/NotoSansCJKjp-Medium.otf", "Noto Sans CJK JP"},
        {"Fonts/NotoSansCJKjp-Regular.otf", "Noto Sans CJK JP"},
        {"Fonts/NotoSansCJKjp-Bold.otf", "Noto Sans CJK JP"},
        {"Fonts/NotoSans-Regular.ttf", "Noto Sans"},
        {"Fonts/NotoSans-Medium.ttf", "Noto Sans"},
        {"Fonts/NotoSans-Bold.ttf", "Noto Sans"},
    };

    for (const auto& font : fonts)
    {
        SCOPED_TRACE(font.path);
        juce::MemoryBlock data;
        ASSERT_TRUE(assets().getChildFile(font.path).loadFileAsData(data));
        // A single font, not a collection that only happens to open at its first face.
        EXPECT_NE(juce::String::fromUTF8(static_cast<const char*>(data.getData()), 4), "ttcf");

        // The typeface is built from the bytes of the file, not looked up by name, so a font
        // installed on the machine cannot stand in for a bad asset.
        const auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), font.family);
        EXPECT_GT(juce::Font(typeface).withHeight(20.0f).getStringWidthFloat("Halden"), 0.0f);
    }

    // The escapes are nine UTF-8 bytes, three for each character, which is why exactly three
    // glyphs are expected below. Written this way, the text does not depend on the encoding of the
    // source file.
    const auto japanese = juce::String(juce::CharPointer_UTF8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"));
    juce::MemoryBlock cjk;
    ASSERT_TRUE(assets().getChildFile("Fonts/NotoSansCJKjp-Regular.otf").loadFileAsData(cjk));
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    juce::Typeface::createSystemTypefaceFor(cjk.getData(), cjk.getSize())->getGlyphPositions(japanese, glyphs, offsets);
    ASSERT_EQ(glyphs.size(), 3);
    for (auto glyph : glyphs)
        EXPECT_GT(glyph, 0) << "a Japanese character has no glyph";
}

// Reads the format of each sound twice, once with soxi and once with JUCE's WAV reader, so that a
// header which only one of them accepts is noticed. The soxi program must be on the search path;
// without it runTool returns an empty string and the comparisons fail.
TEST(AppFolderAssets, DefaultSoundsAre48kHz16BitStereoNeitherSilentNorClipping)
{
    const auto sounds = defaultSounds().findChildFiles(juce::File::findFiles, false, "*.wav");
    ASSERT_EQ(sounds.size(), 8);

    juce::WavAudioFormat wav;
    for (const auto& sound : sounds)
    {
        SCOPED_TRACE(sound.getFileName());
        const auto path = sound.getFullPathName();
        EXPECT_EQ(runTool({"soxi", "-r", path}).trim(), "48000");
        EXPECT_EQ(runTool({"soxi", "-b", path}).trim(), "16");
        EXPECT_EQ(runTool({"soxi", "-c", path}).trim(), "2");

        // The release hands the stream to the reader, which then owns it. The last argument makes
        // JUCE delete the stream if no reader can be made, so it is not leaked on that path
        // either.
        std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(sound.createInputStream().release(), true));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->sampleRate, 48000.0);
        EXPECT_EQ(reader->bitsPerSample, 16u);
        ASSERT_EQ(reader->numChannels, 2u);

        const auto length = (int) reader->lengthInSamples;
        // At 48000 samples a second the length must lie between half a second and ten seconds,
        // that is above 24000 and below 480000 samples, both limits excluded. The upper limit also
        // keeps the buffer below small.
        EXPECT_GT(length, 48000 / 2);
        EXPECT_LT(length, 48000 * 10);

        juce::AudioBuffer<float> samples(2, length);
        ASSERT_TRUE(reader->read(&samples, 0, length, 0, true, true));
        // This is the highest level over both channels, so one loud channel is enough to pass the
        // lower limit. The loop below therefore measures the RMS level of each channel by itself,
        // which catches a stereo file with one silent side.
        const auto peak = samples.getMagnitude(0, length);
        EXPECT_LT(peak, 0.95f) << "too close to clipping";
        EXPECT_GT(peak, 0.1f);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_GT(samples.getRMSLevel(channel, 0, length), 0.02f) << "channel " << channel << " is near silent";
    }
}

// Checks the raw text first, for its opening, its ending and its line ends, because an XML parser
// would accept other forms and hide the difference. Only then is the list parsed and compared with
// the sound files.
TEST(AppFolderAssets, DefaultPadListIsInTheDeviceLayoutAndNamesExactlyTheSoundFiles)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE(defaultSounds().getChildFile("marlune.ppl").loadFileAsData(bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE(text.startsWith("<ppl>\r\n")) << "no declaration, no byte-order mark";
    EXPECT_TRUE(text.endsWith("</ppl>\r\n"));
    // Steps from one line feed to the next and demands a carriage return before each. The overload
    // with two arguments takes the start index first. The test for i > 0 keeps a line feed at the
    // very start from reading index -1.
    for (int i = text.indexOfChar('\n'); i >= 0; i = text.indexOfChar(i + 1, '\n'))
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a line ends without CR at " << i;

    const auto root = juce::XmlDocument::parse(text);
    ASSERT_NE(root, nullptr);
    const auto* head = root->getChildByName("head");
    const auto* body = root->getChildByName("body");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(head->getChildByName("items")->getAllSubText(), "8");

    juce::StringArray named;
    auto padNumber = 1;
    // Pads are numbered from 1 in file order: the first item must be A001 with the comment
    // Bank1_1, the eighth A008 with Bank1_8.
    for (const auto* item : body->getChildWithTagNameIterator("item"))
    {
        EXPECT_EQ(item->getChildByName("outnumber")->getAllSubText(), juce::String::formatted("A%03d", padNumber));
        EXPECT_EQ(item->getChildByName("comment")->getAllSubText(), "Bank1_" + juce::String(padNumber));
        EXPECT_TRUE(item->getChildByName("_06color")->getAllSubText().startsWith("color_"));
        EXPECT_TRUE(item->getChildByName("_06playmethod")->getAllSubText().startsWith("method_"));
        EXPECT_EQ(item->getChildByName("_06volume")->getAllSubText(), "0.0");
        named.add(item->getChildByName("fname")->getAllSubText());
        ++padNumber;
    }
    // Items stand in pad order, which need not be the order of the file names. After sorting,
    // equality means that each sound is named by exactly one pad and no pad names a file that is
    // absent.
    named.sort(false);
    EXPECT_EQ(named, fileNamesIn(defaultSounds(), "*.wav"));
}

// Both the file check and access follow a symbolic link, so a dangling link fails. Running the
// encoder then shows that it really starts on this machine, which the permission bit alone does
// not prove.
TEST(AppFolderAssets, LameLinkResolvesToAnExecutableEncoder)
{
    const auto lame = APP_FOLDER.getChildFile("Resources/Bin/lame");
    ASSERT_TRUE(lame.existsAsFile());
    EXPECT_EQ(access(lame.getFullPathName().toRawUTF8(), X_OK), 0);
    EXPECT_TRUE(runTool({lame.getFullPathName(), "--version"}).contains("LAME"));
}

TEST(AppFolderAssets, TranslationsAreCopiedAsWritten)
{
    const auto copies = assets().getChildFile("Translations");
    ASSERT_TRUE(copies.isDirectory());

    const auto sources = juce::File(HALDEN_SOURCE_DIR).getChildFile("Resources/Translations");
    // The comparison is false for a file that does not exist, so a translation that was not copied
    // fails in the same way as one whose bytes were changed.
    for (const auto& source : sources.findChildFiles(juce::File::findFiles, false, "*.txt"))
        EXPECT_TRUE(copies.getChildFile(source.getFileName()).hasIdenticalContentTo(source)) << source.getFileName();
}
} // namespace

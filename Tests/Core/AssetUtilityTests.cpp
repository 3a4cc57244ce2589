/*
 * Checks how assets are found and loaded: which folder is chosen for an executable, how a folder
 * is listed, and what streams, typefaces and images come back for good, missing and broken files.
 * The folder rule is tried on a layout built in the temporary directory. The other tests fill a
 * TemporaryAssetFolder and then ask for its files by paths relative to the asset folder. Bad input
 * is expected to give a null or empty result.
 */
#include "Support/TemporaryAssetFolder.h"

#include "Core/AssetUtility.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::TemporaryAssetFolder;

// Owns a new folder under a name not yet in use, and deletes it with all its contents at the end
// of the scope, also when an ASSERT leaves the test early.
struct TemporaryFolder
{
    juce::File root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("halden-layout", {}, false);
    TemporaryFolder() { root.createDirectory(); }
    ~TemporaryFolder() { root.deleteRecursively(); }
};

struct LayoutCase
{
    const char* name;
    bool assetsInAppFolder;
    bool assetsBesideAppFolder;
    const char* expected; // relative to the folder holding the app folder
};

class AssetFolderRule : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(AssetFolderRule, PrefersTheAppFoldersResourcesThenTheFolderBesideIt)
{
    const auto& layout = GetParam();
    TemporaryFolder outer;
    auto appFolder = outer.root.getChildFile("VELMOR Halden");
    auto executable = appFolder.getChildFile("bin/velmor-halden");
    // Creating the file also creates the app folder and its bin folder, so the layout has a real
    // executable even when no assets exist.
    executable.create();

    if (layout.assetsInAppFolder)
        appFolder.getChildFile("Resources/Assets").createDirectory();
    if (layout.assetsBesideAppFolder)
        outer.root.getChildFile("Assets").createDirectory();

    // With neither folder present the answer is still the path beside the app folder, so a result
    // from this function does not prove that the folder exists.
    EXPECT_EQ(Orvantis::findAssetDirectoryForExecutable(executable), outer.root.getChildFile(layout.expected))
        << layout.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetFolderRule,
                         testing::Values(LayoutCase{"BothPresent", true, true, "VELMOR Halden/Resources/Assets"},
                                         LayoutCase{"OnlyInside", true, false, "VELMOR Halden/Resources/Assets"},
                                         LayoutCase{"OnlyBeside", false, true, "Assets"},
                                         LayoutCase{"Neither", false, false, "Assets"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetListing, ListsFilesOnlyIgnoringCaseWithHiddenOnesAndAsAssetPaths)
{
    TemporaryAssetFolder assets;
    assets.addText("Translations/B.txt", "b");
    assets.addText("Translations/a.txt", "a");
    assets.addText("Translations/.hidden", "h");
    assets.addText("Translations/Sub/c.txt", "c");

    // Sorting by case would put "B.txt" before "a.txt". The subfolder and the file in it are left
    // out, and each result keeps the "Translations/" prefix, the form in which the other tests
    // pass paths to the asset functions.
    EXPECT_EQ(Orvantis::findAssetDirectoryChild("Translations"),
              juce::StringArray({"Translations/.hidden", "Translations/a.txt", "Translations/B.txt"}));
    EXPECT_TRUE(Orvantis::findAssetDirectoryChild("Missing").isEmpty());
}

TEST(AssetStreams, OpenExistingFilesAndAnswerNullOtherwise)
{
    TemporaryAssetFolder assets;
    assets.addText("Sounds/DefaultSounds/one.txt", "content");

    auto stream = Orvantis::createAssetInputStream("Sounds/DefaultSounds/one.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readEntireStreamAsString(), "content");

    EXPECT_EQ(Orvantis::createAssetInputStream("Sounds/DefaultSounds/none.txt"), nullptr);
    EXPECT_EQ(Orvantis::getTypeFaceFromAssets("Fonts/none.ttf"), nullptr);
}

TEST(AssetFonts, ATypefaceComesFromAFontFileAndNeverFromOtherData)
{
    TemporaryAssetFolder assets;
    assets.addText("Fonts/Broken.ttf", "not a font");
    EXPECT_EQ(Orvantis::getTypeFaceFromAssets("Fonts/Broken.ttf"), nullptr);

    // The broken font is tested before this point, so that part also runs on a machine without the
    // system font.
    if (!assets.addSystemFont("Fonts/NotoSans-Bold.ttf", "NotoSans-Bold.ttf"))
        GTEST_SKIP() << "fonts-noto-core is not installed";

    auto typeface = Orvantis::getTypeFaceFromAssets("Fonts/NotoSans-Bold.ttf");
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Noto Sans");
}

TEST(AssetImages, ASecondRequestComesFromTheCacheWithoutTheFile)
{
    TemporaryAssetFolder assets;
    auto file = assets.addPng("Icons/Cache_Test_Normal.png", juce::Colours::red, 6, 4);

    auto first = Orvantis::getImageFromAssets("Icons/Cache_Test_Normal.png");
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.getWidth(), 6);
    EXPECT_EQ(first.getPixelAt(1, 1), juce::Colours::red);

    // With the file gone, a second load from disk is impossible. Comparing the pixel data below
    // shows that both images share one block of pixels and not merely equal colours.
    ASSERT_TRUE(file.deleteFile());
    auto second = Orvantis::getImageFromAssets("Icons/Cache_Test_Normal.png");
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.getPixelData(), first.getPixelData());
}

// The order matters: the first request fails while the file is absent, and the same path must work
// once the file is there. A stored null image would make the second request fail.
TEST(AssetImages, AMissingImageIsNullAndIsNotCached)
{
    TemporaryAssetFolder assets;

    EXPECT_FALSE(Orvantis::getImageFromAssets("Icons/Cache_Test_Late.png").isValid());

    assets.addPng("Icons/Cache_Test_Late.png", juce::Colours::blue);
    EXPECT_TRUE(Orvantis::getImageFromAssets("Icons/Cache_Test_Late.png").isValid());
}

// A file that exists but cannot be decoded gives the same null image as a missing one, so callers
// need only one check.
TEST(AssetImages, AFileThatIsNoImageGivesANullImage)
{
    TemporaryAssetFolder assets;
    assets.addText("Icons/Cache_Test_Broken.png", "not a picture");

    EXPECT_FALSE(Orvantis::getImageFromAssets("Icons/Cache_Test_Broken.png").isValid());
}

} // namespace

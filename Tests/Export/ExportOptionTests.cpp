/*
 * Pins the arithmetic and naming around an export: starting options, estimated sizes, channel
 * layouts, fragment counts and output paths. Small helpers build an option or the figures of an
 * edit, a test changes the fields that matter, and the result is compared with a number or name
 * worked out by hand. The tests need no engine and write no files. The parts depend on each other,
 * since the channel count of a poly layout also explains its estimated size, and that size decides
 * the number of fragments.
 */
#include "Export/ExportOption.h"
#include "Export/ExportSizeAndPaths.h"

#include <gtest/gtest.h>

using namespace Orvantis;

namespace
{
// Starts from a plain `ExportOption`, not from `createInitial`, so a test sets the rates and
// depths its expected figure depends on.
ExportOption stereoMix(ExportOption::StereoMixFormat format)
{
    ExportOption option;
    option.exportType = ExportOption::stereoMix;
    option.stereoMixFormat = format;
    return option;
}

ExportOption polyFile(ExportOption::PolyFileFormat format)
{
    ExportOption option;
    option.exportType = ExportOption::polyFile;
    option.polyFileFormat = format;
    return option;
}

// `tracksWithClips` stays empty here; the estimate for separate WAV files needs it filled by the
// test.
EditExportFigures editOf(double length, int numAudioTracks = 12)
{
    EditExportFigures edit;
    edit.length = length;
    edit.numAudioTracks = numAudioTracks;
    return edit;
}
} // namespace

TEST(ExportOption, InitialValuesFollowTheConnectedDevice)
{
    struct Case
    {
        int productIndex;
        ExportOption::PolyFileFormat polyFileFormat;
        bool playbackOnDevice;
    };
    // Index 1 selects the two-input layout and 0 the four-input one. With -1, no device, the
    // layout is also four-input but playback on the device is off, so the layout alone does not
    // tell whether a device is there.
    for (const auto& c : {Case{1, ExportOption::twoInputModel, true}, Case{0, ExportOption::fourInputModel, true},
                          Case{-1, ExportOption::fourInputModel, false}})
    {
        const auto option = ExportOption::createInitial(c.productIndex);
        EXPECT_EQ(option.polyFileFormat, c.polyFileFormat) << c.productIndex;
        EXPECT_EQ(option.playbackOnDevice, c.playbackOnDevice) << c.productIndex;
        EXPECT_EQ(option.exportType, ExportOption::stereoMix);
        EXPECT_EQ(option.sampleRate, 44100.0);
        EXPECT_EQ(option.bitDepth, 16);
        EXPECT_EQ(option.mp3BitRate, 256);
        EXPECT_EQ(option.mp4AudioBitRate, 256);
        EXPECT_TRUE(option.pictureUrl.isEmpty());
        EXPECT_TRUE(option.normalize);
        EXPECT_EQ(option.loudnessTarget, -15.0);
    }
}

TEST(ExportOption, PolyLayoutsAndConnectedProductsConvertBothWays)
{
    for (auto product : {fourInputProduct, twoInputProduct})
        EXPECT_EQ(ExportOption::getProductIndex(ExportOption::getPolyFileFormat(product)), product) << product;
    // These two are not inverses: no product gives the four-input layout, which converts back to
    // the four-input product. Only `mixOnly` leads back to no product.
    EXPECT_EQ(ExportOption::getPolyFileFormat(noConnectedProduct), ExportOption::fourInputModel);
    EXPECT_EQ(ExportOption::getProductIndex(ExportOption::mixOnly), noConnectedProduct);
}

TEST(ExportOption, ACopyKeepsItsOwnPicture)
{
    auto dialogOption = ExportOption::createInitial(-1);
    dialogOption.pictureUrl = juce::URL(juce::File("/tmp/first.png"));
    // The copy is taken between the two assignments, so it would show second.png if both options
    // shared one picture.
    const auto jobOption = dialogOption;
    dialogOption.pictureUrl = juce::URL(juce::File("/tmp/second.png"));
    EXPECT_EQ(jobOption.pictureUrl.getLocalFile().getFileName(), "first.png");
}

TEST(ExportSizeEstimate, MatchesTheFormulaOfEachKind)
{
    auto wav = stereoMix(ExportOption::wav);
    wav.sampleRate = 48000.0;
    wav.bitDepth = 24;
    auto mp3 = stereoMix(ExportOption::mp3);
    mp3.mp3BitRate = 192;
    auto mp4 = stereoMix(ExportOption::mp4);
    mp4.videoResolution = ExportOption::resolution480p;
    mp4.mp4AudioBitRate = 128;
    // Copied after the bit rate is set, so both MP4 cases hold the same sound: 128000 / 8 * 60 =
    // 960000 bytes. The 480p case adds 2592000 for the picture, the unknown resolution nothing.
    auto unknownResolution = mp4;
    unknownResolution.videoResolution = (ExportOption::VideoResolutionType) 7;
    auto unknownFormat = stereoMix((ExportOption::StereoMixFormat) 3);
    auto unknownKind = ExportOption();
    unknownKind.exportType = (ExportOption::ExportType) 3;

    struct Case
    {
        const char* name;
        ExportOption option;
        EditExportFigures edit;
        juce::int64 expected;
    };
    // WAV is rate * bytes * channels * seconds: 48000 * 3 * 2 * 60 = 17280000. MP3 is bit rate / 8
    // * seconds: 24000 * 60 = 1440000. The poly figures come to 144000 bytes per channel and
    // second, so 14 channels over an hour give 7257600000, which needs 64 bits. An unknown kind or
    // format gives -1, which callers must tell apart from a size.
    const Case cases[] = {
        {"stereo WAV", wav, editOf(60.0), 17280000},
        {"MP3", mp3, editOf(60.0), 1440000},
        {"MP4 480p", mp4, editOf(60.0), 3552000},
        {"MP4 unknown resolution counts no picture", unknownResolution, editOf(60.0), 960000},
        {"unknown stereo-mix format", unknownFormat, editOf(60.0), -1},
        {"unknown kind", unknownKind, editOf(60.0), -1},
        {"poly four-input, default tracks", polyFile(ExportOption::fourInputModel), editOf(3600.0), 7257600000},
        {"poly two-input, default tracks", polyFile(ExportOption::twoInputModel), editOf(3600.0), 5184000000},
        {"poly mix only", polyFile(ExportOption::mixOnly), editOf(10.0, 0), 2880000},
        {"poly four-input, three tracks", polyFile(ExportOption::fourInputModel), editOf(1.0, 3), 720000},
        {"poly unknown format", polyFile((ExportOption::PolyFileFormat) 5), editOf(10.0), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calculateEstimatedFileSize(c.edit, c.option), c.expected) << c.name;
}

TEST(ExportSizeEstimate, WavFilesCountEachTrackUpToItsLastClip)
{
    ExportOption option;
    option.exportType = ExportOption::wavFiles;
    option.sampleRate = 44100.0;
    option.bitDepth = 16;

    EditExportFigures edit = editOf(100.0);
    // Each entry is the end of the last clip and the channel count: 44100 * 2 * 1 * 10 = 882000
    // and 44100 * 2 * 2 * 2.5 = 441000. The edit's length of 100 seconds plays no part. With no
    // such tracks the size is 0, not the -1 of an unknown format.
    edit.tracksWithClips = {{10.0, 1}, {2.5, 2}};
    EXPECT_EQ(calculateEstimatedFileSize(edit, option), 882000 + 441000);

    edit.tracksWithClips.clear();
    EXPECT_EQ(calculateEstimatedFileSize(edit, option), 0);
}

TEST(PolyFileLayout, TracksAndChannelsOfEachModel)
{
    // The channel count is the sum of the track entries plus two: 12 + 2 = 14, 8 + 2 = 10, and 0 +
    // 2 = 2 for the mix alone. Entries do not simply follow the number of tracks: five tracks give
    // the two-input model three entries, while its full layout has five.
    EXPECT_EQ(getPolyFileTrackChannelCounts(0, 12), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(getPolyFileTrackChannelCounts(1, 12), (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_EQ(getPolyFileTrackChannelCounts(0, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(getPolyFileTrackChannelCounts(1, 5), (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(getPolyFileTrackChannelCounts(2, 12).empty());
    EXPECT_EQ(getPolyFileChannelCount(ExportOption::fourInputModel, 12), 14);
    EXPECT_EQ(getPolyFileChannelCount(ExportOption::twoInputModel, 12), 10);
    EXPECT_EQ(getPolyFileChannelCount(ExportOption::mixOnly, 12), 2);
    EXPECT_EQ(getPolyFileChannelCount(ExportOption::fourInputModel, 3), 5);
}

TEST(PolyFileFragments, CountRoundsUpAtTheLimit)
{
    EXPECT_EQ(getPolyFileFragmentCount(0), 0);
    EXPECT_EQ(getPolyFileFragmentCount(1), 1);
    // A size equal to the limit still fits one fragment and one byte more starts a second. With a
    // limit of 30, 100 bytes fill three fragments and leave 10 for a fourth.
    EXPECT_EQ(getPolyFileFragmentCount(4293918720), 1);
    EXPECT_EQ(getPolyFileFragmentCount(4293918721), 2);
    EXPECT_EQ(getPolyFileFragmentCount(7257600000), 2);
    EXPECT_EQ(getPolyFileFragmentCount(100, 30), 4);
}

TEST(PolyFileFragments, NamesFollowTheTarget)
{
    const juce::File folder("/tmp/export out");
    const auto paths = getPolyFileFragmentPaths(juce::URL(folder.getChildFile("Episode 12.wav")), 100);
    ASSERT_EQ(paths.size(), 100);
    // Numbers start at 1 and are padded to two digits, but grow to three from 100 on. Only the
    // last extension is split off, so the dot in show.final stays part of the name.
    EXPECT_EQ(paths[0].getLocalFile(), folder.getChildFile("Episode 12_01.wav"));
    EXPECT_EQ(paths[1].getLocalFile(), folder.getChildFile("Episode 12_02.wav"));
    EXPECT_EQ(paths[99].getLocalFile(), folder.getChildFile("Episode 12_100.wav"));
    EXPECT_EQ(getPolyFileFragmentPaths(juce::URL(folder.getChildFile("show.final.wav")), 1)[0].getLocalFile(),
              folder.getChildFile("show.final_01.wav"));
    EXPECT_TRUE(getPolyFileFragmentPaths(juce::URL(folder.getChildFile("show.wav")), 0).isEmpty());
    EXPECT_TRUE(getPolyFileFragmentPaths(juce::URL(folder.getChildFile("show.wav")), -3).isEmpty());
}

TEST(WavFilesExportPaths, NamedAfterTheProjectAndStayInTheFolder)
{
    const juce::File folder("/tmp/out");
    const auto paths = getWavFilesExportPaths(juce::File("/tmp/projects/Show/Show.vmq"),
                                              {"Mic1", "Smart Phone", "../../etc/x"}, juce::URL(folder));
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0].getLocalFile(), folder.getChildFile("Show - Mic1.wav"));
    EXPECT_EQ(paths[1].getLocalFile(), folder.getChildFile("Show - Smart Phone.wav"));
    // Slashes in a track name become underscores while the dots stay, so the name remains one path
    // component and its parent is still the chosen folder.
    EXPECT_EQ(paths[2].getLocalFile().getParentDirectory(), folder);
    EXPECT_EQ(paths[2].getLocalFile().getFileName(), "Show - .._.._etc_x.wav");
}

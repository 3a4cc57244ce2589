/*
 * Checks the choice of free file names, the default projects folder, the recognition of audio
 * files and the copying of files into a project. The tests that need files of their own work in a
 * ScratchFolder that goes with them. The copying tests write sine files, hand them to
 * copyFilesToProjectDirectory with a wanted channel count, and judge the copies by runSoxi, by
 * their samples or by their bytes.
 */
#include "Core/FileUtilities.h"
#include "Support/SignalFiles.h"

#include <gtest/gtest.h>

using namespace Orvantis;
using halden::test::SineSignal;

namespace
{

// Owns a temporary folder for one test or one case. The destructor deletes it with its contents,
// also when an ASSERT leaves the test early.
struct ScratchFolder
{
    // A unique name, so test processes running side by side never share or delete each other's folder.
    ScratchFolder()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("halden-core-files-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively(); }

    // Writes a small text file into the folder, whatever its extension says, which is how the
    // tests get files that only look like audio.
    juce::File make(const juce::String& name, const juce::String& content = "x") const
    {
        auto file = folder.getChildFile(name);
        file.replaceWithText(content);
        return file;
    }

    juce::File folder;
};

struct FreeNameCase
{
    // Slots a row leaves out are null, and the loop that makes the files skips them.
    const char* existing[3];
    const char* requested;
    const char* expected;
};

TEST(FileUtilities, FreeChildNamesCountInBracketsBeforeTheExtension)
{
    // A number already in brackets is raised, not followed by a second one: take(4).wav gives
    // take(5).wav. Of a path only the last part counts, so "../../escape.wav" becomes escape.wav
    // inside the folder, and "..", which leaves no usable name, becomes Untitled.
    const FreeNameCase cases[] = {
        {{}, "take.wav", "take.wav"},
        {{"take.wav"}, "take.wav", "take(2).wav"},
        {{"take.wav", "take(2).wav"}, "take.wav", "take(3).wav"},
        {{"take(4).wav"}, "take(4).wav", "take(5).wav"},
        {{"notes"}, "notes", "notes(2)"},
        {{"take.wav"}, "/somewhere/else/take.wav", "take(2).wav"},
        {{}, "../../escape.wav", "escape.wav"},
        {{}, "..", "Untitled"},
    };

    for (auto& c : cases)
    {
        // Each case needs an empty folder. With take(2).wav still there from the third row, the
        // sixth could not get that name.
        ScratchFolder scratch;

        for (auto* name : c.existing)
            if (name != nullptr)
                scratch.make(name);

        auto result = getNonexistentChildFile(scratch.folder, c.requested);
        EXPECT_EQ(result.getFileName(), c.expected) << c.requested;
        EXPECT_EQ(result.getParentDirectory(), scratch.folder) << c.requested;
        // The function only finds the name; making the file is left to the caller.
        EXPECT_FALSE(result.exists()) << c.requested;
    }
}

TEST(FileUtilities, DefaultProjectsFolderIsCreatedInTheDocumentsFolder)
{
    // This works in the documents folder of the user who runs the tests, since the function takes
    // no folder to use instead.
    auto folder = getDefaultProjectsDirectory();

    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(folder.getFileName(), "Projects");
    EXPECT_EQ(folder.getParentDirectory().getFileName(), HALDEN_APPLICATION_NAME);
    EXPECT_EQ(folder.getParentDirectory().getParentDirectory(),
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
}

TEST(FileUtilities, AudioIsRecognisedByExtensionOrByOpeningTheFile)
{
    engine::AudioFileFormatManager formats;
    ScratchFolder scratch;

    auto realWav = scratch.folder.getChildFile("real.wav");
    ASSERT_TRUE(halden::test::writeSineFile(realWav, {}));
    auto realFlac = scratch.folder.getChildFile("real.flac");
    ASSERT_TRUE(halden::test::writeSineFile(realFlac, {}));
    // The upper-case extension checks that the comparison ignores case.
    auto upperCaseText = scratch.make("LOUD.WAV", "only text");
    auto renamedText = scratch.make("renamed.wav", "this is a text file, not audio");
    auto empty = scratch.make("empty.wav", {});
    auto plainText = scratch.make("readme.txt", "text");
    scratch.folder.getChildFile("folder.wav").createDirectory();

    struct Case
    {
        juce::File file;
        // The answers expected when the last argument of isAudioFile is false and when it is true.
        bool byExtension, byOpening;
    };
    // Text or nothing at all under an audio extension passes by name and fails once the file is
    // opened. The missing file and the folder fail both ways, so even the check by name needs a
    // file that exists.
    const Case cases[] = {
        {realWav, true, true},
        {realFlac, true, true},
        {upperCaseText, true, false},
        {renamedText, true, false},
        {empty, true, false},
        {plainText, false, false},
        {scratch.folder.getChildFile("missing.wav"), false, false},
        {scratch.folder.getChildFile("folder.wav"), false, false},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ(isAudioFile(formats, c.file, false), c.byExtension) << c.file.getFileName();
        EXPECT_EQ(isAudioFile(formats, c.file, true), c.byOpening) << c.file.getFileName();
    }
}

struct ConversionCase
{
    const char* sourceName;
    double sourceRate;
    // One frequency for each source channel, so the length of the list is also the channel count.
    std::vector<double> sourceFrequencies;
    int targetChannels;
    const char* expectedName;
    // For the stereo sources this is the frequency of the first channel: 440 and 1500 Hz must come
    // out as 440 Hz, so the second channel is dropped and not mixed in.
    double expectedFrequency; // of every output channel
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConversionCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.sourceName << " onto " << c.targetChannels;
}

class CopyIntoProject : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(CopyIntoProject, ConvertsToFortyEightKilohertzWithTheTracksChannels)
{
    auto& c = GetParam();
    engine::AudioFileFormatManager formats;
    ScratchFolder scratch;
    // Neither of these two folders is made here, so the copy has to create both.
    auto podcast = scratch.folder.getChildFile("Project").getChildFile("Podcast");

    SineSignal signal;
    signal.sampleRate = c.sourceRate;
    signal.channelFrequencies = c.sourceFrequencies;
    // One and a half seconds at any rate, for example 33075 frames at 22050 Hz.
    signal.numSamples = (int) (c.sourceRate * 1.5);
    auto source = scratch.folder.getChildFile(c.sourceName);
    ASSERT_TRUE(halden::test::writeSineFile(source, signal));

    juce::Array<CopyFileInfo> files{CopyFileInfo{source, c.targetChannels}};
    auto result = copyFilesToProjectDirectory(formats, podcast, files, DirectoryType::PODCAST);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].getParentDirectory(), podcast);
    EXPECT_EQ(result[0].getFileName(), c.expectedName);

    auto sox = halden::test::runSoxi(result[0]);
    ASSERT_TRUE(sox.ok);
    EXPECT_EQ(sox.sampleRate, 48000);
    EXPECT_EQ(sox.channels, c.targetChannels);
    EXPECT_EQ(sox.bitsPerSample, 16);
    // The duration must survive the change of rate: 33075 frames * 48000 / 22050 gives 72000.
    EXPECT_EQ(sox.numSamples, juce::roundToInt(signal.numSamples * 48000.0 / c.sourceRate));

    auto converted = halden::test::readAudioFile(result[0]);
    ASSERT_EQ(converted.samples.getNumChannels(), c.targetChannels);
    // The level is taken over the middle half, 36000 frames from frame 18000 on, so that effects
    // of the resampling at the two ends do not count.
    auto middle = converted.samples.getNumSamples() / 4;
    auto length = converted.samples.getNumSamples() / 2;

    for (int channel = 0; channel < c.targetChannels; ++channel)
    {
        EXPECT_NEAR(halden::test::estimateFrequency(converted.samples, channel, 48000.0), c.expectedFrequency,
                    c.expectedFrequency * 0.01);
        // The RMS level of a sine is its amplitude divided by the square root of two, so a
        // conversion that changes the gain shows here.
        EXPECT_NEAR(converted.samples.getRMSLevel(channel, middle, length), signal.amplitude / std::sqrt(2.0f), 0.02);
    }

    // The cases with two target channels have mono sources, so both channels must hold the same
    // samples exactly.
    if (c.targetChannels == 2)
    {
        for (int i = 0; i < converted.samples.getNumSamples(); ++i)
            ASSERT_EQ(converted.samples.getSample(0, i), converted.samples.getSample(1, i)) << i;
    }
}

// The first case already has the target rate and changes channels only; the FLAC case also changes
// its extension to wav. The dot in the file names is replaced because GoogleTest does not accept
// it in a test name.
INSTANTIATE_TEST_SUITE_P(
    FileUtilities, CopyIntoProject,
    testing::Values(ConversionCase{"mono48.wav", 48000.0, {440.0}, 2, "mono48.wav", 440.0},
                    ConversionCase{"mono44.wav", 44100.0, {440.0}, 2, "mono44.wav", 440.0},
                    ConversionCase{"stereo44.wav", 44100.0, {440.0, 1500.0}, 1, "stereo44.wav", 440.0},
                    ConversionCase{"stereo96.wav", 96000.0, {1000.0, 300.0}, 1, "stereo96.wav", 1000.0},
                    ConversionCase{"stereo22.flac", 22050.0, {250.0, 3000.0}, 1, "stereo22.wav", 250.0}),
    [](const testing::TestParamInfo<ConversionCase>& info)
    { return juce::String(info.param.sourceName).replaceCharacter('.', '_').toStdString(); });

TEST(FileUtilities, MatchingChannelsAreCopiedByteForByteAndSkippedEntriesLeaveNoGap)
{
    engine::AudioFileFormatManager formats;
    ScratchFolder scratch;
    auto podcast = scratch.folder.getChildFile("Podcast");

    SineSignal stereo44;
    stereo44.sampleRate = 44100.0;
    stereo44.channelFrequencies = {440.0, 880.0};
    auto stereo = scratch.folder.getChildFile("interview.wav");
    ASSERT_TRUE(halden::test::writeSineFile(stereo, stereo44));
    auto mono = scratch.folder.getChildFile("jingle.wav");
    ASSERT_TRUE(halden::test::writeSineFile(mono, {}));
    auto text = scratch.make("notes.wav", "not audio");
    auto folder = scratch.folder.getChildFile("folder.wav");
    folder.createDirectory();

    // The folder and the text file are left out of the result, so five entries give three files,
    // in the order they were asked for. The second request for the same source must get a free
    // name and not overwrite the first copy.
    juce::Array<CopyFileInfo> files{CopyFileInfo{stereo, 2}, CopyFileInfo{folder, 2}, CopyFileInfo{text, 2},
                                    CopyFileInfo{mono, 1}, CopyFileInfo{stereo, 2}};
    auto result = copyFilesToProjectDirectory(formats, podcast, files, DirectoryType::PODCAST);

    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].getFileName(), "interview.wav");
    EXPECT_EQ(result[1].getFileName(), "jingle.wav");
    EXPECT_EQ(result[2].getFileName(), "interview(2).wav");

    juce::MemoryBlock original, copy;
    stereo.loadFileAsData(original);
    result[2].loadFileAsData(copy);
    EXPECT_EQ(original, copy);
    // The rate stays at 44100 because the channel count already matches; conversion to 48000
    // happens only along with a change of channels.
    EXPECT_EQ(halden::test::runSoxi(result[0]).sampleRate, 44100);
    // Counting the files also shows that the rejected entries left nothing behind in the project
    // folder.
    EXPECT_EQ(podcast.getNumberOfChildFiles(juce::File::findFiles), 3);
}

} // namespace

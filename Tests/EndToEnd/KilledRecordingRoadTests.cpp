/*
 * Kills a recording partway through and checks how much of it survives in the reopened project.
 * The project is created and closed in the application, recordAndKill then works on its document
 * alone, and the reopened project is compared with the takes that call reports. Each take is
 * judged three ways: by its place on disk, by its decoded samples against the known input, and by
 * its row in the file list. Closing comes before the kill and reopening after it, so what is
 * checked has been read back from disk.
 */
#include "EndToEnd/RoadFixture.h"
#include "Support/FileTreeRows.h"
#include "Core/Utilities.h"
#include "Support/KilledRecording.h"
#include "Support/SignalFiles.h"

namespace halden::test
{
namespace
{

using KilledWhileRecording = RoadTest;

/** Samples of the take that differ from the input it was given (24-bit: two steps apart at most). */
int countDifferences(const juce::AudioBuffer<float>& decoded, const KilledRecording::Take& take, double rate)
{
    int differences = 0;
    // Sample i of the file is held against input sample firstInputSample + i, so a take shifted by
    // a single sample shows up as differences. One 24-bit step is 1 / 2^23, about 1.19e-7: two
    // steps (2.38e-7) stay under the limit, three (3.58e-7) count.
    for (int i = 0; i < decoded.getNumSamples(); ++i)
        if (std::abs(decoded.getSample(0, i) -
                     KilledRecording::inputAt(take.firstChannel, take.firstInputSample + i, rate)) > 2.5e-7f)
            ++differences;
    return differences;
}

TEST_F(KilledWhileRecording, EveryTakeStaysInThePodcastFolderWithAllButItsLastSecondAndTheFileListShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Late Show"));
    const auto document = app.getProjects().getCurrentProject()->file;
    // Taken while the project is open, because podcastFolder() asks for the current project and
    // gives an empty File when there is none.
    const auto podcast = podcastFolder();
    ASSERT_NO_FATAL_FAILURE(closeProject());

    // Three and a half seconds: each take's last flush lies half a second before the kill.
    const auto outcome = KilledRecording::recordAndKill(document, 3.5);
    ASSERT_TRUE(outcome.problem.isEmpty()) << outcome.problem;
    EXPECT_TRUE(outcome.killed) << "the recording ended by SIGKILL";
    ASSERT_EQ(outcome.takes.size(), 2u) << "both inputs of the card recorded";

    ASSERT_NO_FATAL_FAILURE(reopenProject("Late Show"));
    const auto trash = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".local/share/Trash");
    const auto rate = KilledRecording::makeCard().sampleRate;
    auto& fileTree = edit().getFileListPanel().getFileTree();

    for (auto& take : outcome.takes)
    {
        SCOPED_TRACE(take.fileName);
        const auto file = podcast.getChildFile(take.fileName);
        ASSERT_TRUE(file.existsAsFile()) << "the take is still in Podcast";
        EXPECT_FALSE(trash.getChildFile("files").getChildFile(take.fileName).exists());

        const auto sox = runSoxi(file);
        ASSERT_TRUE(sox.ok) << "sox reads the take";
        EXPECT_EQ(sox.bitsPerSample, 24);
        const auto decoded = readAudioFile(file);
        // Must hold before the samples are compared, as countDifferences reads channel 0 and no
        // other.
        ASSERT_EQ(decoded.samples.getNumChannels(), 1);
        EXPECT_EQ(decoded.sampleRate, rate);
        EXPECT_EQ(sox.numSamples, decoded.samples.getNumSamples());
        // With 168000 samples recorded at a rate of 48000, for example, a file of 120000 to 168000
        // samples passes.
        EXPECT_GE(decoded.samples.getNumSamples(), take.numSamples - (juce::int64) rate)
            << "all but at most the last second of the " << take.numSamples << " samples recorded";
        EXPECT_LE(decoded.samples.getNumSamples(), take.numSamples);
        EXPECT_EQ(countDifferences(decoded.samples, take, rate), 0) << "the input, sample for sample";

        EXPECT_TRUE(
            LiveInput::waitUntil([&] { return findFileTreeRow(fileTree, document.getParentDirectory(), file); }))
            << "the file list shows the take, so the user can place it";
    }
    // Unfolded by its button, as the user opens it, so that the picture shows the takes.
    auto& files = edit().getFileListPanel();
    auto* fold = Orvantis::findButtonWithText(files, "File\nList");
    ASSERT_NE(fold, nullptr);
    ASSERT_TRUE(input().click(*fold));
    // Being expanded is not enough: the bounds must also have reached their target, or the picture
    // could catch the panel halfway.
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return files.isExpanded() &&
                     files.getBounds() == files.getTargetBounds(files.getParentComponent()->getLocalBounds()); }))
        << "the file list unfolded";
    screens->take("takes of the killed recording in the file list");
    trash.deleteRecursively();
}

} // namespace
} // namespace halden::test

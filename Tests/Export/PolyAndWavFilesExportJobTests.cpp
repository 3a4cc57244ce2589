/*
 * Runs complete export jobs on an edit built from clips, tracks and markers, and inspects the
 * files they leave behind. One kind of job writes a single multichannel recording split into
 * numbered fragments, the other one WAV file per track. Each test creates the job, runs it to a
 * final status through the shared fixture and then checks both the status sequence and the folder.
 * Failure and cancelling are checked for what they leave on disk. The last test exports onto the
 * card of a simulated device.
 */
#include "ExportJobFixture.h"

#include "Export/PolyFileExportJob.h"
#include "Support/DeviceLinkFixture.h"
#include "Support/ExportProbe.h"

using namespace halden::test;
using Orvantis::ExportOption;

namespace
{
// Only the type and the poly format are set here; with this format the poly files in these tests
// have 14 channels. The other fields keep their initial values until a test changes them.
ExportOption exportOf(ExportOption::ExportType type)
{
    auto option = ExportOption::createInitial(-1);
    option.exportType = type;
    option.polyFileFormat = ExportOption::fourInputModel;
    return option;
}

void expectWav(const juce::File& file, int sampleRate, int channels, double seconds)
{
    SCOPED_TRACE(file.getFileName());
    const auto audio = getStreams(probeMedia(file), "audio");
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["sample_rate"].toString(), juce::String(sampleRate));
    EXPECT_EQ((int) audio[0]["channels"], channels);
    // The tolerance of 0.01 s is 480 frames at 48 kHz.
    EXPECT_NEAR(audio[0]["duration"].toString().getDoubleValue(), seconds, 0.01);
}

class PolyFileExport : public ExportJobTest
{
protected:
    PolyFileExport()
    {
        WavSpec spec;
        // This clip runs from 0 to 10 s and sets the length of the recording, from which the
        // fragment sizes below follow.
        addClip(0, "mic1", 0.0, 10.0, spec);
        spec.numChannels = 2;
        addClip(4, "usb", 1.0, 9.0, spec);
        addMarker(2.5, "Intro");
        addMarker(7.0, "Talk");
    }

    std::shared_ptr<Orvantis::IExportJobBase> createSplit(const juce::File& target, Orvantis::MarluneManager* device)
    {
        // The limit set below is four seconds of 14 channels with 3 bytes each at 48 kHz, or
        // 8064000 bytes. Ten seconds need 20160000, which is 2.5 times as much and rounds up to
        // three. The fragments then share the length equally, 160000 frames each, instead of
        // leaving a short last one.
        auto job = create(target, exportOf(ExportOption::polyFile), device);
        // Three fragments of the 10 s, 14-channel recording.
        dynamic_cast<Orvantis::PolyFileExportJob&>(*job).setBytesPerFragment(14 * 3 * 48000 * 4);
        return job;
    }

    void expectFragments(const juce::File& folder)
    {
        for (int number = 1; number <= 3; ++number)
        {
            const auto fragment = folder.getChildFile("show_0" + juce::String(number) + ".wav");
            expectWav(fragment, 48000, 14, 10.0 / 3.0);
            juce::WavAudioFormat wav;
            // The reader takes over the stream, and the true makes it delete the stream also when
            // the file cannot be opened.
            std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(new juce::FileInputStream(fragment), true));
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->metadataValues["NumCuePoints"], "2");
            // Every fragment carries all markers, counted from the start of the recording: 2.5 s x
            // 48000 = 120000 and 7 s x 48000 = 336000. The second lies beyond the fragment's own
            // 160000 frames and is still written.
            EXPECT_EQ(reader->metadataValues["Cue0Offset"], "120000");
            EXPECT_EQ(reader->metadataValues["Cue1Offset"], "336000");
            EXPECT_EQ(reader->metadataValues["CueLabel0Text"], "Intro");
        }
        EXPECT_FALSE(folder.getChildFile("show_04.wav").exists());
    }
};
} // namespace

TEST_F(PolyFileExport, WritesFragmentsWithTheMarkersAndReplacesOnlyOldFiles)
{
    const auto target = out.getChildFile("show.wav");
    // The job never writes to the plain name, only to numbered ones, yet an old file under that
    // name has to go.
    ASSERT_TRUE(target.replaceWithText("an old show"));
    // A number the new export does not reach. Left in place, it would look like a seventh part of
    // the new recording.
    ASSERT_TRUE(out.getChildFile("show_07.wav").replaceWithText("an earlier, longer export"));
    ASSERT_TRUE(out.getChildFile("show_08.wav").createDirectory());

    auto job = createSplit(target, nullptr);
    ASSERT_EQ(job->getStatus(), Orvantis::exportRendering) << job->getErrorMessage();
    const auto seen = run(*job);
    expectOrderly(seen, Orvantis::exportDone);
    EXPECT_EQ(seen.statuses.front(), Orvantis::exportRendering);

    expectFragments(out.getFolder());
    EXPECT_FALSE(target.exists());
    EXPECT_FALSE(out.getChildFile("show_07.wav").exists());
    EXPECT_TRUE(out.getChildFile("show_08.wav").isDirectory()) << "only regular files are stale fragments";
    EXPECT_FALSE(getWorkingFolder().exists());
}

TEST_F(PolyFileExport, AFullDiskOffTheCardKeepsTheEarlierExport)
{
    ScopedTmpfs disk(out.getChildFile("small"), 512);
    // Mounting needs rights that an ordinary test run lacks, so the test is skipped there instead
    // of failing.
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root to mount a small disk";
    const auto earlier = disk.getFolder().getChildFile("show_01.wav");
    // Has the name of the first new fragment, so it would be lost if old files were replaced
    // before the new data was complete.
    ASSERT_TRUE(earlier.replaceWithText("the earlier export"));

    auto job = createSplit(disk.getFolder().getChildFile("show.wav"), nullptr);
    const auto seen = run(*job);
    expectOrderly(seen, Orvantis::exportFailed);
    EXPECT_EQ(seen.errorMessage, "Failed to copy temporary data to the target path");
    EXPECT_EQ(earlier.loadFileAsString(), "the earlier export");
    // No partly copied file may stay beside the earlier export.
    EXPECT_EQ(listFolder(disk.getFolder()), juce::StringArray("show_01.wav"));
}

TEST_F(PolyFileExport, FailsForAnEmptyEditAndCancelsWhileWriting)
{
    {
        auto job = createSplit(out.getChildFile("show.wav"), nullptr);
        const auto seen = run(*job, [](Orvantis::IExportJobBase& running) {
            // Compares by order, so the signal is sent at the second stage or any later status,
            // even if the exact moment of the change is missed.
            if (running.getStatus() >= Orvantis::exportSecondStage)
                running.signalJobShouldExit();
        });
        // The signal can come too late to stop the job, so both ends are accepted. What must hold
        // is that the first fragment exists exactly when the job is done.
        EXPECT_TRUE(seen.finalStatus == Orvantis::exportCancelled || seen.finalStatus == Orvantis::exportDone);
        EXPECT_EQ(out.getChildFile("show_01.wav").exists(), seen.finalStatus == Orvantis::exportDone);
        EXPECT_TRUE(listFolder(out.getFolder()).isEmpty() || seen.finalStatus == Orvantis::exportDone);
    }
    // A fresh edit without clips. The block above has already destroyed the first job, which was
    // made for the old edit.
    edit = testEngine.makeEdit(TestEngine::makeProjectTree(testEngine.get()).getChildWithName(engine::IDs::EDIT),
                               projectFile);
    auto job = create(out.getChildFile("empty.wav"), exportOf(ExportOption::polyFile));
    // The job is not run: the error is already set when it is created.
    EXPECT_EQ(job->getErrorMessage(), "There's no data to export");
}

TEST_F(ExportJobTest, WavFilesAreNamedAfterTheProjectAndTheirTracks)
{
    WavSpec spec;
    addClip(0, "a", 0.0, 4.0, spec);
    addClip(1, "b", 1.0, 2.0, spec);
    spec.numChannels = 2;
    addClip(5, "c", 0.5, 3.0, spec);
    audioTrack(0).setName("Guest");
    // The same name as track 0, so the second file needs " (2)" to avoid overwriting the first.
    audioTrack(1).setName("Guest");
    // The slash and the colon each become an underscore, giving ".._Phone_ Call", so a track name
    // cannot lead out of the target folder.
    audioTrack(5).setName("../Phone: Call");

    auto option = exportOf(ExportOption::wavFiles);
    option.sampleRate = 48000.0;
    option.bitDepth = 24;
    // Neither level exists yet; the job has to create both.
    const auto folder = out.getChildFile("tracks/new");
    auto job = create(folder, option);
    ASSERT_EQ(job->getStatus(), Orvantis::exportRendering) << job->getErrorMessage();
    const auto seen = run(*job);
    expectOrderly(seen, Orvantis::exportDone);
    // The status for copying must not appear at all in this kind of export.
    EXPECT_EQ(std::find(seen.statuses.begin(), seen.statuses.end(), (int) Orvantis::exportCopying), seen.statuses.end());

    // Tracks without a clip give no file, so only three names are listed. " (2)" sorts ahead of
    // ".wav" because a space comes before a dot.
    EXPECT_EQ(listFolder(folder), juce::StringArray({"Show - .._Phone_ Call.wav", "Show - Guest (2).wav", "Show - Guest.wav"}));
    // Each track is rendered over the whole edit.
    expectWav(folder.getChildFile("Show - Guest.wav"), 48000, 1, 4.0);
    expectWav(folder.getChildFile("Show - Guest (2).wav"), 48000, 1, 4.0);
    expectWav(folder.getChildFile("Show - .._Phone_ Call.wav"), 48000, 2, 4.0);
    EXPECT_FALSE(getWorkingFolder().exists());

    edit = testEngine.makeEdit(TestEngine::makeProjectTree(testEngine.get()).getChildWithName(engine::IDs::EDIT),
                               projectFile);
    // Makes sure that tracks exist, so the error below is about tracks without content and not
    // about an edit without tracks.
    edit->ensureNumberOfAudioTracks(4);
    EXPECT_EQ(create(folder, option)->getErrorMessage(), "There's no tracks to export.");
}

namespace
{
// Lets a test hold the export fixture as a local object beside the device fixture, as a gtest test
// can have only one fixture class. TestBody is pure virtual in testing::Test, so it needs a body
// before an object can be made.
struct ExportJobTestAccess : ExportJobTest
{
    void TestBody() override {}
};
} // namespace

// The test takes the simulated device's card for writing, as the export dialog does.
TEST(PolyFileOnTheCard, IsWrittenIntoPodcastAndTheCardGoesBack)
{
    DeviceLinkAccess link;
    ExportJobTestAccess exports;
    WavSpec spec;
    exports.addClip(0, "mic1", 0.0, 10.0, spec);

    link.start();
    link.connect();
    // Has to succeed before the storage root is used, since the job writes below that path.
    ASSERT_TRUE(link.onWorker([&] { return link.manager->setAndWaitForSDStatusToWrite(0); }));
    const auto podcast = link.manager->getStorageRootUrl().getLocalFile().getChildFile("PODCAST");
    podcast.createDirectory();

    auto job = exports.create(podcast.getChildFile("show.wav"), exportOf(ExportOption::polyFile), link.manager.get());
    // The same four-second limit as in createSplit, which again makes three fragments.
    dynamic_cast<Orvantis::PolyFileExportJob&>(*job).setBytesPerFragment(14 * 3 * 48000 * 4);
    const auto seen = exports.run(*job);
    expectOrderly(seen, Orvantis::exportDone);

    // Nothing in the test gives the card back, so the idle state has to come from the job, which
    // was handed the device manager for this.
    EXPECT_EQ(link.device->getState(), Orvantis::SD_STATUS_IDLE);
    // Looks into the device's own card folder, not the path the job was given, to show that the
    // files really reached the card.
    const auto onCard = link.device->getCardFolder().getChildFile("PODCAST");
    expectWav(onCard.getChildFile("show_01.wav"), 48000, 14, 10.0 / 3.0);
    EXPECT_TRUE(onCard.getChildFile("show_03.wav").existsAsFile());
}

/*
 * Takes a new project through recording, saving, MP3 export, closing and reopening, using the
 * fixture's steps. The take files, clip count and edit length noted along the way are compared
 * again after reopening. The exported file is judged from outside the application, by its stream
 * data and its measured loudness.
 */
#include "EndToEnd/RoadFixture.h"
#include "Support/ExportProbe.h"

namespace halden::test
{
namespace
{

using RecordAndExport = RoadTest;

TEST_F(RecordAndExport, ANewProjectsTakeExportsAsANormalisedMp3AndIsThereAgainAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Morning Show"));
    const auto document = app.getProjects().getCurrentProject()->file;
    EXPECT_TRUE(document.existsAsFile()) << "the project's document is written at once";

    ASSERT_NO_FATAL_FAILURE(recordTake(3.0));
    const auto takes = podcastFolder().findChildFiles(juce::File::findFiles, false, "*.wav");
    EXPECT_EQ(takes.size(), countAudioClips()) << "one take file per recorded track";
    for (auto& take : takes)
        EXPECT_GT(take.getSize(), 48000 * 2) << take.getFileName() << " holds the recording";
    ASSERT_NO_FATAL_FAILURE(saveByKey());

    const auto target = app.getWorkFolder().getChildFile("Morning Show.mp3");
    ASSERT_NO_FATAL_FAILURE(exportMp3(target));
    ASSERT_TRUE(target.existsAsFile());
    const auto audio = getStreams(probeMedia(target), "audio");
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["codec_name"].toString(), "mp3");
    EXPECT_EQ(audio[0]["channels"].toString(), "2");
    // Half a second less than the three seconds asked of recordTake is accepted.
    EXPECT_GE(audio[0]["duration"].toString().getDoubleValue(), 2.5);
    // Anything from -16 to -14 passes.
    EXPECT_NEAR(measureIntegratedLoudness(target), -15.0, 1.0) << "the export dialog's default target";
    ASSERT_NO_FATAL_FAILURE(saveByKey()) << "the keys are back with the edit window after the export";

    // Read before closing, because closeProject() ends with no edit to ask.
    const auto clips = countAudioClips();
    const auto length = edit().getEdit()->getLength();
    ASSERT_NO_FATAL_FAILURE(closeProject());
    ASSERT_NO_FATAL_FAILURE(reopenProject("Morning Show"));
    EXPECT_EQ(countAudioClips(), clips);
    EXPECT_NEAR(edit().getEdit()->getLength(), length, 0.01);
    for (auto& take : takes)
        EXPECT_TRUE(take.existsAsFile()) << take.getFileName() << " is kept: a clip plays it";
}

} // namespace
} // namespace halden::test

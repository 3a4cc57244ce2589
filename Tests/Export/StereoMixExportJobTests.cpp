/*
 * Runs stereo mix exports on a small two-clip edit and checks the files, statuses and error texts
 * that come out. The fixture's constructor places the clips; a test then fills in an option,
 * creates a job for a target file and usually passes it to run(), which returns the progress,
 * final status and error text it saw. Input that is unusable from the start is already reported by
 * the newly created job, so those tests never run it. Tests that write or cancel also look for
 * leftover files, because a job stages its work outside the target before copying it there.
 */
#include "ExportJobFixture.h"

#include "Core/StreamingLameEncoderFormat.h"
#include "Export/StereoMixExportJob.h"
#include "Support/ExportProbe.h"
#include "Support/MessageLoop.h"

using namespace halden::test;
using Orvantis::ExportOption;

namespace
{
class StereoMixExport : public ExportJobTest
{
protected:
    StereoMixExport()
    {
        // A loud mix, so that normalisation has to lower it: about -6 LUFS.
        WavSpec loud;
        // Both channels count towards the level. Taken as a sine, amplitude 0.5 has a mean square
        // of 0.125 per channel, 0.25 for the pair, which is about -6 dB. Reaching the -16 LUFS
        // target used below therefore takes roughly 10 dB of reduction.
        loud.numChannels = 2;
        loud.amplitude = 0.5f;
        loud.frequencyHz = 1000.0f;
        // This clip starts at 0 and alone sets the 12 s length that the exported files are
        // measured against; the voice clip lies within it.
        addClip(4, "usb", 0.0, 12.0, loud);
        WavSpec voice;
        voice.amplitude = 0.3f;
        addClip(0, "mic", 2.0, 6.0, voice);
    }

    // Call this only once the job has ended, since a running job may still own its working folder.
    // The thumbnail search covers the system temp folder with its subfolders, and staged copies
    // are recognised by their leading dot.
    void expectNothingLeftBehind()
    {
        EXPECT_FALSE(getWorkingFolder().exists());
        const auto systemTemp = juce::File::getSpecialLocation(juce::File::tempDirectory);
        EXPECT_TRUE(systemTemp.findChildFiles(juce::File::findFiles, true, "*thumbnail.png").isEmpty());
        for (const auto& name : listFolder(out.getFolder()))
            EXPECT_FALSE(name.startsWith(".")) << "a staged copy was left: " << name;
    }
};
} // namespace

TEST_F(StereoMixExport, WritesEachFormatAtItsRateAndLoudness)
{
    struct Case
    {
        // Only labels the failure trace.
        const char* name;
        ExportOption::StereoMixFormat format;
        bool normalize;
        double sampleRate;
        int bitDepth;
        const char* fileName;
        const char* formatName; // ffprobe's
        const char* audioCodec;
    };
    // The bit depth is visible only in the WAV codec names, 16 giving pcm_s16le and 24 giving
    // pcm_s24le. For MP4, ffprobe reports the demuxer's whole list of names, so the full string is
    // compared. "mix.final.wav" also covers a name with a second dot.
    const Case cases[] = {
        {"WAV as rendered", ExportOption::wav, false, 44100.0, 16, "mix.wav", "wav", "pcm_s16le"},
        {"WAV normalised", ExportOption::wav, true, 48000.0, 24, "mix.final.wav", "wav", "pcm_s24le"},
        {"MP3 normalised", ExportOption::mp3, true, 44100.0, 16, "mix.mp3", "mp3", "mp3"},
        {"MP4 normalised", ExportOption::mp4, true, 48000.0, 16, "mix.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "aac"},
    };
    // A portrait picture, so the 720 by 480 frame checked below cannot simply be the picture's own
    // size.
    const auto picture = out.getChildFile("cover.png");
    ASSERT_TRUE(writePicture(picture, 300, 600, juce::Colours::orange));

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto option = stereoMix(c.format, c.normalize);
        option.sampleRate = c.sampleRate;
        option.bitDepth = c.bitDepth;
        option.mp3BitRate = 192;
        option.videoResolution = ExportOption::resolution480p;
        option.pictureUrl = juce::URL(picture);
        option.loudnessTarget = -16.0;
        const auto target = out.getChildFile(c.fileName);

        auto job = create(target, option);
        ASSERT_NE(job, nullptr);
        // A usable job reports rendering before any pool has started it. Stopping here keeps a job
        // that failed at creation from being run.
        ASSERT_EQ(job->getStatus(), Orvantis::exportRendering) << job->getErrorMessage();
        const auto seen = run(*job);
        expectOrderly(seen, Orvantis::exportDone);
        EXPECT_FLOAT_EQ(seen.progress.back(), 1.0f);

        const auto probe = probeMedia(target);
        EXPECT_EQ(probe["format"]["format_name"].toString(), c.formatName);
        const auto audio = getStreams(probe, "audio");
        ASSERT_EQ(audio.size(), 1);
        EXPECT_EQ(audio[0]["codec_name"].toString(), c.audioCodec);
        EXPECT_EQ(audio[0]["sample_rate"].toString(), juce::String((int) c.sampleRate));
        EXPECT_EQ((int) audio[0]["channels"], 2);
        // The tolerance leaves room for encoder padding: one MP3 frame of 1152 samples lasts about
        // 26 ms at 44.1 kHz.
        EXPECT_NEAR(probe["format"]["duration"].toString().getDoubleValue(), 12.0, 0.1);
        if (c.format == ExportOption::mp4)
        {
            const auto video = getStreams(probe, "video");
            ASSERT_EQ(video.size(), 1);
            EXPECT_EQ((int) video[0]["width"], 720);
            EXPECT_EQ((int) video[0]["height"], 480);
        }
        if (c.normalize)
        {
            // Measured on the finished file, so a level change caused by the encoder counts too.
            EXPECT_NEAR(measureIntegratedLoudness(target), -16.0, 0.5);
        }
        expectNothingLeftBehind();
    }
}

// Checks what the job settles at creation, without a full render. Only the plain WAV renders at 16
// bits; a WAV to be normalised and each MP3 render at 24. The quality index does not simply follow
// the bit rate: 128 gives 18 and 256 gives 22, but 160 gives 0, as the WAV cases do.
TEST_F(StereoMixExport, RendersAtTheOptionsDepthOnlyForAPlainWav)
{
    struct Case
    {
        ExportOption::StereoMixFormat format;
        bool normalize;
        int mp3BitRate;
        int renderBits, qualityIndex;
    };
    for (const auto& c : {Case{ExportOption::wav, false, 256, 16, 0}, Case{ExportOption::wav, true, 256, 24, 0},
                          Case{ExportOption::mp3, false, 128, 24, 18}, Case{ExportOption::mp3, false, 160, 24, 0},
                          Case{ExportOption::mp3, false, 256, 24, 22}})
    {
        auto option = stereoMix(c.format, c.normalize);
        option.mp3BitRate = c.mp3BitRate;
        auto job = create(out.getChildFile("show.final.mp3"), option);
        auto& mix = dynamic_cast<Orvantis::StereoMixExportJob&>(*job);
        EXPECT_EQ(mix.getRenderBitDepth(), c.renderBits);
        EXPECT_EQ(mix.getEncoderQualityIndex(), c.qualityIndex);
        // Only the last extension is replaced, so "show.final.mp3" keeps its inner dot and becomes
        // "show.final.wav".
        EXPECT_EQ(mix.getRenderedFile().getFileName(), "show.final.wav");
        // The values are already checked, so the stop request comes before run() to spare the time
        // of a render.
        job->signalJobShouldExit();
        run(*job);
    }
}

// The disk is too small for the mix: 12 s of 16-bit stereo at 44.1 kHz, for example, takes 12 x
// 44100 x 4 bytes, about 2.1 MB. Rendering happens elsewhere and succeeds, so it is the copy that
// fails.
TEST_F(StereoMixExport, AFailedCopyKeepsTheEarlierFileAndLeavesNoPart)
{
    ScopedTmpfs disk(out.getChildFile("small"), 256);
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root to mount a small disk";

    const auto target = disk.getFolder().getChildFile("episode.wav");
    // Known content in the target shows whether the job touches the earlier file before the new
    // copy is complete.
    ASSERT_TRUE(target.replaceWithText("the earlier export"));
    auto option = stereoMix(ExportOption::wav, false);
    auto job = create(target, option);
    const auto seen = run(*job);

    expectOrderly(seen, Orvantis::exportFailed);
    EXPECT_EQ(seen.errorMessage, "Failed to copy temporary data to the target path");
    EXPECT_EQ(target.loadFileAsString(), "the earlier export");
    EXPECT_EQ(listFolder(disk.getFolder()), juce::StringArray("episode.wav"));
    expectNothingLeftBehind();
}

TEST_F(StereoMixExport, BadInputFailsWithAClearTextAndWritesNothing)
{
    const auto notAPicture = out.getChildFile("cover.png");
    ASSERT_TRUE(notAPicture.replaceWithText("this is no picture"));

    struct Case
    {
        const char* name;
        juce::File target;
        ExportOption::StereoMixFormat format;
        juce::String text;
    };
    // The WAV cases carry the unreadable picture too, yet must report the target as the problem.
    const Case cases[] = {
        {"missing folder", out.getChildFile("gone/mix.wav"), ExportOption::wav, "Failed to write to the target file."},
        {"target is a folder", out.getFolder(), ExportOption::wav, "Failed to write to the target file."},
        {"picture is no image", out.getChildFile("mix.mp4"), ExportOption::mp4,
         "The picture cannot be read: " + juce::URL(notAPicture).toString(false)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto option = stereoMix(c.format, false);
        option.pictureUrl = juce::URL(notAPicture);
        auto job = create(c.target, option);
        EXPECT_EQ(job->getStatus(), Orvantis::exportFailed);
        EXPECT_EQ(job->getErrorMessage(), c.text);
        // The failure comes from creation alone; the job never entered a pool, so it does not
        // count as finished.
        EXPECT_FALSE(job->isFinished());
    }
    // Checked before the mount below, which needs a folder of its own in here.
    EXPECT_EQ(listFolder(out.getFolder()), juce::StringArray("cover.png"));

    ScopedTmpfs readOnly(out.getChildFile("locked"), 64, true);
    if (readOnly.isMounted())
    {
        auto job = create(readOnly.getFolder().getChildFile("mix.wav"), stereoMix(ExportOption::wav, false));
        EXPECT_EQ(job->getErrorMessage(), "Failed to write to the target file.");
    }
}

TEST_F(StereoMixExport, AnEmptyEditFailsAndAnUnknownKindMakesNoJob)
{
    // Replaces the fixture's edit with one from a fresh project tree, so the clips added by the
    // constructor are gone.
    edit = testEngine.makeEdit(TestEngine::makeProjectTree(testEngine.get()).getChildWithName(engine::IDs::EDIT),
                               projectFile);
    auto job = create(out.getChildFile("mix.wav"), stereoMix(ExportOption::wav, false));
    EXPECT_EQ(job->getErrorMessage(), "There's no data to export");

    auto unknown = stereoMix(ExportOption::wav, false);
    // A value outside the known kinds, and likewise a null edit, gives a null pointer and not a
    // failed job. Callers must test the pointer before asking for a status.
    unknown.exportType = (ExportOption::ExportType) 3;
    EXPECT_EQ(create(out.getChildFile("mix.wav"), unknown), nullptr);
    EXPECT_EQ(Orvantis::createExportJob(nullptr, juce::URL(out.getChildFile("mix.wav")),
                                        stereoMix(ExportOption::wav, false), nullptr),
              nullptr);
}

TEST_F(StereoMixExport, AMissingEncoderFailsTheMp3)
{
    auto& formats = testEngine.get().getAudioFileFormatManager();
    ASSERT_NE(formats.getLameFormat(), nullptr);
    // A second engine takes the unusable encoders, so the first one, just shown to have an
    // encoder, stays as it was.
    TestEngine otherEngine;
    otherEngine.get().getAudioFileFormatManager().addLameFormat(
        std::make_unique<Orvantis::StreamingLameEncoderFormat>(out.getChildFile("no-lame")),
        std::make_unique<Orvantis::StreamingLameEncoderFormat>(out.getChildFile("no-lame")));
    // The edit gets its own copy of the tree, so the two engines do not work on shared state.
    auto otherEdit = otherEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT).createCopy(), projectFile);

    const auto target = out.getChildFile("mix.mp3");
    auto job = Orvantis::createExportJob(otherEdit.get(), juce::URL(target), stereoMix(ExportOption::mp3, false), nullptr);
    // Creation does not notice the missing encoder; the error appears only when the rendered file
    // is converted.
    ASSERT_EQ(job->getStatus(), Orvantis::exportRendering);
    otherEngine.get().getBackgroundJobManager().addJob(job.get(), false);
    ASSERT_TRUE(runMessageLoopUntil([&] { return job->isFinished(); }, 60000));
    // The job can report being finished while the pool still holds it. It has to leave the pool
    // before the pointer goes out of scope and deletes it.
    otherEngine.get().getBackgroundJobManager().pool.removeJob(job.get(), false, 10000);
    EXPECT_EQ(job->getErrorMessage(), "Failed to convert the file format of the postProcess file.");
    EXPECT_FALSE(target.exists());
}

// Up to post-processing a stop request cancels the job and no target appears. Once copying has
// begun the request comes too late: the job completes and the file stays.
TEST_F(StereoMixExport, ACancelEndsBeforeTheCopyAndNeverAfterIt)
{
    struct Case
    {
        const char* name;
        int cancelAt; // status at which the stop request comes
        int finalStatus;
    };
    for (const auto& c : {Case{"while rendering", Orvantis::exportRendering, Orvantis::exportCancelled},
                          Case{"while post-processing", Orvantis::exportSecondStage, Orvantis::exportCancelled},
                          Case{"while copying", Orvantis::exportCopying, Orvantis::exportDone},
                          Case{"after the end", Orvantis::exportDone, Orvantis::exportDone}})
    {
        SCOPED_TRACE(c.name);
        const auto target = out.getChildFile("cancelled.wav");
        // A case that ends in exportDone leaves this file behind, which would spoil the existence
        // check of a later one.
        target.deleteFile();
        // Normalising gives the job a second stage in which it can be cancelled.
        auto job = create(target, stereoMix(ExportOption::wav, true));
        const auto seen = run(*job, [&](Orvantis::IExportJobBase& running) {
            // A job asked to stop before the pool starts it is dropped unrun, so ask a running one.
            if ((running.isRunning() || running.isFinished()) && running.getStatus() >= c.cancelAt)
                running.signalJobShouldExit();
        });
        expectOrderly(seen, c.finalStatus);
        EXPECT_EQ(target.existsAsFile(), c.finalStatus == Orvantis::exportDone);
        EXPECT_TRUE(seen.errorMessage.isEmpty());
        expectNothingLeftBehind();
    }
}

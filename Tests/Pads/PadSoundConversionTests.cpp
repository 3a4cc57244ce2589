/*
 * Puts small source files through the job that fills the project's sound pad folder, then inspects
 * what it wrote with the soxi tool and a WAV reader. SetUp() plugs in a card, because the job
 * takes its folders from the context this creates. Tests that let the job finish go through
 * convert(); the stop test queues the job itself, and the last test calls resample() directly
 * without running a job.
 */
#include "PadJobFixture.h"

#include "Pads/CopyFilesToSoundPadDirectoryThread.h"
#include "Support/TestWavFiles.h"

using halden::test::PadJobTest;
using halden::test::TestWavFiles;
using halden::test::WavSpec;
using Orvantis::CopyFilesToSoundPadDirectoryThread;

namespace
{
/** What soxi says of a file: rate, bits, channels and frames. */
juce::String soxi(const juce::File& file, const char* option)
{
    // Needs soxi on the search path. If it cannot be started the answer is empty, so a comparison
    // fails instead of passing unnoticed.
    juce::ChildProcess process;
    if (!process.start(juce::StringArray{"soxi", option, file.getFullPathName()}))
        return {};
    return process.readAllProcessOutput().trim();
}

// Answers -1 for an unreadable file, which cannot be mistaken for the 0 of a silent one. The
// reader takes over the stream, hence the release().
float peakOf(const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        return -1.0f;
    juce::Range<float> range[2];
    reader->readMaxLevels(0, reader->lengthInSamples, range, 2);
    // The low end of a range is negated so that a negative swing counts: -0.5 to 0.3 gives 0.5.
    return juce::jmax(range[0].getEnd(), -range[0].getStart(), range[1].getEnd(), -range[1].getStart());
}
} // namespace

class PadSoundConversion : public PadJobTest
{
protected:
    void SetUp() override { useCard(halden::test::SimCard::withDefaults(folder.getFile().getChildFile("sim"))); }

    std::pair<Outcome, juce::Array<juce::File>> convert(const juce::Array<juce::File>& files, bool normalize)
    {
        auto job = std::make_shared<CopyFilesToSoundPadDirectoryThread>(files, normalize);
        auto outcome = run(job);
        return {outcome, job->getOutputFiles()};
    }

    TestWavFiles sources;
};

// Half a second is 22050 frames at 44100 Hz and 24000 at 48000 Hz; two frames of slack allow for
// rounding in the resampler. The taken name gets its "(2)" before the last extension only.
TEST_F(PadSoundConversion, AMonoFileBecomesA48kHz16BitStereoWav)
{
    WavSpec spec;
    spec.sampleRate = 44100.0;
    spec.lengthSeconds = 0.5;
    auto source = sources.write("voice.aif.wav", spec);
    soundFolder.getChildFile("voice.aif.wav").replaceWithText("taken");

    auto [outcome, files] = convert({source}, false);

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].getParentDirectory(), soundFolder);
    EXPECT_EQ(files[0].getFileName(), "voice.aif(2).wav") << "an existing file is never replaced";
    EXPECT_EQ(soundFolder.getChildFile("voice.aif.wav").loadFileAsString(), "taken");
    EXPECT_EQ(soxi(files[0], "-r"), "48000");
    EXPECT_EQ(soxi(files[0], "-b"), "16");
    EXPECT_EQ(soxi(files[0], "-c"), "2");
    EXPECT_NEAR(soxi(files[0], "-s").getIntValue(), 24000, 2);
    EXPECT_NEAR(peakOf(files[0]), 0.5f, 0.02f);
}

// The quiet file needs a gain of 1 / 0.25 = 4. Silence has a peak of 0, from which no gain can be
// computed, so it has to come out as exact zeros. The text file sits in the middle to show that
// skipping it does not end the run.
TEST_F(PadSoundConversion, NormalisingBringsThePeakToFullScaleAndLeavesSilenceSilent)
{
    WavSpec quiet;
    quiet.amplitude = 0.25f;
    WavSpec silent;
    silent.signal = WavSpec::Signal::silence;
    auto text = sources.getFolder().getChildFile("notes.txt");
    text.replaceWithText("not audio");

    auto [outcome, files] = convert({sources.write("quiet.wav", quiet), text, sources.write("silent.wav", silent)}, true);

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    ASSERT_EQ(files.size(), 2) << "the text file is skipped";
    EXPECT_NEAR(peakOf(files[0]), 1.0f, 0.01f);
    EXPECT_EQ(peakOf(files[1]), 0.0f);
    EXPECT_EQ(soxi(files[1], "-r"), "48000");
    EXPECT_FLOAT_EQ(outcome.progress.back(), 1.0f);
}

TEST_F(PadSoundConversion, AStopRequestRemovesEverythingThisRunWrote)
{
    WavSpec longSpec;
    longSpec.lengthSeconds = 20.0;
    juce::Array<juce::File> files{sources.write("a.wav", {}), sources.write("b.wav", longSpec),
                                  sources.write("c.wav", {})};
    auto job = std::make_shared<CopyFilesToSoundPadDirectoryThread>(files, false);
    std::atomic<bool> asked{false};
    job->onProgress = [&](float p) {
        // The exchange lets only the first report past 0.4 send the request.
        if (p > 0.4f && !asked.exchange(true))
            job->signalJobShouldExit();
    };
    juce::Result result = juce::Result::ok();
    // The result is stored before this flag is set, so once the loop below sees true the result
    // can be read.
    std::atomic<bool> done{false};
    job->onComplete = [&](const juce::Result& r) {
        result = r;
        done = true;
    };

    engine.get().getBackgroundJobManager().addJob(job.get(), false);
    ASSERT_TRUE(runLoopUntil([&] { return done.load(); }, 30000));
    // The shared_ptr keeps ownership, so the pool has to let go of the job before the test reads
    // it and its captured locals go out of scope.
    engine.get().getBackgroundJobManager().pool.removeJob(job.get(), false, 10000);

    EXPECT_EQ(result.getErrorMessage(), "canceled");
    EXPECT_TRUE(job->getOutputFiles().isEmpty());
    EXPECT_TRUE(soundFolder.findChildFiles(juce::File::findFiles, false).isEmpty());
}

// The file begins like a WAV but has no usable header, so resample() has to report this through
// its result.
TEST_F(PadSoundConversion, AnUnreadableSourceFailsWithOpenError)
{
    auto broken = sources.getFolder().getChildFile("broken.wav");
    broken.replaceWithText("RIFF....WAVEfmt  not really");
    auto* job = new CopyFilesToSoundPadDirectoryThread({}, false);
    std::unique_ptr<CopyFilesToSoundPadDirectoryThread> owner(job);

    EXPECT_EQ(job->resample(broken, soundFolder.getChildFile("out.wav"), {0.0, 1.0}, nullptr).getErrorMessage(),
              "open error");
}

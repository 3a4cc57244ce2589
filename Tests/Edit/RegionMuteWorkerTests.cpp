/*
 * Runs the batch worker that writes a copy of each source file with a time region either muted or
 * played alone, and checks its files, results and progress. WorkerRun starts a batch and keeps the
 * message loop turning until the worker reports its end, so tests look only at a finished worker.
 * The parameterised test compares each output with its source, sample by sample, against the gain
 * computed by expectedGain. The remaining tests cover empty and refused batches, failing
 * destinations, a failed write and an abort.
 */
#include "Edit/RegionMuteWorker.h"

#include "Support/MessageLoop.h"
#include "Support/SignalFiles.h"
#include "Support/TestWavFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using halden::test::TestWavFiles;
using halden::test::WavSpec;

namespace
{
/** Runs one batch to its end on the message loop and records what the worker reported. */
struct WorkerRun
{
    RegionMuteWorker::Ptr worker = RegionMuteWorker::create();
    bool started = false;
    int finishedCalls = 0;
    std::vector<double> progressValues;

    // Blocks until the worker has finished, failing after 60 seconds. The callbacks are set before
    // start so that no report is missed, and they capture this, so the object must stay where it
    // is while the worker runs. A refused batch is expected to call onFinished once as well, which
    // is why the wait doesn't depend on started.
    explicit WorkerRun(const RegionMuteWorker::Parameters& parameters, bool abortAtOnce = false)
    {
        worker->onProgress = [this](double progress) { progressValues.push_back(progress); };
        worker->onFinished = [this] { ++finishedCalls; };
        worker->setParameters(parameters);
        started = worker->start();

        // No message loop turn lies between start and abort, so the abort comes as early as a
        // caller can make it.
        if (abortAtOnce)
            worker->abort();

        EXPECT_TRUE(halden::test::runMessageLoopUntil([this] { return finishedCalls > 0; }, 60000));
        halden::test::runMessageLoopFor(50); // late updates must not finish it twice
        EXPECT_EQ(finishedCalls, 1);
        EXPECT_TRUE(worker->waitForFinish(10000));
    }

    // Gives one text per target in the order the targets were added; a successful juce::Result
    // carries no error message.
    juce::StringArray resultTexts() const
    {
        juce::StringArray texts;
        for (const auto& result : worker->getResultList())
            texts.add(result.getErrorMessage());
        return texts;
    }
};

/** The gain that playing [start, end) gives sample i (muting gives one minus it), for regions at
    least one ramp long: ramps of fadeLength steps begin at the first sample past each edge.
*/
double expectedGain(juce::int64 i, juce::int64 start, juce::int64 end, int fadeLength, bool play)
{
    // At 48 kHz a fade has 480 steps: the edge sample itself gets 1/480, the sample 479 after it
    // reaches 1, and jmin holds it there.
    auto ramp = [&](juce::int64 edge) { return juce::jmin(1.0, double(i - edge + 1) / fadeLength); };
    double playGain = 0.0;

    // An empty region plays nothing, so muting it leaves the gain at 1 throughout. A region that
    // begins at zero starts at full gain, with no ramp. The closing ramp lies after the region:
    // with end at 96000 the gain is 479/480 at sample 96000 and 0 from sample 96479 on.
    if (end <= start || i < start)
        playGain = 0.0;
    else if (i < end)
        playGain = start <= 0 ? 1.0 : ramp(start);
    else
        playGain = 1.0 - ramp(end);

    return play ? playGain : 1.0 - playGain;
}

RegionMuteWorker::Parameters::TargetInfo target(const juce::File& source, const juce::File& destination,
                                                double start, double end)
{
    return {source, destination, {start, end}};
}
} // namespace

// One parameter set; start and end are in seconds and may lie past the end of the source. The name
// becomes part of the test's name, so googletest accepts only letters, digits and underscores in
// it.
struct RegionCase
{
    const char* name;
    WavSpec source;
    double start, end;
    bool play;
};

class RegionMuteOutput : public testing::TestWithParam<RegionCase>
{
};

TEST_P(RegionMuteOutput, SilencesExactlyTheRegionWithTenMillisecondRamps)
{
    const auto& c = GetParam();
    TestWavFiles files;
    const auto source = files.write("source.wav", c.source);
    const auto destination = files.getFolder().getChildFile("muted.wav");
    TestWavFiles::writeWav(destination, {48000.0, 2, 6.0, 24}); // longer than the new file: no tail may stay

    RegionMuteWorker::Parameters parameters;
    parameters.targets.add(target(source, destination, c.start, c.end));
    parameters.playRegion = c.play;
    WorkerRun run(parameters);

    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.resultTexts(), juce::StringArray{""});
    EXPECT_DOUBLE_EQ(run.worker->getProgress(), 1.0);
    for (auto progress : run.progressValues)
        EXPECT_TRUE(progress >= 0.0 && progress <= 1.0) << progress;

    const auto info = halden::test::runSoxi(destination);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, (int) c.source.sampleRate);
    EXPECT_EQ(info.channels, c.source.numChannels);
    EXPECT_EQ(info.bitsPerSample, c.source.bitsPerSample);

    const auto in = halden::test::readAudioFile(source).samples;
    const auto out = halden::test::readAudioFile(destination).samples;
    ASSERT_EQ(out.getNumSamples(), in.getNumSamples());
    ASSERT_EQ(out.getNumChannels(), in.getNumChannels());

    // The regions used here fall on whole samples, so the cast loses nothing: 0.25 s at 44100 Hz
    // is sample 11025.
    const auto start = (juce::int64) (c.start * c.source.sampleRate);
    const auto end = (juce::int64) (c.end * c.source.sampleRate);
    // Ten milliseconds are 480 samples at 48 kHz and 441 at 44.1 kHz.
    const auto fadeLength = juce::roundToInt(c.source.sampleRate * 0.01);
    // One step of the file's bit depth, 1/32768 for 16 bits. Ramp samples may be off by this much
    // through rounding, while silent and untouched samples must match exactly.
    const auto quantum = 1.0 / (1 << (c.source.bitsPerSample - 1));
    int mismatches = 0;

    for (int channel = 0; channel < in.getNumChannels(); ++channel)
    {
        // The mismatch count runs across all channels, so a broken output reports five samples at
        // most instead of thousands.
        for (int i = 0; i < in.getNumSamples() && mismatches < 5; ++i)
        {
            const auto gain = expectedGain(i, start, end, fadeLength, c.play);
            const auto got = out.getSample(channel, i);
            const auto original = in.getSample(channel, i);
            const bool ok = gain == 0.0   ? got == 0.0f
                            : gain == 1.0 ? got == original
                                          : std::abs(got - original * gain) <= quantum;
            if (!ok)
            {
                ++mismatches;
                ADD_FAILURE() << "channel " << channel << " sample " << i << ": " << got << ", expected "
                              << original * gain;
            }
        }
    }
}

// MutePastTheEnd fades out from sample 72000, is silent from 72479 and stays so to the file's end,
// as its closing edge is never reached. PlayWhollyPastTheEndIsSilent starts at sample 144000 of a
// 48000-sample file, so each sample keeps gain 0.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionMuteOutput,
    testing::Values(RegionCase{"MuteOneSecond", {48000.0, 1, 3.0, 24}, 1.0, 2.0, false},
                    RegionCase{"PlayOneSecond", {48000.0, 1, 3.0, 24}, 1.0, 2.0, true},
                    RegionCase{"PlayFromZeroHasNoFadeIn", {48000.0, 1, 3.0, 24}, 0.0, 1.5, true},
                    RegionCase{"MuteStereoAt44k16Bit", {44100.0, 2, 2.0, 16}, 0.25, 1.25, false},
                    RegionCase{"MuteZeroLengthChangesNothing", {48000.0, 2, 1.0, 24}, 0.5, 0.5, false},
                    RegionCase{"MutePastTheEnd", {48000.0, 1, 2.0, 24}, 1.5, 9.0, false},
                    RegionCase{"PlayWhollyPastTheEndIsSilent", {48000.0, 1, 1.0, 24}, 3.0, 4.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionMuteWorker, WithNoTargetsStartsAndFinishesOnce)
{
    WorkerRun run({});
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.worker->getResultList().isEmpty());
    // An empty batch counts as started and finished, yet its progress stays at 0 rather than 1.
    EXPECT_DOUBLE_EQ(run.worker->getProgress(), 0.0);
}

// Valid targets stand first and last around three bad ones. That neither gets an output file shows
// that the whole list is checked before anything is written.
TEST(RegionMuteWorker, RefusesTheWholeBatchWhenATargetCannotBeProcessed)
{
    TestWavFiles files;
    const auto good = files.write("good.wav", {});
    const auto notAudio = files.getFolder().getChildFile("notes.wav");
    notAudio.replaceWithText("not audio at all");
    const auto& folder = files.getFolder();

    RegionMuteWorker::Parameters parameters;
    parameters.targets.add(target(good, folder.getChildFile("good-out.wav"), 0.1, 0.2));
    parameters.targets.add(target(folder.getChildFile("missing.wav"), folder.getChildFile("missing-out.wav"), 0, 1));
    parameters.targets.add(target(notAudio, folder.getChildFile("notes-out.wav"), 0, 1));
    // Writing over the file being read would destroy it, so this target must be refused; the bytes
    // compared at the end show the source was left alone.
    parameters.targets.add(target(good, good, 0.1, 0.2));
    parameters.targets.add(target(good, folder.getChildFile("good-out-2.wav"), 0.1, 0.2));
    juce::MemoryBlock sourceBefore, sourceAfter;
    good.loadFileAsData(sourceBefore);

    WorkerRun run(parameters);

    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.resultTexts(), (juce::StringArray{"not processed", "failed to open for read", "failed to open for read",
                                                    "destination is the source", "not processed"}));
    EXPECT_FALSE(folder.getChildFile("good-out.wav").exists());
    EXPECT_FALSE(folder.getChildFile("good-out-2.wav").exists());
    good.loadFileAsData(sourceAfter);
    EXPECT_EQ(sourceAfter, sourceBefore);
}

// Unlike an unreadable source, a destination that can't be opened doesn't refuse the batch: it
// fails alone and the next target is still written.
TEST(RegionMuteWorker, ReportsADestinationThatCannotBeOpened)
{
    TestWavFiles files;
    const auto source = files.write("source.wav", {});
    RegionMuteWorker::Parameters parameters;
    parameters.targets.add(target(source, files.getFolder().getChildFile("no such folder/out.wav"), 0, 0.5));
    parameters.targets.add(target(source, files.getFolder().getChildFile("out.wav"), 0, 0.5));

    WorkerRun run(parameters);

    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.resultTexts(), (juce::StringArray{"failed to open for write", ""}));
}

TEST(RegionMuteWorker, ReportsAFailedWriteInsteadOfSuccess)
{
    TestWavFiles files;
    // Holds 48000 * 3 s * 2 channels * 3 bytes = 864000 bytes of samples, far above the limit set
    // below, so it must be written before that limit applies.
    const auto source = files.write("source.wav", {48000.0, 2, 3.0, 24});
    const auto destination = files.getFolder().getChildFile("out.wav");
    RegionMuteWorker::Parameters parameters;
    parameters.targets.add(target(source, destination, 0.5, 1.0));

    // A file-size limit makes the disk refuse the write as a full one would.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write return an error that the worker can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered, because an unprivileged process may raise that again up to
    // the hard limit.
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    WorkerRun run(parameters);

    // Limit and signal handler hold for the whole process, so both are put back as soon as the run
    // is over, before later tests write files.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(run.resultTexts(), juce::StringArray{"failed to write"});
}

TEST(RegionMuteWorker, AbortCancelsEveryUnfinishedTarget)
{
    TestWavFiles files;
    const auto source = files.write("long.wav", {48000.0, 2, 60.0, 24});
    RegionMuteWorker::Parameters parameters;
    // Six one-minute stereo files are enough work for the abort to find some of it undone.
    for (int i = 0; i < 6; ++i)
        parameters.targets.add(target(source, files.getFolder().getChildFile("out" + juce::String(i) + ".wav"), 1, 2));

    WorkerRun run(parameters, true);

    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.worker->isAborted());
    EXPECT_FALSE(run.worker->isRunning());
    int canceled = 0;
    for (const auto& text : run.resultTexts())
    {
        // A target may have completed before the abort took effect, so success is accepted for
        // some, but at least one must be canceled.
        EXPECT_TRUE(text.isEmpty() || text == "canceled") << text;
        canceled += text == "canceled" ? 1 : 0;
    }
    EXPECT_GT(canceled, 0);
}

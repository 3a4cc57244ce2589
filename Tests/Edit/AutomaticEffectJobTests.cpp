/*
 * Tests the automatic effect job in two layers: first the peak normalization on its own, from one
 * WAV file to another, then the whole job on an edit with real clips. A helper struct starts the
 * job in the background pool, runs the message loop meanwhile and records what the callbacks
 * report. After a finished or cancelled job, the tests check that no gate plugin and no temporary
 * folder is left.
 */
#include "EditFixture.h"

#include "Support/SignalFiles.h"

#include <set>

using halden::test::EditFixture;
using halden::test::TestWavFiles;
using halden::test::WavSpec;
using namespace Orvantis;

namespace
{
// Takes the largest absolute sample over all channels; a buffer without channels gives 0.
float peakOf(const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        peak = juce::jmax(peak, audio.getMagnitude(channel, 0, audio.getNumSamples()));
    return peak;
}

// Normalizes to the default level, with a cancel check that always says no and progress that is
// ignored.
juce::Result normalize(const juce::File& source, const juce::File& destination, int bitDepth = 24)
{
    return AutomaticEffectJob::normalizePeak(source, destination, automaticEffectDefaultTargetPeakLevel, bitDepth,
                                             [] { return false; }, [](double) {});
}

// Counts over all audio tracks by plugin type, so a gate left on a track the job wasn't given is
// found too.
int countGates(const engine::Edit& edit)
{
    int gates = 0;
    for (auto* track : engine::getAudioTracks(edit))
        for (auto* plugin : track->pluginList)
            gates += plugin->getPluginType() == "noisegate" ? 1 : 0;
    return gates;
}
} // namespace

TEST(AutomaticEffectNormalization, ScalesThePeakToMinusOneDecibelIntoATruncatedDestination)
{
    TestWavFiles files;
    const auto source = files.write("render.wav", {96000.0, 2, 1.0, 24, WavSpec::Signal::sine, 440.0f, 0.5f});
    const auto destination = files.getFolder().getChildFile("out.wav");
    // A longer file already there must not leave its tail behind the new audio.
    TestWavFiles::writeWav(destination, {96000.0, 2, 5.0, 24});

    const auto result = normalize(source, destination);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();

    // Minus one decibel is 10 to the power of -1/20, about 0.8912509.
    EXPECT_NEAR(automaticEffectDefaultTargetPeakLevel, 0.8912509, 1.0e-7);
    const auto in = halden::test::readAudioFile(source).samples;
    const auto out = halden::test::readAudioFile(destination).samples;
    ASSERT_EQ(out.getNumSamples(), in.getNumSamples());
    // One step of 24-bit audio is 2 to the power of -23, about 1.2e-7, so the tolerance leaves
    // room for rounding to a neighbouring step.
    EXPECT_NEAR(peakOf(out), 0.8912509f, 2.0e-7f);
    // Uses the peak measured in the source file. With a sine of 0.5 the gain is about 0.891 / 0.5
    // = 1.78.
    const auto gain = (float) automaticEffectDefaultTargetPeakLevel / peakOf(in);
    for (int i = 0; i < in.getNumSamples(); i += 97)
        ASSERT_NEAR(out.getSample(1, i), in.getSample(1, i) * gain, 2.0e-7f) << i;
    const auto info = halden::test::runSoxi(destination);
    EXPECT_EQ(info.numSamples, in.getNumSamples());
    EXPECT_EQ(info.bitsPerSample, 24);
}

TEST(AutomaticEffectNormalization, MovesASilentRenderUnchanged)
{
    TestWavFiles files;
    const auto source = files.write("silent.wav", {96000.0, 1, 0.5, 24, WavSpec::Signal::silence});
    juce::MemoryBlock before, after;
    // Read before the call, because the source file no longer exists afterwards. A silent file has
    // a peak of 0, from which no gain can be derived, so its bytes must arrive unchanged.
    source.loadFileAsData(before);
    const auto destination = files.getFolder().getChildFile("out.wav");

    ASSERT_TRUE(normalize(source, destination).wasOk());

    EXPECT_FALSE(source.exists());
    destination.loadFileAsData(after);
    EXPECT_EQ(after, before);
}

TEST(AutomaticEffectNormalization, ACancelStopsWithTheCancelResult)
{
    TestWavFiles files;
    const auto source = files.write("render.wav", {96000.0, 1, 1.0, 24});
    const auto result = AutomaticEffectJob::normalizePeak(source, files.getFolder().getChildFile("out.wav"), 0.89, 24,
                                                          [] { return true; }, [](double) {});
    EXPECT_TRUE(ProgressableJob::isCanceled(result));
}

// Runs one job from start to end inside the constructor, so the results can be read as soon as the
// object exists. The callbacks capture this object, which is why the constructor waits for the job
// to leave the pool before returning.
struct AutomaticEffectRun
{
    std::atomic<int> completions{0};
    juce::Result result = juce::Result::ok();
    float lastProgress = 0.0f;
    std::set<juce::Thread::ThreadID> progressThreads, completionThreads;
    juce::CriticalSection lock;

    AutomaticEffectRun(EditFixture& f, const AutomaticEffectJobParameters& parameters, bool cancelOnceRunning)
    {
        auto job = EditHelper::createAutomaticEffectJob(
            parameters,
            [this](float p) {
                const juce::ScopedLock sl(lock);
                lastProgress = p;
                progressThreads.insert(juce::Thread::getCurrentThreadId());
            },
            [this](const juce::Result& r) {
                const juce::ScopedLock sl(lock);
                result = r;
                completionThreads.insert(juce::Thread::getCurrentThreadId());
                // Counted last, after the result is stored. The waiting thread looks only at this
                // atomic counter and may read the result once it is above 0.
                ++completions;
            });
        auto& jobs = f.testEngine.get().getBackgroundJobManager();
        jobs.addJobInternal(job.get());
        // Passing false keeps the pool from deleting the job, which still belongs to the local
        // pointer.
        jobs.pool.addJob(job.get(), false);

        if (cancelOnceRunning)
        {
            // A gate in a plugin chain shows that the job has begun to change the edit. Cancelling
            // earlier would not test whether those changes are undone.
            EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return countGates(*f.edit) > 0; }));
            job->signalJobShouldExit();
        }

        // The wait keeps the message loop running, so work that the job hands to the message
        // thread can be carried out.
        EXPECT_TRUE(halden::test::runMessageLoopUntil([this] { return completions > 0; }, 60000));
        // Doesn't interrupt the job, but waits up to 10 seconds for it to leave the pool. Only
        // then may the local pointer release it.
        EXPECT_TRUE(jobs.pool.removeJob(job.get(), false, 10000));
        // Gives a wrongly repeated completion time to arrive before the count is checked.
        halden::test::runMessageLoopFor(200);
        EXPECT_EQ(completions.load(), 1);
    }
};

TEST(AutomaticEffectJob, GatesRendersAndNormalisesThenLeavesThePluginChainsAsTheyWere)
{
    EditFixture f;
    f.addClip(0, "voice", 0.0, 2.0);
    f.addClip(2, "music", 0.0, 2.0, 2);
    const auto outputs = f.wavs.getFolder().getChildFile("outputs");
    outputs.createDirectory();

    AutomaticEffectJobParameters parameters;
    parameters.edit = f.edit.get();
    parameters.tracks.add({&f.track(0), false, true, outputs.getChildFile("voice.wav").getFullPathName()});
    parameters.tracks.add({&f.track(2), true, false, outputs.getChildFile("music.wav").getFullPathName()});
    // Noted before the run, so that the check afterwards also notices a plugin that was lost, not
    // just a gate left behind.
    const auto pluginsBefore = f.track(0).pluginList.size();

    AutomaticEffectRun run(f, parameters, false);

    ASSERT_TRUE(run.result.wasOk()) << run.result.getErrorMessage();
    EXPECT_EQ(countGates(*f.edit), 0);
    EXPECT_EQ(f.track(0).pluginList.size(), pluginsBefore);
    EXPECT_FALSE(f.testEngine.get().getTemporaryFileManager().getTempDirectory().getChildFile("automatic").exists());

    const auto voice = halden::test::readAudioFile(outputs.getChildFile("voice.wav"));
    EXPECT_EQ(voice.sampleRate, 96000.0);
    EXPECT_EQ(voice.samples.getNumChannels(), 1);
    // Only the voice track is compared with the target peak; for the music track the channel count
    // and bit depth are checked.
    EXPECT_NEAR(peakOf(voice.samples), 0.8912509f, 2.0e-7f);
    const auto music = halden::test::runSoxi(outputs.getChildFile("music.wav"));
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.bitsPerSample, 24);
    EXPECT_FLOAT_EQ(run.lastProgress, 1.0f);
    EXPECT_EQ(run.progressThreads, run.completionThreads) << "progress comes from the job's own thread only";
}

TEST(AutomaticEffectJob, CancelDuringTheRenderCompletesOnceAndLeavesNoGateOrTemporaryFolder)
{
    EditFixture f;
    // Thirty seconds of audio instead of two make it likely that the render is still running when
    // the cancel arrives.
    f.addClip(0, "voice", 0.0, 30.0);
    AutomaticEffectJobParameters parameters;
    parameters.edit = f.edit.get();
    parameters.tracks.add({&f.track(0), false, true, f.wavs.getFolder().getChildFile("voice.wav").getFullPathName()});

    AutomaticEffectRun run(f, parameters, true);

    EXPECT_TRUE(ProgressableJob::isCanceled(run.result)) << run.result.getErrorMessage();
    EXPECT_EQ(countGates(*f.edit), 0);
    EXPECT_FALSE(f.testEngine.get().getTemporaryFileManager().getTempDirectory().getChildFile("automatic").exists());
}

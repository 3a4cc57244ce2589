/*
 * Renders through the combine and sound pad jobs and checks the written files, the edit afterwards
 * and the result each job reports. Some tests call EditHelper's combine functions and wait for
 * their callback; others build a job and hand it to JobRun, which puts it on the engine's thread
 * pool and waits for its completion. Both ways depend on the message loop being run while the
 * render is under way. Failure and cancel tests compare the edit's layout or the master fader with
 * its earlier value and check that output files are gone.
 */
#include "EditFixture.h"

#include "Edit/ClipsCombineRenderJob.h"
#include "Edit/SoundPadRenderJob.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SignalFiles.h"

using halden::test::EditFixture;
using halden::test::WavSpec;
using namespace Orvantis;

namespace
{
constexpr double rate = 48000.0;

/** Puts a clip of a fresh 48 kHz mono sine file of `seconds` on the track at `start`. */
engine::AudioClipBase* addSineClip(EditFixture& f, int trackIndex, const juce::String& name, double start,
                                   double seconds, float frequency)
{
    WavSpec spec;
    spec.lengthSeconds = seconds;
    spec.frequencyHz = frequency;
    auto file = f.wavs.write("Project/Podcast/" + name + ".wav", spec);
    // The track keeps the clip alive after this local reference ends, so the returned raw pointer
    // holds only as long as the clip stays on its track.
    auto clip = f.track(trackIndex).insertWaveClip(name, file, {{start, start + seconds}, 0.0}, false);
    return clip.get();
}

/** Runs a job on the engine's pool as an owner does, counting its completions. */
struct JobRun
{
    std::shared_ptr<ProgressableJob> job;
    // Atomic because the completion may come from a pool thread while the message thread polls
    // this value.
    std::atomic<int> completions{0};
    juce::Result result = juce::Result::ok();
    juce::CriticalSection lock;

    // Returns only when the job has completed and left the pool, so a test can read result
    // straight away. The callbacks capture this, which is why the wait must be over before the
    // object can go.
    JobRun(engine::Engine& engine, std::shared_ptr<ProgressableJob> jobToRun, bool cancelOnceRunning = false)
        : job(std::move(jobToRun))
    {
        job->onProgress = [](float) {};
        job->onComplete = [this](const juce::Result& r)
        {
            // The result is stored before the count goes up, so whoever sees a completion also
            // finds its result in place.
            const juce::ScopedLock guard(lock);
            result = r;
            ++completions;
        };
        auto& jobs = engine.getBackgroundJobManager();
        jobs.addJobInternal(job.get());
        // The false tells the pool not to delete the job when it ends; the shared pointer in this
        // struct owns it.
        jobs.pool.addJob(job.get(), false);

        // Waiting until the pool reports the job as running makes the cancel hit a render in
        // progress and not a job still in the queue.
        if (cancelOnceRunning)
        {
            EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return jobs.pool.isJobRunning(job.get()); }));
            job->signalJobShouldExit();
        }

        EXPECT_TRUE(halden::test::runMessageLoopUntil([this] { return completions > 0; }, 60000));
        // The completion can be reported before the job's run function has returned. This waits up
        // to ten seconds for the pool to let go of the job, without interrupting it, so that it
        // isn't destroyed while in use.
        EXPECT_TRUE(jobs.pool.removeJob(job.get(), false, 10000));
        halden::test::runMessageLoopFor(300); // a late render end must not complete it again
        EXPECT_EQ(completions.load(), 1);
    }
};

// Makes the parameters for combining two clips as one group, which must yield exactly one info.
// The jobs built from them need the fixture's edit to outlive them.
ClipsCombineRenderJobParams combineParameters(EditFixture& f, engine::AudioClipBase* first,
                                              engine::AudioClipBase* second)
{
    ClipsCombineRenderJobParams parameters;
    parameters.edit = f.edit.get();
    parameters.infos = EditHelper::createClipsCombineInfos(*f.edit, {EditHelper::ClipGroup{first, second}});
    // An ASSERT can't be used in a function that returns a value, so callers that index infos may
    // need to check the size again.
    EXPECT_EQ(parameters.infos.size(), 1);
    return parameters;
}

// Compares length samples of one channel, from position at, with the first channel of expected.
// Past the end of expected it wants silence, so an empty buffer checks for a silent stretch. It
// stops at the first difference to keep the report short.
void expectSamples(const juce::AudioBuffer<float>& got, int channel, int at, const juce::AudioBuffer<float>& expected,
                   int length, float gain = 1.0f)
{
    for (int i = 0; i < length; ++i)
    {
        const auto want = i < expected.getNumSamples() ? expected.getSample(0, i) * gain : 0.0f;
        if (std::abs(got.getSample(channel, at + i) - want) > 1.0e-4f)
        {
            ADD_FAILURE() << "sample " << at + i << " is " << got.getSample(channel, at + i) << ", expected " << want;
            return;
        }
    }
}
} // namespace

TEST(ClipCombine, RendersTheGroupWithItsGapAndPutsOneClipInItsPlace)
{
    EditFixture f;
    auto* first = addSineClip(f, 0, "a", 1.0, 1.0, 440.0f);
    auto* second = addSineClip(f, 0, "b", 3.0, 0.5, 1000.0f);
    // Both sources are read before the combine, because it replaces the clips and these pointers
    // must not be used afterwards.
    const auto firstSource = halden::test::readAudioFile(first->getCurrentSourceFile()).samples;
    const auto secondSource = halden::test::readAudioFile(second->getCurrentSourceFile()).samples;
    bool called = false;
    halden::test::ScriptedDialogService dialogs;

    EditHelper::doCombine(*f.edit, juce::Array<engine::Clip*>{first, second}, dialogs, [&] { called = true; });

    ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return called; }, 60000));
    const auto& clips = f.track(0).getClips();
    ASSERT_EQ(clips.size(), 1);
    EXPECT_DOUBLE_EQ(clips[0]->getPosition().getStart(), 1.0);
    // The clips cover 1.0 to 2.0 and 3.0 to 3.5, so the combined one runs from 1.0 to 3.5, which
    // is 2.5 s or 120000 samples.
    EXPECT_NEAR(clips[0]->getPosition().getEnd(), 3.5, 1.0e-6);

    const auto file = dynamic_cast<engine::AudioClipBase*>(clips[0])->getCurrentSourceFile();
    EXPECT_EQ(file.getParentDirectory(), f.podcastFolder());
    const auto info = halden::test::runSoxi(file);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 1); // track 0 is mono
    EXPECT_EQ(info.bitsPerSample, 24);
    EXPECT_EQ(info.numSamples, 2.5 * rate);

    const auto rendered = halden::test::readAudioFile(file).samples;
    // Samples 0 to 47999 hold the first clip, 48000 to 95999 the silent gap, and 96000 to 119999
    // the second clip.
    expectSamples(rendered, 0, 0, firstSource, (int) rate);
    expectSamples(rendered, 0, (int) rate, {}, (int) rate);
    expectSamples(rendered, 0, (int) (2 * rate), secondSource, (int) (0.5 * rate));
    EXPECT_EQ(EditHelper::gJob, nullptr);
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
}

TEST(ClipCombine, NothingToCombineCompletesAtOnceAndChangesNothing)
{
    EditFixture f;
    addSineClip(f, 0, "a", 0.0, 1.0, 440.0f);
    addSineClip(f, 1, "b", 0.0, 1.0, 440.0f);
    const auto before = f.layout();
    bool called = false;

    // Each of the two tracks has a single clip, so no track offers a pair to combine; the callback
    // must still come, or a caller would wait forever.
    juce::Array<engine::Clip*> oneClipPerTrack;
    for (auto* clip : EditHelper::getAllAudioClips(*f.edit, {}))
        oneClipPerTrack.add(clip);

    halden::test::ScriptedDialogService dialogs;
    EditHelper::doCombine(*f.edit, oneClipPerTrack, dialogs, [&] { called = true; });

    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return called; }, 5000));
    EXPECT_EQ(f.layout(), before);
    // With nothing to render, no modal window may be left open.
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST(ClipCombine, AFailedRenderChangesNothingDeletesItsOutputsAndSaysWhy)
{
    EditFixture f;
    auto* first = addSineClip(f, 2, "a", 0.0, 1.0, 440.0f);
    auto* second = addSineClip(f, 2, "b", 2.0, 1.0, 440.0f);
    const auto before = f.layout();

    auto parameters = combineParameters(f, first, second);
    ASSERT_EQ(parameters.infos.size(), 1);
    const auto madeFile = parameters.infos.getReference(0).file;
    // This second info takes the same clips but names a file in a folder that doesn't exist, so
    // the job has one output it can make and one it can't. The failure must also remove the good
    // one.
    ClipsCombineInfo unwritable = parameters.infos.getReference(0);
    unwritable.file = f.podcastFolder().getChildFile("no such folder/out.wav");
    parameters.infos.add(unwritable);

    JobRun run(f.testEngine.get(), std::make_shared<ClipsCombineRenderJob>(parameters));

    EXPECT_EQ(run.result.getErrorMessage(), "Failed to render the audio.");
    EXPECT_EQ(f.layout(), before);
    EXPECT_FALSE(madeFile.exists());
}

TEST(ClipCombine, CancelCompletesOnceWithTheCancelResultAndLeavesTheEdit)
{
    EditFixture f;
    auto* first = addSineClip(f, 3, "a", 0.0, 120.0, 440.0f);
    // With the gap, the group lasts 250 seconds, long enough for the render to be still running
    // when the cancel arrives.
    auto* second = addSineClip(f, 3, "b", 130.0, 120.0, 440.0f);
    const auto before = f.layout();

    const auto parameters = combineParameters(f, first, second);

    JobRun run(f.testEngine.get(), std::make_shared<ClipsCombineRenderJob>(parameters), true);

    EXPECT_TRUE(ProgressableJob::isCanceled(run.result)) << run.result.getErrorMessage();
    EXPECT_EQ(f.layout(), before);
}

TEST(CombineAllTracks, EachTrackBecomesOneClipAtZeroInItsOwnFormat)
{
    EditFixture f;
    // No track has a clip at zero: the first ones start at 0.5 and 1.0. The combined clips must
    // start at 0.0 all the same, so the leading silence becomes part of the file.
    addSineClip(f, 0, "mono", 0.5, 1.0, 440.0f);
    addSineClip(f, 0, "mono2", 2.0, 1.0, 440.0f);
    addSineClip(f, 2, "stereo", 1.0, 1.0, 440.0f);
    bool called = false;
    juce::Result outcome = juce::Result::ok();
    halden::test::ScriptedDialogService dialogs;

    EditHelper::doCombineAllTracks(*f.edit, *f.selection, dialogs,
                                   [&](const juce::Result& result)
                                   {
                                       outcome = result;
                                       called = true;
                                   });

    ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return called; }, 60000));
    EXPECT_TRUE(outcome.wasOk()) << outcome.getErrorMessage();
    struct Expected
    {
        int track, channels;
    };
    // Track 0 gives a mono file and track 2 a stereo one, although the source on track 2 is mono:
    // the track decides the channel count. The rate is 96 kHz here, not the 48 kHz expected of
    // doCombine above.
    for (auto e : {Expected{0, 1}, Expected{2, 2}})
    {
        const auto& clips = f.track(e.track).getClips();
        ASSERT_EQ(clips.size(), 1) << f.layout();
        EXPECT_DOUBLE_EQ(clips[0]->getPosition().getStart(), 0.0);
        const auto info = halden::test::runSoxi(dynamic_cast<engine::AudioClipBase*>(clips[0])->getCurrentSourceFile());
        EXPECT_EQ(info.sampleRate, 96000);
        EXPECT_EQ(info.channels, e.channels);
        EXPECT_EQ(info.bitsPerSample, 24);
    }
    // A track without clips must not receive a silent one.
    EXPECT_TRUE(f.track(1).getClips().isEmpty());
}

TEST(SoundPadRender, RendersAt48k16BitAtUnityAndPutsTheMasterFaderBack)
{
    EditFixture f;
    addSineClip(f, 2, "pad", 0.0, 1.0, 440.0f);
    auto* master = f.edit->getMasterVolumePlugin();
    ASSERT_NE(master, nullptr);
    master->setSliderPos(0.5f);
    const auto target = f.wavs.getFolder().getChildFile("pad.wav");

    auto job = EditHelper::createSoundPadRenderJob(*f.edit, target, {}, {});
    // Creating the job already moves the fader to its default position, before the job runs;
    // completing it brings back 0.5. A job that is created must therefore also be run to its end.
    EXPECT_FLOAT_EQ(master->getSliderPos(), engine::VolumeAndPanPlugin::defaultSliderPosition);
    JobRun run(f.testEngine.get(), job);

    EXPECT_TRUE(run.result.wasOk()) << run.result.getErrorMessage();
    EXPECT_FLOAT_EQ(master->getSliderPos(), 0.5f);
    const auto info = halden::test::runSoxi(target);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitsPerSample, 16);
}

TEST(SoundPadRender, PuttingTheFaderBackIsNoUndoStepAndNoChange)
{
    EditFixture f;
    addSineClip(f, 2, "pad", 0.0, 1.0, 440.0f);
    auto* master = f.edit->getMasterVolumePlugin();
    {
        // The setup's own fader move is kept out of the undo history, and the history and changed
        // flag are then reset, so whatever the checks find comes from the render.
        const engine::Edit::ScopedUndoSuspension withoutUndo(*f.edit);
        master->setSliderPos(0.5f);
    }
    f.edit->getUndoManager().clearUndoHistory();
    f.edit->resetChangedStatus();
    const auto target = f.wavs.getFolder().getChildFile("pad.wav");

    JobRun run(f.testEngine.get(), EditHelper::createSoundPadRenderJob(*f.edit, target, {}, {}));

    ASSERT_TRUE(run.result.wasOk()) << run.result.getErrorMessage();
    EXPECT_FLOAT_EQ(master->getSliderPos(), 0.5f);
    EXPECT_FALSE(f.edit->getUndoManager().canUndo()) << "an Undo would set the fader to 0 dB";
    // Asks for an undo even though none should be available, to show that the fader doesn't jump
    // to the value it had during the render.
    f.edit->undoOrRedo(true);
    EXPECT_FLOAT_EQ(master->getSliderPos(), 0.5f);
    EXPECT_FALSE(f.edit->hasChangedSinceSaved());
}

TEST(SoundPadRender, CancelDeletesThePadFileAndStillRestoresTheFader)
{
    EditFixture f;
    // Four minutes of audio keep the render busy until the cancel reaches it.
    addSineClip(f, 2, "pad", 0.0, 240.0, 440.0f);
    auto* master = f.edit->getMasterVolumePlugin();
    master->setSliderPos(0.25f);
    const auto target = f.wavs.getFolder().getChildFile("pad.wav");

    JobRun run(f.testEngine.get(), EditHelper::createSoundPadRenderJob(*f.edit, target, {}, {}), true);

    // The sound pad job is checked for its literal text, whereas the combine test asks
    // ProgressableJob::isCanceled.
    EXPECT_EQ(run.result.getErrorMessage(), "cancelled");
    EXPECT_FALSE(target.exists());
    EXPECT_FLOAT_EQ(master->getSliderPos(), 0.25f);
}

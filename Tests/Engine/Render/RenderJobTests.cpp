/*
 * Drives render jobs through success, cancellation and failure, and checks the listener's calls,
 * the destination file and the proxy cache afterwards. A test places clips in the fixture's edit,
 * builds parameters and either calls render() for a complete run or startRender() when it has to
 * act while the job is alive. Results arrive while the test runs the message loop, so a check on a
 * listener follows a wait. The stretch tests share helpers that empty the proxy cache first and
 * count its files last. The final tests watch thumbnails load a plain file and a stretched proxy.
 */
#include "RenderTestFixture.h"

namespace halden::test
{

namespace
{
// Amplitude and channel count stay at WavSpec's defaults, so the RMS limits further down depend on
// those defaults.
WavSpec sine(double seconds, double rate = RenderTest::sourceRate)
{
    WavSpec spec;
    spec.lengthSeconds = seconds;
    spec.sampleRate = rate;
    spec.frequencyHz = 440.0f;
    return spec;
}

/** Root mean square of one channel over a span of frames. */
float rms(const juce::AudioBuffer<float>& samples, int start, int length)
{
    return samples.getRMSLevel(0, start, length);
}

juce::File proxyFolder(RenderTest& test)
{
    return test.testEngine.get().getTemporaryFileManager().getTempDirectory().getChildFile("proxies");
}

/** A two-second tone stretched to four seconds, from an empty proxy cache (the first stretch
    after installation): the proxy thread starts on it at once, so a render that follows may
    find it missing, half made or finished. */
engine::WaveAudioClip* stretchToneFromEmptyCache(RenderTest& test)
{
    proxyFolder(test).deleteRecursively();
    auto* clip = test.placeClip(0, test.source("tone", sine(2.0)), 0.0, 4.0);
    clip->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
    // Half speed makes the two seconds of tone last 2.0 / 0.5 = 4 seconds, the clip length given
    // above.
    clip->setSpeedRatio(0.5);
    return clip;
}

/** The tone at its own pitch over the whole doubled length: never silence. */
void expectStretchedTone(const RenderOutcome& outcome)
{
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(outcome.completedOk);
    const auto& samples = outcome.audio.samples;
    ASSERT_EQ(samples.getNumSamples(), 4 * 8000);
    juce::AudioBuffer<float> middle(1, 3 * 8000);
    // Takes frames 4000 to 28000, seconds 0.5 to 3.5, so that the start and end of the tone do not
    // disturb the frequency estimate.
    middle.copyFrom(0, 0, samples, 0, 4000, middle.getNumSamples());
    // Two per cent allows 431.2 to 448.8 Hz. A tone merely played at half speed would come out at
    // 220 Hz and fail.
    EXPECT_NEAR(estimateFrequency(middle, 0, RenderTest::sourceRate), 440.0, 440.0 * 0.02);
    EXPECT_GT(rms(samples, 1000, 3000), 0.2f);
    EXPECT_GT(rms(samples, 28000, 3000), 0.2f); // material lasts to the end of the doubled length
}

/** The cache holds the one finished proxy and no partial file. */
void expectOneCompleteProxy(RenderTest& test, const engine::WaveAudioClip& clip)
{
    auto proxy = clip.getPlaybackFile().getFile();
    EXPECT_TRUE(proxy.existsAsFile());
    EXPECT_EQ(runSoxi(proxy).numSamples, 4 * 8000);
    // The search is not recursive: it counts files directly in the folder, so a partial file left
    // beside the proxy would make it 2.
    EXPECT_EQ(proxyFolder(test).findChildFiles(juce::File::findFiles, false).size(), 1);
}
} // namespace

TEST_F(RenderTest, AStretchedClipKeepsItsPitchAndDoublesItsDuration)
{
    auto* clip = stretchToneFromEmptyCache(*this);
    ASSERT_TRUE(clip->usesTimeStretchedProxy());

    // The proxy answers at once with what it will be, whether or not it is made yet.
    auto proxy = clip->getPlaybackFile();
    EXPECT_NE(proxy.getFile(), clip->getCurrentSourceFile());
    EXPECT_TRUE(proxy.isValid());
    EXPECT_NEAR(proxy.getLength(), 4.0, 1.0e-3);

    auto parameters = exportParameters(output("stretched"));
    expectStretchedTone(render(parameters));
    expectOneCompleteProxy(*this, *clip);
}

TEST_F(RenderTest, RendersStartedTogetherAllWaitForOneCompleteProxy)
{
    auto* clip = stretchToneFromEmptyCache(*this);
    std::vector<engine::Renderer::Parameters> parameters;
    // Sized once and not grown afterwards, because the jobs are given the addresses of its
    // elements.
    std::vector<RecordingListener> listeners(3);
    std::vector<engine::RenderManager::Job::Ptr> jobs;

    // All parameters are ready before the first job starts, which keeps the starts close together
    // while the proxy may still be in the making.
    for (size_t i = 0; i < listeners.size(); ++i)
        parameters.push_back(exportParameters(output("stretched" + juce::String((int) i))));

    for (size_t i = 0; i < listeners.size(); ++i)
    {
        jobs.push_back(startRender(parameters[i]));
        jobs.back()->addListener(&listeners[i]);
    }

    ASSERT_TRUE(runMessageLoopUntil(
        [&] { return std::all_of(listeners.begin(), listeners.end(), [](auto& l) { return l.finished > 0; }); },
        60000));

    for (size_t i = 0; i < listeners.size(); ++i)
    {
        jobs[i]->removeListener(&listeners[i]);
        SCOPED_TRACE(i);
        // The outcome is assembled by hand from the listener's result and the file read back,
        // since this test starts its jobs itself instead of calling render().
        expectStretchedTone({true, listeners[i].completedOk, 1, readAudioFile(parameters[i].destFile)});
    }

    expectOneCompleteProxy(*this, *clip);
}

TEST_F(RenderTest, AProxyThatCannotBeWrittenFailsTheRender)
{
    auto* clip = stretchToneFromEmptyCache(*this);
    // Once the proxy thread has made it, the proxy is removed and a file blocks the cache.
    auto& proxies = testEngine.get().getAudioFileManager().getProxyManager();
    auto proxy = clip->getPlaybackFile().getFile();
    // The folder may go only when the proxy is no longer pending; otherwise the proxy thread could
    // still be writing to it while it is deleted.
    ASSERT_TRUE(runMessageLoopUntil([&] { return !proxies.isPending(proxy); }, 60000));
    proxyFolder(*this).deleteRecursively();
    // A plain file now stands at the folder's path, so nothing can be created beneath it and the
    // proxy cannot be made again.
    ASSERT_TRUE(proxyFolder(*this).replaceWithText("not a folder"));

    auto parameters = exportParameters(output("stretched"));
    auto outcome = render(parameters);
    EXPECT_FALSE(outcome.completedOk);
    EXPECT_FALSE(parameters.destFile.exists());
    // Removes the blocking file, so that the path can be a folder again.
    proxyFolder(*this).deleteFile();
}

TEST_F(RenderTest, WithStretchingDisabledASpeedChangeIsVarispeed)
{
    auto* clip = placeClip(0, source("tone", sine(4.0)), 0.0, 1.5);
    clip->setTimeStretchMode(engine::TimeStretcher::disabled);
    clip->setSpeedRatio(2.0);
    ASSERT_FALSE(clip->usesTimeStretchedProxy());
    // Without a proxy the clip plays its source directly, and the speed change has to happen
    // during the render.
    EXPECT_EQ(clip->getPlaybackFile().getFile(), clip->getCurrentSourceFile());

    auto parameters = exportParameters(output("varispeed"));
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    const auto& samples = outcome.audio.samples;
    // The clip keeps its 1.5 seconds, 12000 frames at 8000 Hz, and uses 1.5 * 2.0 = 3 of the
    // tone's 4 seconds. The pitch doubles from 440 to 880 Hz.
    ASSERT_EQ(samples.getNumSamples(), 12000);
    EXPECT_NEAR(estimateFrequency(samples, 0, sourceRate), 880.0, 880.0 * 0.01);
}

/** A render long enough to be stopped half-way: one hour of a clip whose file is short. */
class LongRenderTest : public RenderTest
{
public:
    LongRenderTest() { placeClip(0, source("short", sine(1.0)), 0.0, 3600.0); }

    // Returns only when progress has risen above zero or 30 seconds have passed, so that the
    // caller interrupts a render under way and not one still waiting to start.
    engine::RenderManager::Job::Ptr startLongRender(RecordingListener& listener)
    {
        // One hour at 48000 Hz is 172.8 million frames, and the 8000 Hz source has to be resampled
        // as well, which leaves time to interrupt.
        parameters = exportParameters(output("long"), 48000);
        auto job = startRender(parameters);
        job->addListener(&listener);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(runMessageLoopUntil([&] { return job->getCurrentTaskProgress() > 0.0f; }, 30000));
        return job;
    }

    engine::Renderer::Parameters parameters;
};

TEST_F(LongRenderTest, CancelFailsTheRenderAndDeletesTheFile)
{
    RecordingListener listener;
    auto job = startLongRender(listener);
    job->signalJobShouldExit();

    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.finished > 0; }, 30000));
    // Gives a second jobFinished call time to arrive, so that the count of 1 below means exactly
    // once.
    runMessageLoopFor(100);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_FALSE(listener.completedOk);
    EXPECT_FALSE(parameters.destFile.exists());
    job->removeListener(&listener);
}

TEST_F(LongRenderTest, DestroyingTheEditFailsTheRender)
{
    RecordingListener listener;
    auto job = startLongRender(listener);
    // The edit goes away while the job is running and the test sends no exit signal; the listener
    // must still hear of the failure.
    edit.reset();

    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.finished > 0; }, 30000));
    EXPECT_FALSE(listener.completedOk);
    EXPECT_FALSE(parameters.destFile.exists());
    job->removeListener(&listener);
}

/** A render of a one-second tone. */
class ShortRenderTest : public RenderTest
{
public:
    ShortRenderTest()
    {
        placeClip(0, source("tone", sine(1.0)), 0.0, 1.0);
        // Only prepared, not started, so that a test can still change the parameters.
        parameters = exportParameters(output("short"));
    }

    engine::Renderer::Parameters parameters;
};

TEST_F(ShortRenderTest, AListenerAddedAfterTheEndStillHearsJobFinishedOnce)
{
    auto job = startRender(parameters);
    ASSERT_TRUE(runMessageLoopUntil([&] { return job->hasFinished(); }, 30000));
    // Lets calls still under way from the job's end pass before the listener is added.
    runMessageLoopFor(100);

    RecordingListener late;
    job->addListener(&late);
    // The second registration is deliberate: a listener added twice must still be called once.
    job->addListener(&late);
    ASSERT_TRUE(runMessageLoopUntil([&] { return late.finished > 0; }));
    runMessageLoopFor(100);

    EXPECT_EQ(late.finished, 1);
    EXPECT_EQ(late.started, 0);
    EXPECT_TRUE(late.completedOk);
    EXPECT_TRUE(parameters.destFile.existsAsFile());
    job->removeListener(&late);
}

TEST_F(ShortRenderTest, ARemovedListenerHearsNothing)
{
    RecordingListener removed, kept;
    auto job = startRender(parameters);
    job->addListener(&removed);
    job->addListener(&kept);
    job->removeListener(&removed);

    // The end heard by the kept listener shows that the job's calls have gone out; only then does
    // a count of zero for the removed one mean anything.
    ASSERT_TRUE(runMessageLoopUntil([&] { return kept.finished > 0; }, 30000));
    runMessageLoopFor(100);
    EXPECT_EQ(removed.started + removed.finished, 0);
    job->removeListener(&kept);
}

struct FailingRender
{
    const char* name;
    // Changes one thing in parameters that are otherwise good for a render, so the failure can be
    // put down to that change.
    std::function<void(engine::Renderer::Parameters&)> spoil;
};

class FailingRenderTest : public ShortRenderTest, public ::testing::WithParamInterface<FailingRender>
{
};

TEST_P(FailingRenderTest, EndsWithJobFinishedFalseAndNoFile)
{
    // An existing file at the destination shows that a failed render also removes what stood there
    // before. In the unwritableFolder case spoil points destFile elsewhere, and the last check
    // looks at that new path.
    parameters.destFile.replaceWithText("left by the caller");
    GetParam().spoil(parameters);

    auto outcome = render(parameters);
    EXPECT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.completedOk);
    EXPECT_FALSE(parameters.destFile.existsAsFile());
}

// The range from 1.0 to 1.0 has no length. On Linux /proc is a virtual file system in which no
// folder can be created, whatever the user's rights.
INSTANTIATE_TEST_SUITE_P(
    Render, FailingRenderTest,
    ::testing::Values(FailingRender{"emptyRange", [](auto& p) { p.time = {1.0, 1.0}; }},
                      FailingRender{"noTracks", [](auto& p) { p.tracksToDo.clear(); }},
                      FailingRender{"badBitDepth", [](auto& p) { p.bitDepthForRender = 12; }},
                      FailingRender{"unwritableFolder",
                                    [](auto& p) { p.destFile = juce::File("/proc/no-such-folder/out.wav"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ThumbnailOwner : public juce::Component
{
public:
    void paint(juce::Graphics&) override { ++paints; }
    int paints = 0;
};

TEST_F(RenderTest, SmartThumbnailLoadsAFileAndReportsItsLength)
{
    auto file = source("tone", sine(2.5));
    ThumbnailOwner owner;
    engine::SmartThumbnail thumbnail(testEngine.get(), {testEngine.get(), file}, owner, edit.get());

    // Asked before the message loop has run, so the length has to be known without waiting for the
    // thumbnail to load.
    EXPECT_NEAR(thumbnail.getTotalLength(), 2.5, 1.0e-3);
    EXPECT_EQ(thumbnail.getNumChannels(), 1);
    EXPECT_FALSE(thumbnail.isGeneratingProxy());
    EXPECT_TRUE(runMessageLoopUntil([&] { return thumbnail.isFullyLoaded(); }, 10000));
}

TEST_F(RenderTest, SmartThumbnailOfAPendingProxyAnswersItsPredictedLength)
{
    // Thirty seconds at 48000 Hz are 1,440,000 frames to stretch, which makes it likely that the
    // thumbnail is created before the proxy is finished.
    auto file = source("tone", sine(30.0, 48000.0));
    auto* clip = placeClip(0, file, 0.0, 60.0);
    clip->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
    clip->setSpeedRatio(0.5);

    ThumbnailOwner owner;
    engine::SmartThumbnail thumbnail(testEngine.get(), clip->getPlaybackFile(), owner, edit.get());
    // The prediction is 30.0 / 0.5 = 60 seconds; the same check after loading shows that the
    // finished proxy agrees with it to a millisecond.
    EXPECT_NEAR(thumbnail.getTotalLength(), 60.0, 1.0e-3);

    ASSERT_TRUE(runMessageLoopUntil([&] { return !thumbnail.isGeneratingProxy() && thumbnail.isFullyLoaded(); }, 60000));
    EXPECT_NEAR(thumbnail.getTotalLength(), 60.0, 1.0e-3);
    EXPECT_TRUE(clip->getPlaybackFile().getFile().existsAsFile());
}

} // namespace halden::test

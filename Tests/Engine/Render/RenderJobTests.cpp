#include "RenderTestFixture.h"

namespace halden::test
{

namespace
{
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
} // namespace

TEST_F(RenderTest, AStretchedClipKeepsItsPitchAndDoublesItsDuration)
{
    auto file = source("tone", sine(2.0));
    auto* clip = placeClip(0, file, 0.0, 4.0);
    clip->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
    clip->setSpeedRatio(0.5);
    ASSERT_TRUE(clip->usesTimeStretchedProxy());

    // The proxy answers at once with what it will be, whether or not it is made yet.
    auto proxy = clip->getPlaybackFile();
    EXPECT_NE(proxy.getFile(), file);
    EXPECT_TRUE(proxy.isValid());
    EXPECT_NEAR(proxy.getLength(), 4.0, 1.0e-3);

    auto parameters = exportParameters(output("stretched"));
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    const auto& samples = outcome.audio.samples;
    ASSERT_EQ(samples.getNumSamples(), 4 * 8000);
    juce::AudioBuffer<float> middle(1, 3 * 8000);
    middle.copyFrom(0, 0, samples, 0, 4000, middle.getNumSamples());
    EXPECT_NEAR(estimateFrequency(middle, 0, sourceRate), 440.0, 440.0 * 0.02);
    EXPECT_GT(rms(samples, 28000, 3000), 0.2f);  // material lasts to the end of the doubled length

    EXPECT_TRUE(proxy.getFile().existsAsFile());
    EXPECT_EQ(runSoxi(proxy.getFile()).numSamples, 4 * 8000);
}

TEST_F(RenderTest, WithStretchingDisabledASpeedChangeIsVarispeed)
{
    auto* clip = placeClip(0, source("tone", sine(4.0)), 0.0, 1.5);
    clip->setTimeStretchMode(engine::TimeStretcher::disabled);
    clip->setSpeedRatio(2.0);
    ASSERT_FALSE(clip->usesTimeStretchedProxy());
    EXPECT_EQ(clip->getPlaybackFile().getFile(), clip->getCurrentSourceFile());

    auto parameters = exportParameters(output("varispeed"));
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    const auto& samples = outcome.audio.samples;
    ASSERT_EQ(samples.getNumSamples(), 12000);
    EXPECT_NEAR(estimateFrequency(samples, 0, sourceRate), 880.0, 880.0 * 0.01);
}

/** A render long enough to be stopped half-way: one hour of a clip whose file is short. */
class LongRenderTest : public RenderTest
{
public:
    LongRenderTest() { placeClip(0, source("short", sine(1.0)), 0.0, 3600.0); }

    engine::RenderManager::Job::Ptr startLongRender(RecordingListener& listener)
    {
        parameters = exportParameters(output("long"), 48000);
        auto job = engine::EditRenderJob::getOrCreateRenderJob(testEngine.get(), parameters, false, false, false);
        job->addListener(&listener);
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
    edit.reset();

    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.finished > 0; }, 30000));
    EXPECT_FALSE(listener.completedOk);
    EXPECT_FALSE(parameters.destFile.exists());
    job->removeListener(&listener);
}

TEST_F(RenderTest, AListenerAddedAfterTheEndStillHearsJobFinishedOnce)
{
    placeClip(0, source("tone", sine(1.0)), 0.0, 1.0);
    auto parameters = exportParameters(output("late"));
    auto job = engine::EditRenderJob::getOrCreateRenderJob(testEngine.get(), parameters, false, false, false);
    ASSERT_TRUE(runMessageLoopUntil([&] { return job->hasFinished(); }, 30000));
    runMessageLoopFor(100);

    RecordingListener late;
    job->addListener(&late);
    job->addListener(&late);
    ASSERT_TRUE(runMessageLoopUntil([&] { return late.finished > 0; }));
    runMessageLoopFor(100);

    EXPECT_EQ(late.finished, 1);
    EXPECT_EQ(late.started, 0);
    EXPECT_TRUE(late.completedOk);
    EXPECT_TRUE(parameters.destFile.existsAsFile());
    job->removeListener(&late);
}

TEST_F(RenderTest, ARemovedListenerHearsNothing)
{
    placeClip(0, source("tone", sine(1.0)), 0.0, 1.0);
    auto parameters = exportParameters(output("removed"));
    RecordingListener removed, kept;
    auto job = engine::EditRenderJob::getOrCreateRenderJob(testEngine.get(), parameters, false, false, false);
    job->addListener(&removed);
    job->addListener(&kept);
    job->removeListener(&removed);

    ASSERT_TRUE(runMessageLoopUntil([&] { return kept.finished > 0; }, 30000));
    runMessageLoopFor(100);
    EXPECT_EQ(removed.started + removed.finished, 0);
    job->removeListener(&kept);
}

struct FailingRender
{
    const char* name;
    std::function<void(engine::Renderer::Parameters&)> spoil;
};

class FailingRenderTest : public RenderTest, public ::testing::WithParamInterface<FailingRender>
{
};

TEST_P(FailingRenderTest, EndsWithJobFinishedFalseAndNoFile)
{
    placeClip(0, source("tone", sine(1.0)), 0.0, 1.0);
    auto parameters = exportParameters(output("failing"));
    parameters.destFile.replaceWithText("left by the caller");
    GetParam().spoil(parameters);

    auto outcome = render(parameters);
    EXPECT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.completedOk);
    EXPECT_FALSE(parameters.destFile.existsAsFile());
}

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

    EXPECT_NEAR(thumbnail.getTotalLength(), 2.5, 1.0e-3);
    EXPECT_EQ(thumbnail.getNumChannels(), 1);
    EXPECT_FALSE(thumbnail.isGeneratingProxy());
    EXPECT_TRUE(runMessageLoopUntil([&] { return thumbnail.isFullyLoaded(); }, 10000));
}

TEST_F(RenderTest, SmartThumbnailOfAPendingProxyAnswersItsPredictedLength)
{
    auto file = source("tone", sine(30.0, 48000.0));
    auto* clip = placeClip(0, file, 0.0, 60.0);
    clip->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
    clip->setSpeedRatio(0.5);

    ThumbnailOwner owner;
    engine::SmartThumbnail thumbnail(testEngine.get(), clip->getPlaybackFile(), owner, edit.get());
    EXPECT_NEAR(thumbnail.getTotalLength(), 60.0, 1.0e-3);

    ASSERT_TRUE(runMessageLoopUntil([&] { return !thumbnail.isGeneratingProxy() && thumbnail.isFullyLoaded(); }, 60000));
    EXPECT_NEAR(thumbnail.getTotalLength(), 60.0, 1.0e-3);
    EXPECT_TRUE(clip->getPlaybackFile().getFile().existsAsFile());
}

} // namespace halden::test

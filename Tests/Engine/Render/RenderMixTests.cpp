/*
 * Renders small edits to files and compares them sample by sample with values calculated from the
 * edit's model, with the source itself or with a formula. RenderMixTest builds one mix that the
 * export, solo, variant and snapshot tests share. The expected values are read from the live edit,
 * so a test that changes the model must calculate them at the right moment. The last part bypasses
 * files and jobs: it drives two graphs made from the same edit, one block by block and one in
 * larger stretches, and requires identical bits.
 */
#include "RenderTestFixture.h"

#include "Engine/graph/EditGraph.h"
#include "Engine/render/Renderer.h"

namespace halden::test
{

namespace
{
// Noise does not repeat, so a clip placed a single frame off gives a large error, where a sine
// shifted by a whole period would go unnoticed. Different seeds keep the sources apart.
WavSpec noise(int channels, double seconds, juce::int64 seed)
{
    WavSpec spec;
    spec.signal = WavSpec::Signal::noise;
    spec.numChannels = channels;
    spec.lengthSeconds = seconds;
    spec.seed = seed;
    spec.amplitude = 0.3f;
    return spec;
}
} // namespace

/** Three tracks with offsets, gains and fades, a muted track and master settings. */
class RenderMixTest : public RenderTest
{
public:
    RenderMixTest()
    {
        auto stereo = source("stereo", noise(2, 4.0, 1));
        auto mono = source("mono", noise(1, 3.0, 2));

        // Plays source seconds 0.25 to 2.25 at 0.5 to 2.5 in the edit, so a mix-up of offset and
        // start shows in the comparison.
        auto* first = placeClip(0, stereo, 0.5, 2.0, 0.25);
        first->setGainDB(-6.0f);
        first->setFadeIn(0.3);
        first->setFadeOut(0.2);
        // Ends at 3.0 + 0.5 = 3.5 seconds, later than the other clips, and so decides the length
        // of a full export: 28000 frames at 8000 Hz.
        placeClip(0, mono, 3.0, 0.5, 1.0);

        placeClip(1, mono, 1.0, 1.5);
        audioTrack(1).getVolumePlugin()->setVolumeDb(-4.5f);

        // Sounds from 0.0, half a second before the first audible clip, so a mute that fails is
        // heard in otherwise silent frames.
        placeClip(2, source("muted", noise(1, 2.0, 3)), 0.0, 2.0);
        audioTrack(2).setMute(true);

        edit->getMasterVolumePlugin()->setVolumeDb(-3.0f);
        // The edit's own fades are written straight into its tree; the null means that no undo
        // manager records them.
        edit->state.setProperty(engine::IDs::fadeIn, 0.1, nullptr);
        edit->state.setProperty(engine::IDs::fadeOut, 0.4, nullptr);
    }

    juce::Array<engine::AudioTrack*> allTracks() const { return engine::getAudioTracks(*edit); }
};

TEST_F(RenderMixTest, GeneralExportMatchesTheMixFrameByFrame)
{
    auto file = output("mix");
    auto parameters = exportParameters(file);
    auto outcome = render(parameters);

    ASSERT_TRUE(outcome.completedOk);
    EXPECT_EQ(outcome.finishedCalls, 1);
    EXPECT_EQ(outcome.audio.samples.getNumSamples(), 3.5 * sourceRate);
    // One step of 24-bit audio is 2^-23, about 1.2e-7, so the limit leaves some 17 steps for
    // rounding in the mix.
    EXPECT_LT(largestError(outcome, 0.0, allTracks(), true, true, false), 2.0e-6f);

    auto info = runSoxi(file);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitsPerSample, 24);
    EXPECT_EQ(info.numSamples, 28000);
}

TEST_F(RenderMixTest, SoloLeavesOnlyTheSoloedTrack)
{
    audioTrack(1).setSolo(true);
    auto parameters = exportParameters(output("solo"));
    auto outcome = render(parameters);

    ASSERT_TRUE(outcome.completedOk);
    EXPECT_LT(largestError(outcome, 0.0, allTracks(), true, true, false), 2.0e-6f);
    // The soloed track's clip starts at 1.0, so the first 8000 frames must be exactly zero,
    // although the first track has a clip from 0.5.
    EXPECT_EQ(outcome.audio.samples.getMagnitude(0, 0, (int) sourceRate), 0.0f);
}

struct RenderVariant
{
    const char* name;
    bool trackRender;  // tracks 0 and 2 (muted) through the track render options
    bool mono;
    int bitDepth;
    double rangeStart, rangeEnd;  // a range of 0...0 keeps the options' range
};

class RenderVariantTest : public RenderMixTest, public ::testing::WithParamInterface<RenderVariant>
{
};

TEST_P(RenderVariantTest, WritesTheExpectedFramesAndFormat)
{
    const auto& variant = GetParam();
    auto file = output(variant.name);
    juce::Array<engine::AudioTrack*> tracks = allTracks();
    engine::Renderer::Parameters parameters;

    if (variant.trackRender)
    {
        tracks = {&audioTrack(0), &audioTrack(2)};
        // The indices refer to the shortened list just above: tracks[1] is audioTrack(2), the
        // muted one.
        auto options = engine::RenderOptions::forTrackRender({tracks[0], tracks[1]}, engine::RenderOptions::none);
        options->setFilename(file.getFullPathName(), false);
        options->setSampleRate(8000);
        options->setBitDepth(variant.bitDepth);
        options->setStereo(!variant.mono);
        parameters = options->getRenderParameters(*edit);
    }
    else
    {
        parameters = exportParameters(file, 8000, variant.bitDepth);
        parameters.mustRenderInMono = variant.mono;
    }

    // Comes after both branches because each of them replaces the parameters or fills them anew,
    // and a range set earlier would be lost.
    if (variant.rangeEnd > 0.0)
        parameters.time = {variant.rangeStart, variant.rangeEnd};

    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    // Taken from the range finally in force: 1.25 to 2.75 gives 1.5 * 8000 = 12000 frames.
    auto expectedFrames = std::llround(parameters.time.getLength() * sourceRate);
    // One step of 16-bit audio is 1/32768, about 3.1e-5, so the wider limit lies just above a
    // single step.
    auto tolerance = variant.bitDepth == 16 ? 4.0e-5f : 2.0e-6f;
    // The range's start is passed along so that frame 0 of the file is compared with the right
    // moment of the edit, 1.25 seconds in the timeRange case.
    EXPECT_LT(largestError(outcome, parameters.time.getStart(), tracks, !variant.trackRender, !variant.trackRender,
                           variant.mono),
              tolerance);

    auto info = runSoxi(file);
    EXPECT_EQ(info.channels, variant.mono ? 1 : 2);
    EXPECT_EQ(info.bitsPerSample, variant.bitDepth);
    EXPECT_EQ(info.numSamples, expectedFrames);
    EXPECT_EQ(info.sampleRate, 8000);
}

INSTANTIATE_TEST_SUITE_P(Render, RenderVariantTest,
                         ::testing::Values(RenderVariant{"trackSubsetInMono", true, true, 16, 0.0, 0.0},
                                           RenderVariant{"trackSubsetInStereo", true, false, 24, 0.0, 0.0},
                                           RenderVariant{"timeRange", false, false, 32, 1.25, 2.75},
                                           RenderVariant{"monoFoldDown", false, true, 24, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderMixTest, LaterModelChangesDoNotReachAStartedRender)
{
    auto parameters = exportParameters(output("snapshot"));
    RecordingListener listener;
    // The job must exist before the model changes below, as what it renders is fixed when it is
    // made.
    auto job = startRender(parameters);

    // Expected from the model as it was when the job was made.
    std::vector<float> expected;
    auto frames = (int) std::llround(parameters.time.getLength() * sourceRate);

    // Has to run before the two changes that follow, because expectedSample reads the edit as it
    // is at the time of the call.
    for (int i = 0; i < frames; ++i)
        expected.push_back(expectedSample(0, i, 0.0, allTracks(), true, true));

    // Either change would push the result far beyond the limit if it reached the render: one
    // almost silences a track, the other takes away a clip.
    audioTrack(0).getVolumePlugin()->setVolumeDb(-100.0f);
    audioTrack(1).getClips()[0]->removeFromParentTrack();

    job->addListener(&listener);
    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.finished > 0; }, 60000));
    job->removeListener(&listener);
    ASSERT_TRUE(listener.completedOk);

    auto audio = readAudioFile(parameters.destFile);
    // Fatal, because the loop below reads as many frames from the file as were calculated.
    ASSERT_EQ(audio.samples.getNumSamples(), frames);
    float largest = 0.0f;

    for (int i = 0; i < frames; ++i)
        largest = std::max(largest, std::abs(audio.samples.getSample(0, i) - expected[(size_t) i]));

    EXPECT_LT(largest, 2.0e-6f);
}

TEST_F(RenderTest, AnUntouchedMonoClipRendersBitTrue)
{
    auto mono = source("mono", noise(1, 1.0, 7));
    placeClip(0, mono, 0.0, 1.0);

    auto parameters = exportParameters(output("bittrue"));
    // Keeps the output at one channel like the source, so the two files can be compared directly.
    parameters.mustRenderInMono = true;
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    auto original = readAudioFile(mono);
    ASSERT_EQ(outcome.audio.samples.getNumSamples(), original.samples.getNumSamples());

    // Compares without a tolerance: the clip has no gain, fade or offset set and the rates agree,
    // so nothing on the way may alter a sample. ASSERT stops at the first differing frame instead
    // of reporting thousands.
    for (int i = 0; i < original.samples.getNumSamples(); ++i)
        ASSERT_EQ(outcome.audio.samples.getSample(0, i), original.samples.getSample(0, i)) << "frame " << i;
}

TEST_F(RenderTest, AMissingSourceRendersSilence)
{
    auto gone = source("gone", noise(1, 1.0, 4));
    placeClip(0, gone, 0.0, 1.0);
    // Deleted only after the clip is placed, so the clip is made from an existing file and the
    // render is what meets the gap.
    ASSERT_TRUE(gone.deleteFile());

    auto parameters = exportParameters(output("silence"));
    auto outcome = render(parameters);

    // A missing source is not a failure: the render completes, and its 8000 frames come from the
    // clip's length of one second.
    ASSERT_TRUE(outcome.completedOk);
    EXPECT_EQ(outcome.audio.samples.getNumSamples(), 8000);
    EXPECT_EQ(outcome.audio.samples.getMagnitude(0, outcome.audio.samples.getNumSamples()), 0.0f);
}

TEST_F(RenderTest, AnotherSampleRateResamplesTheSine)
{
    WavSpec sine;
    sine.numChannels = 2;
    sine.lengthSeconds = 2.0;
    sine.frequencyHz = 440.0f;
    placeClip(0, source("sine", sine), 0.5, 1.0, 0.25);

    auto file = output("rate");
    auto parameters = exportParameters(file, 22050);
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);

    const auto& samples = outcome.audio.samples;
    ASSERT_EQ(samples.getNumSamples(), std::llround(1.5 * 22050));
    float largest = 0.0f;

    // Away from the clip's hard edges the output is the band-limited sine itself.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = (int) (0.55 * 22050); i < (int) (1.45 * 22050); ++i)
        {
            // Turns an output frame into source time: frame 22050 is second 1.0 of the edit, 0.5
            // into the clip, and with the offset 0.75 in the source.
            auto sourceTime = i / 22050.0 - 0.5 + 0.25;
            // The second channel runs a quarter period ahead of the first, so swapped or merged
            // channels would not pass.
            auto expected = 0.5 * std::sin(juce::MathConstants<double>::twoPi * 440.0 * sourceTime
                                           + channel * juce::MathConstants<double>::halfPi);
            largest = std::max(largest, std::abs(samples.getSample(channel, i) - (float) expected));
        }

    EXPECT_LT(largest, 2.0e-3f);
    // Stops 10 ms before the clip's start at 0.5, since a resampler's filter may spread a hard
    // edge over neighbouring frames; before that the output must be exactly zero.
    EXPECT_EQ(samples.getMagnitude(0, 0, (int) (0.49 * 22050)), 0.0f);

    auto info = runSoxi(file);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.numSamples, std::llround(1.5 * 22050));
}

} // namespace halden::test

namespace halden::test
{

namespace
{
/** Frames [0, numFrames) of a render of the edit, block by block as a live graph plays them. */
juce::AudioBuffer<float> renderOneBlockAtATime(engine::Edit& edit, double rate, juce::int64 numFrames)
{
    engine::EditSnapshot::Options options;
    // Options and preparation are the same in both helpers, so the two graphs differ only in the
    // way they are driven.
    options.usePrivatePluginCopies = true;
    engine::EditGraph graph(engine::EditSnapshot::create(edit, options), engine::EditGraph::directReaders(edit.engine));
    graph.prepare(rate, engine::Renderer::blockSize, 0.0);
    juce::AudioBuffer<float> audio(2, (int) numFrames);
    for (juce::int64 done = 0; done < numFrames; done += engine::Renderer::blockSize)
    {
        // The last block is cut to the frames that are left, which keeps process within the buffer
        // when numFrames is no multiple of the block size.
        const auto count = (int) juce::jmin((juce::int64) engine::Renderer::blockSize, numFrames - done);
        // The time is worked out anew from the frame count for each block, so rounding errors do
        // not add up over the render.
        graph.process(audio, (int) done, count, (double) done / rate, true);
    }
    return audio;
}

/** The same frames, each stretch rendered track by track side by side on the workers. */
juce::AudioBuffer<float> renderTracksSideBySide(engine::Edit& edit, double rate, juce::int64 numFrames,
                                                engine::ParallelChains* workers)
{
    engine::EditSnapshot::Options options;
    options.usePrivatePluginCopies = true;
    engine::EditGraph graph(engine::EditSnapshot::create(edit, options), engine::EditGraph::directReaders(edit.engine));
    graph.prepare(rate, engine::Renderer::blockSize, 0.0);
    // The batch size is asked for only after prepare, and the same value then serves as buffer
    // length and as loop step.
    juce::AudioBuffer<float> audio(2, (int) numFrames), stretch(2, graph.maximumRenderBatch());
    for (juce::int64 done = 0; done < numFrames; done += graph.maximumRenderBatch())
    {
        const auto count = (int) juce::jmin((juce::int64) graph.maximumRenderBatch(), numFrames - done);
        // The stretch is filled from its own frame 0 each time and used again, so it has to be
        // copied to its place before the next round.
        graph.renderBlocks(stretch, count, 0.0, done, workers);
        for (int channel = 0; channel < 2; ++channel)
            audio.copyFrom(channel, (int) done, stretch, channel, 0, count);
    }
    return audio;
}
} // namespace

// Renders take each track's stretch on a thread of its own; what they write must not change by a bit.
TEST_F(RenderMixTest, TracksRenderedSideBySideGiveTheFramesOfOneBlockAtATime)
{
    engine::ParallelChains workers(3);
    // 8000 Hz is the sources' own rate; 12000 and 44100 Hz also bring in resampling, by 1.5 and by
    // 5.5125, where state carried across block borders matters.
    for (auto rate : {8000.0, 12000.0, 44100.0})
        for (auto* usedWorkers : {&workers, (engine::ParallelChains*) nullptr})
        {
            SCOPED_TRACE(juce::String(rate) + (usedWorkers != nullptr ? " Hz on workers" : " Hz on one thread"));
            // Runs 0.2 seconds past the end of the mix at 3.5, so the silence after the last clip
            // is compared too; at 8000 Hz that makes 29600 frames.
            const auto numFrames = (juce::int64) std::llround(3.7 * rate);
            const auto expected = renderOneBlockAtATime(*edit, rate, numFrames);
            const auto actual = renderTracksSideBySide(*edit, rate, numFrames, usedWorkers);
            auto differing = 0;
            // Compares bit patterns, so even 0.0 and -0.0 count as different. The sum counts
            // differing channels, not samples, and is at most 2.
            for (int channel = 0; channel < 2; ++channel)
                differing += std::memcmp(expected.getReadPointer(channel), actual.getReadPointer(channel),
                                         sizeof(float) * (size_t) numFrames) != 0;
            EXPECT_EQ(differing, 0);
            // Guards against a hollow success: two silent buffers would also be identical.
            EXPECT_GT(expected.getMagnitude(0, (int) numFrames), 0.05f);
        }
}

} // namespace halden::test

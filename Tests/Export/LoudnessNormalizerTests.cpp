/*
 * Checks that loud audio is brought down to a target loudness and that other audio is left alone.
 * Some tests go through `normalizeLoudnessLevel`, which measures and adjusts a buffer in place;
 * others drive `LoudnessNormalizer` directly, where `measure` has to succeed before `adjust`.
 * Results are compared with a separate measurement of a written file, with a plain gain computed
 * here, or with a single pass of the EBU R128 library. The signals are generated, and the tests
 * that compare with the input keep a copy, because the normalizer takes over or changes the buffer
 * it is given.
 */
#include "Export/LoudnessNormalizer.h"

#include "Support/CaseNames.h"
#include "Support/ExportProbe.h"
#include "Support/ExportSignals.h"
#include "Support/SpeechLikeNoise.h"

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>

using namespace Orvantis;
using halden::test::caseName;
using halden::test::ExportTestFolder;

namespace
{
constexpr double sampleRate = 48000.0;
// The same signal on two speakers has twice the power of one, and 10 * log10(2) is 3.01.
constexpr double monoCompensation = 3.01;

const auto neverCancel = [] { return false; };

SyncStatus normalize(juce::AudioBuffer<float>& audio, double target,
                     const LoudnessNormalizer::CancelFunction& shouldCancel = neverCancel)
{
    return normalizeLoudnessLevel(audio, sampleRate, target, shouldCancel, {}, {});
}

// Compares bits, not values, so even a gain that changes only the last digit of a sample is
// noticed. The sizes are checked first because `memcmp` reads the same number of samples from both
// buffers.
bool sameAudio(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp(a.getReadPointer(channel), b.getReadPointer(channel),
                        sizeof(float) * (size_t) a.getNumSamples()))
            return false;
    return true;
}

double measureWithFfmpeg(const juce::AudioBuffer<float>& audio, const juce::File& file)
{
    EXPECT_TRUE(halden::test::writeWavFile(file, audio, sampleRate, 32));
    return halden::test::measureIntegratedLoudness(file);
}
} // namespace

struct LoudCase
{
    const char* signal;
    int numChannels;
    double target;
};

class LoudnessNormalizerTargets : public testing::TestWithParam<LoudCase>
{
};

TEST_P(LoudnessNormalizerTargets, LoudAudioEndsAtTheTargetMeasuredIndependently)
{
    const auto& c = GetParam();
    // Any signal name other than "noise" gives the sine.
    auto audio = juce::String(c.signal) == "noise"
                     ? halden::test::makeNoise(c.numChannels, sampleRate, 8.0, 0.9f)
                     : halden::test::makeSine(c.numChannels, sampleRate, 8.0, 1000.0, 0.9f);
    ExportTestFolder folder;
    // The input has to start above the target, since quieter audio is left unchanged and the check
    // at the end would then fail for the wrong reason.
    ASSERT_GT(measureWithFfmpeg(audio, folder.getChildFile("before.wav")), c.target);

    double lastMeasureProgress = -1.0;
    const auto status = normalizeLoudnessLevel(audio, sampleRate, c.target, neverCancel,
                                               [&](double progress) { lastMeasureProgress = progress; }, {});
    ASSERT_EQ(status.getStatus(), exportDone) << status.getErrorMessage();
    EXPECT_LE(lastMeasureProgress, 1.0);

    // A mono mix counts as played on two speakers, so it ends 3.01 LU below the target as one channel.
    const auto expected = c.numChannels == 1 ? c.target - monoCompensation : c.target;
    // For the mono case at -15 the file should measure -18.01, give or take 0.5.
    EXPECT_NEAR(measureWithFfmpeg(audio, folder.getChildFile("after.wav")), expected, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Targets, LoudnessNormalizerTargets,
                         testing::Values(LoudCase{"noise", 2, -25.0}, LoudCase{"noise", 2, -20.0},
                                         LoudCase{"noise", 2, -15.0}, LoudCase{"noise", 2, -12.0},
                                         LoudCase{"sine", 2, -18.0}, LoudCase{"noise", 1, -15.0},
                                         LoudCase{"sine", 1, -24.0}),
                         [](const auto& info)
                         {
                             // The minus sign is spelled out because test names allow no
                             // punctuation. Targets are rounded, so two cases with the same signal
                             // and channels need targets that differ as whole numbers.
                             const auto& loud = info.param;
                             return caseName(juce::String(loud.signal) +
                                             (loud.numChannels == 1 ? " mono " : " stereo ") + "to minus " +
                                             juce::String(juce::roundToInt(-loud.target)));
                         });

TEST(LoudnessNormalizer, StereoGainIsThePlainDifferenceOnBothChannels)
{
    const auto original = halden::test::makeNoise(2, sampleRate, 5.0, 0.8f);
    auto measuring = original;
    LoudnessNormalizer normalizer(std::move(measuring), sampleRate);
    ASSERT_EQ(normalizer.measure(neverCancel).status, LoudnessNormalizer::Result::succeeded);
    const auto measured = normalizer.getMeasuredLoudness();
    ASSERT_TRUE(measured.has_value());
    // A stereo programme has one loudness for both channels together; dual mono has one for each.
    ASSERT_EQ(measured->size(), 1u);

    // A target 5 LU under the measured loudness asks for -5 dB, a factor of about 0.562, so a
    // sample of 0.4 becomes about 0.225. Deriving the target from the measurement keeps the test
    // independent of the noise's own level.
    const auto target = (*measured)[0] - 5.0;
    juce::AudioBuffer<float> adjusted;
    ASSERT_EQ(normalizer.adjust({target, false, true}, adjusted, neverCancel).status,
              LoudnessNormalizer::Result::succeeded);
    const auto factor = std::pow(10.0, -5.0 / 20.0);
    for (int channel = 0; channel < 2; ++channel)
        for (int frame : {0, 1000, 200000})
            EXPECT_NEAR(adjusted.getSample(channel, frame), original.getSample(channel, frame) * factor, 1e-6);
}

TEST(LoudnessNormalizer, TheGainGoesOnInPlaceSoTheMixIsHeldOnce)
{
    // The audio comes back in the very memory it went in with: no working copy was made.
    auto audio = halden::test::makeNoise(2, sampleRate, 5.0, 0.8f);
    const auto original = audio;
    // Taken before the call, so a result moved in from another buffer would show as a different
    // address.
    const float* const memory[] = {audio.getReadPointer(0), audio.getReadPointer(1)};
    ASSERT_EQ(normalize(audio, -25.0).getStatus(), exportDone);

    ASSERT_EQ(audio.getNumSamples(), original.getNumSamples());
    // The lower peak proves that a gain was applied; otherwise the unchanged addresses could just
    // mean that nothing happened.
    EXPECT_LT(audio.getMagnitude(0, audio.getNumSamples()), original.getMagnitude(0, original.getNumSamples()));
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(audio.getReadPointer(channel), memory[channel]) << channel;
}

TEST(LoudnessNormalizer, AudioAtOrBelowTheTargetOrUnmeasurableStaysUnchanged)
{
    struct Case
    {
        const char* name;
        juce::AudioBuffer<float> audio;
        double target;
    };
    // Audio that cannot be measured ends as done, not as an error, so the caller carries on with
    // the mix as it was. A loudness block lasts 0.4 seconds, so 0.1 seconds of noise never fills
    // one.
    Case cases[] = {
        {"quieter than the target", halden::test::makeNoise(2, sampleRate, 5.0, 0.02f), -15.0},
        {"silence", juce::AudioBuffer<float>(2, 48000), -25.0},
        {"empty", juce::AudioBuffer<float>(2, 0), -15.0},
        {"shorter than one gating block", halden::test::makeNoise(2, sampleRate, 0.1, 0.9f), -25.0},
        {"three channels", halden::test::makeNoise(3, sampleRate, 2.0, 0.9f), -25.0},
        {"mono quieter than the target", halden::test::makeNoise(1, sampleRate, 5.0, 0.02f), -15.0},
    };
    // A new `AudioBuffer` holds undefined samples, so the silence has to be written. The index
    // must follow that case if the list is reordered.
    cases[1].audio.clear();
    for (auto& c : cases)
    {
        const auto original = c.audio;
        const auto status = normalize(c.audio, c.target);
        EXPECT_EQ(status.getStatus(), exportDone) << c.name << ": " << status.getErrorMessage();
        EXPECT_TRUE(sameAudio(c.audio, original)) << c.name;
    }
}

TEST(LoudnessNormalizer, AudioExactlyAtTheTargetStaysUnchanged)
{
    const auto original = halden::test::makeNoise(2, sampleRate, 4.0, 0.5f);
    auto copy = original;
    LoudnessNormalizer normalizer(std::move(copy), sampleRate);
    ASSERT_EQ(normalizer.measure(neverCancel).status, LoudnessNormalizer::Result::succeeded);

    auto audio = original;
    // Both measurements run on identical samples, so they should give the same number. The gain is
    // for audio above the target, and equality has to count as not above.
    EXPECT_EQ(normalize(audio, (*normalizer.getMeasuredLoudness())[0]).getStatus(), exportDone);
    EXPECT_TRUE(sameAudio(audio, original));
}

TEST(LoudnessNormalizer, CancellingLeavesNoAudioAndNoGain)
{
    auto audio = halden::test::makeNoise(2, sampleRate, 3.0, 0.9f);
    const auto status = normalize(audio, -20.0, [] { return true; });
    EXPECT_EQ(status.getStatus(), exportCancelled);
    // After a cancel the buffer is empty, so the caller must look at the status before using the
    // audio.
    EXPECT_EQ(audio.getNumSamples(), 0);

    // Cancelled during the adjustment: the destination is left as it was.
    LoudnessNormalizer normalizer(halden::test::makeNoise(2, sampleRate, 3.0, 0.9f), sampleRate);
    ASSERT_EQ(normalizer.measure(neverCancel).status, LoudnessNormalizer::Result::succeeded);
    // One channel of 10 samples is a shape no result could have: three seconds of stereo would
    // give 144000. Measuring had to succeed first, or `adjust` would report a failure instead of
    // the cancel.
    juce::AudioBuffer<float> destination(1, 10);
    EXPECT_EQ(normalizer.adjust({-20.0, false, true}, destination, [] { return true; }).status,
              LoudnessNormalizer::Result::cancelled);
    EXPECT_EQ(destination.getNumSamples(), 10);
}

TEST(LoudnessNormalizer, AdjustingBeforeMeasuringIsRefused)
{
    LoudnessNormalizer normalizer(halden::test::makeNoise(2, sampleRate, 1.0, 0.5f), sampleRate);
    juce::AudioBuffer<float> destination;
    const auto result = normalizer.adjust({-20.0, false, true}, destination, neverCancel);
    EXPECT_EQ(result.status, LoudnessNormalizer::Result::failed);
    EXPECT_EQ(result.errorType, LoudnessNormalizer::Result::notYetMeasured);
    EXPECT_EQ(result.getErrorMessage(), "Need to be measure");
}

TEST(LoudnessNormalizer, DualMonoBringsEachChannelToTheTarget)
{
    auto audio = halden::test::makeNoise(2, sampleRate, 6.0, 0.9f);
    // Halving the second channel lowers it by about 6 dB. One gain for both would keep the
    // channels' difference in level, so each needs its own to reach the target.
    audio.applyGain(1, 0, audio.getNumSamples(), 0.5f);
    LoudnessNormalizer normalizer(std::move(audio), sampleRate, LoudnessNormalizer::dualMono);
    ASSERT_EQ(normalizer.measure(neverCancel).status, LoudnessNormalizer::Result::succeeded);
    ASSERT_EQ(normalizer.getMeasuredLoudness()->size(), 2u);
    juce::AudioBuffer<float> adjusted;
    ASSERT_EQ(normalizer.adjust({-18.0, false, true}, adjusted, neverCancel).status,
              LoudnessNormalizer::Result::succeeded);

    ExportTestFolder folder;
    for (int channel = 0; channel < 2; ++channel)
    {
        // Each channel is measured in a file of its own, as a stereo file would give one figure
        // for the pair. The expected value is -18 - 3.01 = -21.01.
        juce::AudioBuffer<float> single(1, adjusted.getNumSamples());
        single.copyFrom(0, 0, adjusted, channel, 0, adjusted.getNumSamples());
        EXPECT_NEAR(measureWithFfmpeg(single, folder.getChildFile("channel.wav")), -18.0 - monoCompensation, 0.5)
            << channel;
    }
}

TEST(LoudnessNormalizerResult, MessagesByErrorTypeAndLibraryCode)
{
    using Result = LoudnessNormalizer::Result;
    struct Case
    {
        Result result;
        const char* message;
    };
    // `failure` takes this class's own error types, while `CreateResultWithEBUR128ErrorCode`
    // translates the library's codes. Code 1 maps to the shared out of memory type; the others
    // keep the library's name, or the bare number when there is none, as for 7.
    const Case cases[] = {
        {Result::success(), ""},
        {Result::cancellation(), ""},
        {Result::failure(Result::outOfMemory), "Out of memory"},
        {Result::failure(Result::currentlyInUse), "Currently in use"},
        {Result::failure(Result::notYetMeasured), "Need to be measure"},
        {Result::failure(Result::unknownError), "Unknown error"},
        {Result::failure(9), "Unknown error code"},
        {CreateResultWithEBUR128ErrorCode(0), ""},
        {CreateResultWithEBUR128ErrorCode(1), "Out of memory"},
        {CreateResultWithEBUR128ErrorCode(2), "Unknown error (EBUR128_ERROR_INVALID_MODE)"},
        {CreateResultWithEBUR128ErrorCode(3), "Unknown error (EBUR128_ERROR_INVALID_CHANNEL_INDEX)"},
        {CreateResultWithEBUR128ErrorCode(4), "Unknown error (EBUR128_ERROR_NO_CHANGE)"},
        {CreateResultWithEBUR128ErrorCode(7), "Unknown error (EBUR128_ERROR 7)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.getErrorMessage(), c.message);

    EXPECT_EQ(CreateResultWithEBUR128ErrorCode(0).status, Result::succeeded);
    // Success still carries `unknownError` as its type, so read `status` first and the type only
    // after a failure.
    EXPECT_EQ(CreateResultWithEBUR128ErrorCode(0).errorType, Result::unknownError);
    EXPECT_EQ(CreateResultWithEBUR128ErrorCode(1).errorType, Result::outOfMemory);
}

namespace
{
/** The integrated loudness of the channels in one pass of one meter, as the library documents it. */
double measureInOnePass(const juce::AudioBuffer<float>& audio, std::initializer_list<int> channels)
{
    // One state sees the whole programme, which gives the reference: the relative gate depends on
    // the loudness of all blocks, so averaging the results of separate stretches would not give
    // the same figure.
    auto* state = ebur128_init((unsigned int) channels.size(), (unsigned long) sampleRate, EBUR128_MODE_I);
    std::vector<float> frame(channels.size());
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        size_t index = 0;
        for (auto channel : channels)
            frame[index++] = audio.getSample(channel, i);
        // The 1 counts frames, not samples, so `frame` must hold one value for each channel, in
        // the order of the list.
        ebur128_add_frames_float(state, frame.data(), 1);
    }
    double loudness = 0.0;
    ebur128_loudness_global(state, &loudness);
    // Takes the address because it frees the state and clears the pointer; the loudness has to be
    // read before.
    ebur128_destroy(&state);
    return loudness;
}

/** Talk with pauses, so that the gates drop blocks, on distinct channels. */
juce::AudioBuffer<float> makeTalk(int numChannels, double seconds)
{
    // The extra 1234 samples keep the length off a whole second: 95 seconds give 4561234 samples,
    // so the last stretch ends partway through a block.
    juce::AudioBuffer<float> audio(numChannels, (int) (sampleRate * seconds) + 1234);
    for (int channel = 0; channel < numChannels; ++channel)
        halden::test::SpeechLikeNoise(sampleRate, 5 + channel)
            .fill(audio.getWritePointer(channel), audio.getNumSamples(), channel == 0 ? 0.8f : 0.3f);
    return audio;
}
} // namespace

// A long programme is measured in stretches side by side; together they must give the loudness
// of one pass over the whole.
TEST(LoudnessNormalizer, ALongProgrammeMeasuresAsInOnePass)
{
    struct Case
    {
        const char* name;
        int numChannels;
        LoudnessNormalizer::ChannelMode mode;
    };
    for (const auto& c :
         {Case{"stereo", 2, LoudnessNormalizer::stereoProgramme}, Case{"dual mono", 2, LoudnessNormalizer::dualMono},
          Case{"mono", 1, LoudnessNormalizer::stereoProgramme}})
    {
        SCOPED_TRACE(c.name);
        auto audio = makeTalk(c.numChannels, 95.0);
        // Worked out before the audio is moved into the normalizer below, which leaves nothing
        // here to measure.
        std::vector<double> expected;
        // Mono is expected as a single channel measures, without the 3.01: `getMeasuredLoudness`
        // reports the plain figure, and the two-speaker allowance shows only in the level after
        // normalizing.
        if (c.numChannels == 1)
            expected = {measureInOnePass(audio, {0})};
        else if (c.mode == LoudnessNormalizer::stereoProgramme)
            expected = {measureInOnePass(audio, {0, 1})};
        else
            expected = {measureInOnePass(audio, {0}), measureInOnePass(audio, {1})};

        LoudnessNormalizer normalizer(std::move(audio), sampleRate, c.mode);
        ASSERT_EQ(normalizer.measure(neverCancel).status, LoudnessNormalizer::Result::succeeded);
        const auto measured = normalizer.getMeasuredLoudness();
        ASSERT_TRUE(measured.has_value());
        ASSERT_EQ(measured->size(), expected.size());
        // The tolerance leaves room for rounding when the stretches are combined, but little for
        // blocks lost or counted twice where two of them meet.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR((*measured)[i], expected[i], 0.0002);
    }
}

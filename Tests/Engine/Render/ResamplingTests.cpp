/*
 * Checks sample-rate conversion, first through whole renders and then on MixRateConverter
 * directly. The render tests write a source at one rate, place it as a clip, export at another
 * rate and compare the decoded file with ReferenceResampler or with the sweep's own formula. Two
 * parameterised suites share the table of rate pairs: one measures how a sweep is passed and
 * stopped, the other compares sample by sample. The remaining tests cover clips of mixed rates in
 * one render and a converter fed with blocks of varying size.
 */
#include "RenderTestFixture.h"
#include "Support/ExportSignals.h"
#include "Support/ReferenceResampler.h"
#include "Support/SpeechLikeNoise.h"

#include <Engine/graph/MixRateConverter.h>

#include <iostream>

namespace halden::test
{

namespace
{
struct RatePair
{
    const char* name;
    double from, to;
};

const RatePair ratePairs[] = {
    {"48kTo44k1", 48000.0, 44100.0}, {"44k1To48k", 44100.0, 48000.0}, {"48kTo22k05", 48000.0, 22050.0}};

// GoogleTest builds the test names from this, so the name fields must be unique within a suite and
// hold only letters, digits and underscores.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

juce::AudioBuffer<float> makeSpeech(int numChannels, double sampleRate, double seconds)
{
    juce::AudioBuffer<float> audio(numChannels, (int) std::llround(seconds * sampleRate));

    for (int channel = 0; channel < numChannels; ++channel)
        SpeechLikeNoise(sampleRate, 7 + channel).fill(audio.getWritePointer(channel), audio.getNumSamples(), 0.5f);

    return audio;
}
} // namespace

/** Renders sources written at any rate through the engine's general export. */
class ResamplingTest : public RenderTest
{
public:
    // Takes finished audio at its own rate, where source() forces the fixture's 8 kHz. The folder
    // is created first, since this may be the first file written there.
    juce::File writeSource(const juce::String& name, const juce::AudioBuffer<float>& audio, double rate)
    {
        auto file = wavs.getFolder().getChildFile("Project/Podcast/" + name + ".wav");
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(writeWavFile(file, audio, rate, 32));
        return file;
    }

    // Each call exports to the same file name, but the result is a decoded buffer that no longer
    // depends on that file.
    juce::AudioBuffer<float> renderAt(double rate)
    {
        auto parameters = exportParameters(output("resampled"), (int) rate, 32);
        auto outcome = render(parameters);
        EXPECT_TRUE(outcome.completedOk);
        return outcome.audio.samples;
    }
};

class FilterQualityTest : public ResamplingTest, public testing::WithParamInterface<RatePair>
{
};

/** How close a resampled sweep comes to the ideal one where it should pass, and how much of it
    is left where it should be stopped (above the output's Nyquist frequency). */
struct SweepFigures
{
    double passBandError = 0.0, stopBandLevel = 0.0;
};

// Pass-band error is the largest deviation from the ideal sweep, while stop-band level is the RMS
// of what remains. The sweep must start at time zero of the buffer, because the output index is
// turned directly into sweep time.
SweepFigures measureSweep(const juce::AudioBuffer<float>& resampled, const Sweep& sweep, const RatePair& rates)
{
    // From 48000 to 44100 Hz the pass band is judged up to 17640 Hz and the stop band from 23152.5
    // Hz. Frequencies between the two limits, where the filter rolls off, count for neither
    // figure.
    const auto passUpTo = 0.8 * std::min(rates.from, rates.to) / 2.0, stopFrom = 1.05 * rates.to / 2.0;
    SweepFigures figures;
    double stopSum = 0.0;
    int stopCount = 0;

    // Away from the clip's hard edges, where any filter rings.
    for (int i = (int) (0.05 * rates.to); i < (int) ((sweep.seconds - 0.05) * rates.to); ++i)
    {
        const auto time = i / rates.to;
        const auto frequency = sweep.frequencyAt(time);
        const auto value = (double) resampled.getSample(0, i);

        if (frequency < passUpTo)
            figures.passBandError = std::max(figures.passBandError, std::abs(value - sweep.valueAt(time)));
        else if (frequency > stopFrom)
        {
            stopSum += value * value;
            ++stopCount;
        }
    }

    // Going from 44100 to 48000 Hz the stop limit is 25200 Hz, which the sweep never reaches; the
    // count stays zero and the level is reported as 0 instead of dividing by it.
    figures.stopBandLevel = stopCount > 0 ? std::sqrt(stopSum / stopCount) : 0.0;
    return figures;
}

TEST_P(FilterQualityTest, TheTabulatedFilterPassesAndStopsASweepAtLeastAsWellAsTheDirectKernel)
{
    const auto& rates = GetParam();
    // The sweep climbs to 98% of the source's Nyquist frequency. At 48000 Hz that is 23520 Hz,
    // just past the 23152.5 Hz stop limit for 44100 Hz output, so the stop band does get samples.
    const Sweep sweep{20.0, 0.98 * rates.from / 2.0, 3.0};
    const auto source = sweep.generate(1, rates.from);
    placeClip(0, writeSource("sweep", source, rates.from), 0.0, sweep.seconds);

    // Render and direct kernel go through the same measurement, so edge trimming and band limits
    // affect both alike.
    const auto ours = measureSweep(renderAt(rates.to), sweep, rates);
    const auto numOutput = (int) std::llround(sweep.seconds * rates.to);
    const auto today = measureSweep(ReferenceResampler(rates.from, rates.to).resample(source, numOutput), sweep, rates);

    std::cout << rates.name << ": pass-band error " << ours.passBandError << " (direct kernel " << today.passBandError
              << "), stop-band level " << ours.stopBandLevel << " (direct kernel " << today.stopBandLevel << ")\n";
    // The small absolute terms leave room for rounding when the reference figure is close to zero;
    // when upsampling, the stop-band reference is exactly 0.
    EXPECT_LE(ours.passBandError, today.passBandError * 1.01 + 2.0e-6);
    EXPECT_LE(ours.stopBandLevel, today.stopBandLevel * 1.01 + 1.0e-6);
    // An absolute bound as well, so that matching a poor reference would not be enough.
    EXPECT_LT(ours.passBandError, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, FilterQualityTest, testing::ValuesIn(ratePairs), caseName<RatePair>);

struct SoundCase
{
    const char* name;
    bool speech;
    int numChannels;
    RatePair rates;
};

class SoundAsTodayTest : public ResamplingTest, public testing::WithParamInterface<SoundCase>
{
};

TEST_P(SoundAsTodayTest, TheRenderStaysWithinTheToleranceOfTheDirectKernel)
{
    const auto& c = GetParam();
    constexpr double seconds = 1.5, start = 0.25, offset = 0.1, length = 1.2;
    const auto source = c.speech
                            ? makeSpeech(c.numChannels, c.rates.from, seconds)
                            : Sweep{20.0, 0.98 * c.rates.from / 2.0, seconds}.generate(c.numChannels, c.rates.from);
    placeClip(0, writeSource("source", source, c.rates.from), start, length, offset);

    const auto rendered = renderAt(c.rates.to);
    // The render ends with the clip: 1.45 s at 44100 Hz is 63945 samples. This has to hold before
    // the loops below index the buffer.
    ASSERT_EQ(rendered.getNumSamples(), std::llround((start + length) * c.rates.to));
    const ReferenceResampler today(c.rates.from, c.rates.to);
    const auto edgeMargin = 0.002;
    double largest = 0.0;

    // The render is checked on two channels even for a mono source, whose single channel is then
    // the reference for both.
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* samples = source.getReadPointer(juce::jmin(channel, c.numChannels - 1));

        for (int i = (int) ((start + edgeMargin) * c.rates.to); i < (int) ((start + length - edgeMargin) * c.rates.to);
             ++i)
        {
            // Maps an output frame to a fractional source position. From 48000 to 44100 Hz, frame
            // 22050 is 0.5 s, which lies 0.25 s into the clip and, with the 0.1 s offset, at
            // source position 0.35 * 48000 = 16800.
            const auto position = (i / c.rates.to - start + offset) * c.rates.from;
            const auto expected = today.valueAt(samples, source.getNumSamples(), position);
            largest = std::max(largest, std::abs(rendered.getSample(channel, i) - expected));
        }
    }

    // -80 dB of full scale: far below anything a listener or a loudness meter could tell.
    EXPECT_LT(largest, 1.0e-4) << c.name;
    // Up to 2 ms before the clip the output must be exactly zero; the gap leaves room for a filter
    // that reaches ahead of the clip's hard start.
    EXPECT_EQ(rendered.getMagnitude(0, 0, (int) ((start - edgeMargin) * c.rates.to)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Signals, SoundAsTodayTest,
                         testing::Values(SoundCase{"monoSweep48kTo44k1", false, 1, ratePairs[0]},
                                         SoundCase{"stereoSpeech48kTo44k1", true, 2, ratePairs[0]},
                                         SoundCase{"monoSpeech44k1To48k", true, 1, ratePairs[1]},
                                         SoundCase{"stereoSweep44k1To48k", false, 2, ratePairs[1]},
                                         SoundCase{"monoSpeech48kTo22k05", true, 1, ratePairs[2]}),
                         caseName<SoundCase>);

TEST_F(ResamplingTest, ClipsOfTheMinorityRateAreResampledIntoTheMixOfTheMajority)
{
    // Two long 48 kHz tracks set the mix rate; a short 44.1 kHz clip joins them on its own.
    constexpr double seconds = 2.0;
    const auto speech = makeSpeech(1, 48000.0, seconds);
    placeClip(0, writeSource("long", speech, 48000.0), 0.0, seconds);
    placeClip(1, writeSource("long2", speech, 48000.0), 0.0, seconds);
    const Sweep sweep{100.0, 15000.0, 1.0};
    placeClip(2, writeSource("short", sweep.generate(1, 44100.0), 44100.0), 0.5, sweep.seconds);

    const auto rendered = renderAt(44100.0);
    const ReferenceResampler today(48000.0, 44100.0);
    double largest = 0.0;

    // Compares only inside the short clip, which spans 0.5 to 1.5 s, staying 10 ms away from both
    // of its edges.
    for (int i = (int) (0.51 * 44100.0); i < (int) (1.49 * 44100.0); ++i)
    {
        const auto time = i / 44100.0;
        // Both long tracks carry the same speech, hence the factor of two. The sweep clip starts
        // at 0.5 s, so its own time is shifted by that much.
        const auto expected = 2.0 * today.valueAt(speech.getReadPointer(0), speech.getNumSamples(), time * 48000.0) +
                              sweep.valueAt(time - 0.5);
        largest = std::max(largest, std::abs(rendered.getSample(0, i) - expected));
    }

    // The short clip goes through two conversions, whose pass bands both reach beyond its sweep.
    EXPECT_LT(largest, 2.0e-3);
}

TEST(MixRateConverter, BlocksOfAnySizeGiveTheSameStreamAndASeekStartsAgain)
{
    constexpr double sourceRate = 48000.0, outputRate = 44100.0, startTime = 1.5;
    // The channels carry 300 Hz and 500 Hz, so swapped or duplicated channels would not match.
    const auto sourceValue = [](double time, int channel)
    { return (float) std::sin(juce::MathConstants<double>::twoPi * (300.0 + 200.0 * channel) * time); };
    // Acts as the converter's source: it writes count samples from index start, the first of them
    // at the given time on the source's clock.
    const auto fill = [&](juce::AudioBuffer<float>& buffer, int start, int count, double time)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < count; ++i)
                buffer.setSample(channel, start + i, sourceValue(time + i / sourceRate, channel));
    };
    // Uses a fresh converter per call, so two results agree only if block sizes leave no trace. No
    // size may exceed 1024, the length of the block buffer, and together they must fit the 4096
    // samples of the stream.
    const auto convert = [&](std::initializer_list<int> blockSizes, double from)
    {
        engine::MixRateConverter converter(sourceRate, outputRate, 1024);
        converter.reset(from);
        juce::AudioBuffer<float> stream(2, 4096), block(2, 1024);
        int done = 0;

        for (auto size : blockSizes)
        {
            // The next block has to follow on at exactly the time reached by the output so far;
            // after the loop, a time one sample further on must be refused.
            EXPECT_TRUE(converter.continuesAt(from + done / outputRate));
            converter.process(block, size, fill);

            for (int channel = 0; channel < 2; ++channel)
                stream.copyFrom(channel, done, block, channel, 0, size);

            done += size;
        }

        EXPECT_FALSE(converter.continuesAt(from + (done + 1) / outputRate));
        return stream;
    };

    const auto whole = convert({1024, 1024, 1024, 1024}, startTime);
    // These sizes add up to 3096, which is why the comparison below stops there: the rest of this
    // stream is never written. Equality is exact, with no tolerance.
    const auto pieces = convert({1, 511, 7, 1024, 333, 1000, 220}, startTime);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 3096; ++i)
            ASSERT_EQ(whole.getSample(channel, i), pieces.getSample(channel, i)) << channel << " " << i;

    // Band-limited and in time from the first output sample on: no latency, no start-up ramp.
    for (int i = 0; i < 4096; i += 97)
        EXPECT_NEAR(whole.getSample(1, i), sourceValue(startTime + i / outputRate, 1), 1.0e-3) << i;
}

} // namespace halden::test

#include "RenderTestFixture.h"
#include "Support/HandWrittenWav.h"

namespace halden::test
{

namespace
{
/** A hand-written WAV header, and whether the engine opens the file. */
struct HeaderCase
{
    const char* name;
    juce::uint32 sampleRate;
    juce::uint16 numChannels;
    juce::uint16 bitsPerSample;
    const char* refusal; // empty: accepted
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedAudioHeader : public RenderTest, public testing::WithParamInterface<HeaderCase>
{
public:
    /** Every sample of every channel at half scale; a tenth of a second of mono, and
        as many bytes for more channels (at least four frames). */
    juce::File writeFixture()
    {
        const auto& c = GetParam();
        auto file = wavs.getFolder().getChildFile("Project/Podcast/header.wav");
        const auto frames = std::max(4, 800 / c.numChannels);
        HandWrittenWav::write(file, {c.sampleRate, c.numChannels, c.bitsPerSample},
                              std::vector<int>(frames * c.numChannels, 1 << (c.bitsPerSample - 2)));
        return file;
    }
};
} // namespace

TEST_P(RefusedAudioHeader, IsRefusedWithAReasonOrPlays)
{
    const auto& c = GetParam();
    const auto file = writeFixture();
    const bool accepted = juce::String(c.refusal).isEmpty();

    juce::String whyRefused;
    auto reader = testEngine.get().getAudioFileFormatManager().createCheckedReaderFor(file, &whyRefused);
    EXPECT_EQ(reader != nullptr, accepted);
    EXPECT_TRUE(whyRefused.contains(c.refusal)) << whyRefused;

    engine::AudioFile audioFile(testEngine.get(), file);
    EXPECT_EQ(audioFile.isValid(), accepted);

    // Clip, render and thumbnail go through the same check: a refused file is silence.
    placeClip(0, file, 0.0, 0.1);
    auto parameters = exportParameters(output("header"));
    auto outcome = render(parameters);
    ASSERT_TRUE(outcome.completedOk);
    EXPECT_EQ(outcome.audio.samples.getMagnitude(0, 0, outcome.audio.samples.getNumSamples()) > 0.1f, accepted);

    juce::Component owner;
    engine::SmartThumbnail thumbnail(testEngine.get(), audioFile, owner, edit.get());
    if (accepted)
        EXPECT_TRUE(runMessageLoopUntil([&] { return thumbnail.isFullyLoaded(); }, 10000));
    else
        EXPECT_EQ(thumbnail.getTotalLength(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    HandWrittenHeaders, RefusedAudioHeader,
    testing::Values(HeaderCase{"Mono8kHz", 8000, 1, 16, ""}, HeaderCase{"SixtyFourChannels", 8000, 64, 24, ""},
                    HeaderCase{"RateOfTwoGigahertz", 2000000000, 2, 16, "sample rate of 2000000000 Hz"},
                    HeaderCase{"RateOf500Hz", 500, 1, 16, "sample rate of 500 Hz"},
                    HeaderCase{"SixtyFiveChannels", 8000, 65, 16, "65 channels"},
                    // Frames wider than the framework's read buffer made its reader loop for ever.
                    HeaderCase{"TwoThousandChannels", 8000, 2000, 24, "2000 channels"},
                    HeaderCase{"ChannelCountReadAsNegative", 8000, 0x8000, 16, "channels; 1 to 64"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace halden::test

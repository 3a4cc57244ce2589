#include "Core/StreamingLameEncoderFormat.h"
#include "Support/SpeechLikeNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
using halden::test::SpeechLikeNoise;

juce::File findLame()
{
    const auto appLame = juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Bin/lame");
    return appLame.existsAsFile() ? appLame : juce::File("/usr/bin/lame");
}

/** Some seconds of distinct speech-like noise on each channel, loud enough to clip now and then. */
juce::AudioBuffer<float> makeAudio(int numChannels, double sampleRate, double seconds)
{
    juce::AudioBuffer<float> audio(numChannels, (int) (sampleRate * seconds));
    for (int channel = 0; channel < numChannels; ++channel)
        SpeechLikeNoise(sampleRate, 17 + channel).fill(audio.getWritePointer(channel), audio.getNumSamples(), 1.2f);
    return audio;
}

/** Writes the audio through `format` in uneven blocks and answers the file's bytes. */
juce::MemoryBlock encode(juce::AudioFormat& format, const juce::AudioBuffer<float>& audio, double sampleRate,
                         int bitDepth, int qualityIndex, const juce::StringPairArray& metadata)
{
    juce::MemoryBlock bytes;
    {
        std::unique_ptr<juce::AudioFormatWriter> writer(
            format.createWriterFor(new juce::MemoryOutputStream(bytes, false), sampleRate,
                                   (unsigned int) audio.getNumChannels(), bitDepth, metadata, qualityIndex));
        if (writer == nullptr)
            return {};
        for (int first = 0, block = 1000; first < audio.getNumSamples(); first += block, block = 1000 + block % 7000)
            EXPECT_TRUE(
                writer->writeFromAudioSampleBuffer(audio, first, juce::jmin(block, audio.getNumSamples() - first)));
    }
    return bytes;
}

struct EncodingCase
{
    const char* name;
    int numChannels;
    double sampleRate;
    int bitDepth;
    const char* quality; // one of the format's quality options
    bool tagged;
};

class StreamedMp3 : public testing::TestWithParam<EncodingCase>
{
};

int indexOfQuality(juce::AudioFormat& format, const char* quality)
{
    return format.getQualityOptions().indexOf(quality);
}

/** The bytes after a leading ID3v2 tag, whose size is stored in four 7-bit bytes. */
juce::MemoryBlock withoutId3Tag(const juce::MemoryBlock& file)
{
    const auto* bytes = static_cast<const juce::uint8*>(file.getData());
    if (file.getSize() < 10 || std::memcmp(bytes, "ID3", 3) != 0)
        return file;
    const auto tagSize = 10 + ((size_t) bytes[6] << 21 | (size_t) bytes[7] << 14 | (size_t) bytes[8] << 7 | bytes[9]);
    return juce::MemoryBlock(bytes + tagSize, file.getSize() - juce::jmin(tagSize, file.getSize()));
}
} // namespace

// The framework's format runs the same encoder on a WAV file of the same audio, so its MP3 is the
// file ours must be, byte for byte. Only a tag differs: reading a file, the encoder also tags
// the length, which it cannot know of a stream.
TEST_P(StreamedMp3, IsTheFileTheFrameworksEncoderWrites)
{
    const auto& c = GetParam();
    const auto lame = findLame();
    ASSERT_TRUE(lame.existsAsFile());
    juce::LAMEEncoderAudioFormat framework(lame);
    Orvantis::StreamingLameEncoderFormat streamed(lame);
    const auto quality = indexOfQuality(framework, c.quality);
    ASSERT_GE(quality, 0);
    juce::StringPairArray metadata;
    if (c.tagged)
        metadata.set("id3title", "Episode 12: \"Winter\" & more");

    const auto audio = makeAudio(c.numChannels, c.sampleRate, 7.3);
    const auto expected = encode(framework, audio, c.sampleRate, c.bitDepth, quality, metadata);
    const auto actual = encode(streamed, audio, c.sampleRate, c.bitDepth, quality, metadata);

    ASSERT_GT(expected.getSize(), 10000u);
    if (c.tagged)
    {
        const auto* begin = static_cast<const char*>(actual.getData());
        const std::string title = "Winter";
        EXPECT_NE(std::search(begin, begin + actual.getSize(), title.begin(), title.end()), begin + actual.getSize());
        EXPECT_TRUE(withoutId3Tag(actual) == withoutId3Tag(expected));
        return;
    }
    EXPECT_EQ(actual.getSize(), expected.getSize());
    EXPECT_TRUE(actual == expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, StreamedMp3,
                         testing::Values(EncodingCase{"Stereo48kCbr192", 2, 48000.0, 16, "192 Kb/s CBR", false},
                                         EncodingCase{"Stereo44k1Cbr128Tagged", 2, 44100.0, 16, "128 Kb/s CBR", true},
                                         EncodingCase{"Stereo48k24BitCbr256", 2, 48000.0, 24, "256 Kb/s CBR", false},
                                         EncodingCase{"Mono32kVbr4", 1, 32000.0, 16, "VBR quality 4 (normal)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamedMp3Failure, AnEncoderThatCannotStartLeavesTheStreamEmpty)
{
    Orvantis::StreamingLameEncoderFormat streamed(juce::File("/nonexistent/lame"));
    const auto audio = makeAudio(2, 48000.0, 1.0);
    const auto bytes = encode(streamed, audio, 48000.0, 16, indexOfQuality(streamed, "192 Kb/s CBR"), {});
    EXPECT_EQ(bytes.getSize(), 0u);
}

TEST(StreamedMp3Failure, AnEncoderThatEndsEarlyFailsTheWriteWithoutStoppingTheProcess)
{
    // `true` takes no input and leaves at once: the next send finds the other end gone.
    Orvantis::StreamingLameEncoderFormat streamed(juce::File("/bin/true"));
    const auto audio = makeAudio(2, 48000.0, 20.0);
    juce::MemoryBlock bytes;
    std::unique_ptr<juce::AudioFormatWriter> writer(streamed.createWriterFor(
        new juce::MemoryOutputStream(bytes, false), 48000.0, 2, 16, {}, indexOfQuality(streamed, "192 Kb/s CBR")));
    ASSERT_NE(writer, nullptr);
    auto allWritten = true;
    for (int first = 0; first < audio.getNumSamples() && allWritten; first += 4800)
        allWritten = writer->writeFromAudioSampleBuffer(audio, first, 4800);
    writer.reset();
    EXPECT_FALSE(allWritten);
    EXPECT_EQ(bytes.getSize(), 0u);
}

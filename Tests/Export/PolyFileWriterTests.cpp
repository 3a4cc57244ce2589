/*
 * Writes several rendered WAV files side by side into one multichannel recording and reads the
 * result back, sample by sample and with a media probe. The fixture prepares the renders and knows
 * which value each channel should hold; the tests choose the size limit that decides the number of
 * fragments. write() takes a cancel check and a progress callback and returns a status, an error
 * text and the list of fragments. Failed and cancelled runs are checked for what they leave in the
 * output folder, and a last test checks that 24-bit values come through unchanged.
 */
#include "Export/PolyFileWriter.h"

#include "Support/ExportProbe.h"
#include "Support/ExportSignals.h"
#include "Support/HandWrittenWav.h"

#include <gtest/gtest.h>

using namespace Orvantis;
using halden::test::ExportTestFolder;

namespace
{
constexpr double rate = 48000.0;
const auto neverCancel = [] { return false; };

std::unique_ptr<juce::AudioFormatReader> openWav(const juce::File& file)
{
    // Gives null if the file is no readable WAV, so callers check the pointer first. The reader
    // owns the stream from here on.
    return std::unique_ptr<juce::AudioFormatReader>(
        juce::WavAudioFormat().createReaderFor(new juce::FileInputStream(file), true));
}

// Sorted, because the order of a directory listing is not fixed. Folders and hidden files are
// listed too, so a leftover temporary file cannot go unnoticed.
juce::StringArray fileNamesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        names.add(file.getFileName());
    names.sort(false);
    return names;
}

/** Three renders of half a second: a mono track, a mono file used as a stereo track, the stereo
    mix; between the first two a stereo track whose render is missing. Seven channels in all.
*/
class PolyFileWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        inputs.createDirectory();
        output.createDirectory();
        mono = halden::test::makeRamp(1, rate, 0.5);
        monoAsStereo = halden::test::makeSine(1, rate, 0.5, 440.0, 0.5f);
        mix = halden::test::makeRamp(2, rate, 0.5);
        // The second channel is turned upside down, so that swapped channels or a copy of the
        // first one would be seen.
        mix.applyGain(1, 0, mix.getNumSamples(), -1.0f);
        ASSERT_TRUE(halden::test::writeWavFile(inputs.getChildFile("0.wav"), mono, rate, 24));
        ASSERT_TRUE(halden::test::writeWavFile(inputs.getChildFile("2.wav"), monoAsStereo, rate, 24));
        // There is no "1.wav" on purpose: it stands for a track whose render is missing.
        ASSERT_TRUE(halden::test::writeWavFile(inputs.getChildFile("3.wav"), mix, rate, 24));
    }

    PolyFileWriter makeWriter(std::vector<PolyFileMarker> markers = {}) const
    {
        // The number beside each file is the count of channels it takes up in the result, whatever
        // the file itself holds. The channels are therefore 0 for the mono track, 1 and 2 for the
        // missing render, 3 and 4 for the mono file, 5 and 6 for the mix.
        return PolyFileWriter({{inputs.getChildFile("0.wav"), 1},
                               {inputs.getChildFile("1.wav"), 2},
                               {inputs.getChildFile("2.wav"), 2},
                               {inputs.getChildFile("3.wav"), 2}},
                              std::move(markers));
    }

    /** The value channel `channel` of the poly file should hold at frame `frame`. */
    float expectedSample(int channel, int frame) const
    {
        switch (channel)
        {
            case 0:
                return mono.getSample(0, frame);
            case 1:
            case 2:
                // A missing render still takes up its channels and leaves them silent, so that the
                // tracks after it do not move.
                return 0.0f;
            case 3:
            case 4:
                // The mono file is repeated in both channels of its track.
                return monoAsStereo.getSample(0, frame);
            default:
                // Only channels 5 and 6 get here, which are channels 0 and 1 of the mix.
                return mix.getSample(channel - 5, frame);
        }
    }

    // Declared first because the paths below are built from it during initialisation.
    ExportTestFolder folder;
    juce::File inputs = folder.getChildFile("renders");
    juce::File output = folder.getChildFile("out");
    juce::File target = output.getChildFile("show.wav");
    juce::AudioBuffer<float> mono, monoAsStereo, mix;
};
} // namespace

TEST_F(PolyFileWriterTest, FragmentsOfEqualLengthHoldTheWholeRecording)
{
    auto writer = makeWriter({{0.25, "Intro"}, {12.5, "Outro"}});
    // 504000 / 200000 is 2.52, which rounds up to three, and each fragment then gets 24000 / 3 =
    // 8000 frames.
    writer.setBytesPerFragment(200000); // 24000 frames x 7 channels x 3 bytes = 504000: three fragments

    std::vector<double> progress;
    const auto outcome = writer.write(target, neverCancel, [&](double value) { progress.push_back(value); });
    ASSERT_EQ(outcome.status, PolyFileWriter::Outcome::written) << outcome.errorMessage;
    ASSERT_EQ(outcome.fragments.size(), 3u);
    EXPECT_EQ(fileNamesIn(output), juce::StringArray({"show_01.wav", "show_02.wav", "show_03.wav"}));
    // Progress may repeat a value but never falls back, and it ends at exactly 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);

    // Runs on across the fragments, so a frame lost or repeated at a boundary would shift all
    // samples after it and fail the comparison.
    int frameInRecording = 0;
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        const auto& fragment = outcome.fragments[(size_t) index];
        EXPECT_EQ(fragment.file, output.getChildFile(juce::String::formatted("show_%02d.wav", index + 1)));
        EXPECT_EQ(fragment.numFrames, 8000);

        const auto reader = openWav(fragment.file);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->numChannels, 7u);
        EXPECT_EQ(reader->sampleRate, 48000.0);
        EXPECT_EQ(reader->bitsPerSample, 24u);
        ASSERT_EQ(reader->lengthInSamples, 8000);
        EXPECT_EQ(reader->metadataValues["NumCuePoints"], "2");
        // Cue offsets count from the start of the recording and are the same in each fragment.
        // 0.25 s is frame 12000, inside the second fragment; 12.5 s is frame 600000, past the end
        // of the recording, and is kept.
        EXPECT_EQ(reader->metadataValues["Cue0Offset"], "12000");
        EXPECT_EQ(reader->metadataValues["Cue1Offset"], "600000");
        EXPECT_EQ(reader->metadataValues["CueLabel1Text"], "Outro");
        // The time reference is what places a fragment in the recording: 0, 8000 and 16000.
        EXPECT_EQ(reader->metadataValues[juce::WavAudioFormat::bwavTimeReference], juce::String(8000 * index));

        juce::AudioBuffer<float> audio(7, 8000);
        reader->read(&audio, 0, 8000, 0, true, true);
        // The tolerance of 3.0e-7 is about two and a half steps of a 24-bit sample, each 1 /
        // 8388608.
        for (int frame = 0; frame < 8000; ++frame, ++frameInRecording)
            for (int channel = 0; channel < 7; ++channel)
                ASSERT_NEAR(audio.getSample(channel, frame), expectedSample(channel, frameInRecording), 3.0e-7)
                    << "channel " << channel << " frame " << frame;
    }
}

TEST_F(PolyFileWriterTest, FfprobeReadsEachFragment)
{
    auto writer = makeWriter({{0.1, "A"}});
    // 504000 / 300000 rounds up to two fragments of 12000 frames, or 0.25 s each.
    writer.setBytesPerFragment(300000);
    // The progress callback may be left empty.
    const auto outcome = writer.write(target, neverCancel, {});
    ASSERT_EQ(outcome.status, PolyFileWriter::Outcome::written);
    ASSERT_EQ(outcome.fragments.size(), 2u);

    for (int index = 0; index < 2; ++index)
    {
        const auto probe = halden::test::probeMedia(outcome.fragments[(size_t) index].file);
        const auto streams = halden::test::getStreams(probe, "audio");
        ASSERT_EQ(streams.size(), 1) << index;
        EXPECT_EQ(streams[0]["codec_name"].toString(), "pcm_s24le");
        EXPECT_EQ((int) streams[0]["channels"], 7);
        EXPECT_EQ(streams[0]["channel_layout"].toString(), "7 channels (FL+FR+FC+BL+BR+FLC+FRC)"); // mask 0xF7
        EXPECT_EQ(streams[0]["sample_rate"].toString(), "48000");
        EXPECT_NEAR(streams[0]["duration"].toString().getDoubleValue(), 0.25, 1e-6);
        EXPECT_EQ(probe["format"]["tags"]["time_reference"].toString(), juce::String(12000 * index));
        EXPECT_EQ(probe["format"]["tags"]["encoded_by"].toString(), "VELMOR Halden"); // the originator field
    }
}

TEST_F(PolyFileWriterTest, OneFragmentIsStillNumberedAndReplacesAnOlderFile)
{
    ASSERT_TRUE(output.getChildFile("show_01.wav").replaceWithText("old take"));
    // With no limit set, this short recording fits into one fragment, and its name still gets the
    // number.
    const auto outcome = makeWriter().write(target, neverCancel, {});
    ASSERT_EQ(outcome.status, PolyFileWriter::Outcome::written);
    EXPECT_EQ(fileNamesIn(output), juce::StringArray({"show_01.wav"}));
    const auto reader = openWav(output.getChildFile("show_01.wav"));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, 24000);
    EXPECT_EQ(reader->metadataValues["NumCuePoints"], "");
}

// An input that does not exist adds no length, so with no other input the recording is empty. That
// counts as written and not as failed, so a caller must look at the fragments before using a file.
TEST_F(PolyFileWriterTest, NothingToWriteGivesNoFile)
{
    PolyFileWriter writer({{inputs.getChildFile("missing.wav"), 2}}, {});
    const auto outcome = writer.write(target, neverCancel, {});
    EXPECT_EQ(outcome.status, PolyFileWriter::Outcome::written);
    EXPECT_TRUE(outcome.fragments.empty());
    EXPECT_TRUE(fileNamesIn(output).isEmpty());
}

TEST_F(PolyFileWriterTest, AFailedOrCancelledWriteKeepsTheOldFilesAndLeavesNoTemporaryFile)
{
    struct Case
    {
        const char* name;
        bool cancelMidway;
        bool brokenInput;
        PolyFileWriter::Outcome::Status status;
        const char* message;
    };
    const Case cases[] = {
        {"cancelled while writing", true, false, PolyFileWriter::Outcome::cancelled, ""},
        {"a render that is no WAV file", false, true, PolyFileWriter::Outcome::failed, "Failed to create a reader."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case with just the old file, whatever the case before it left behind.
        output.deleteRecursively();
        output.createDirectory();
        ASSERT_TRUE(output.getChildFile("show_01.wav").replaceWithText("old take"));
        if (c.brokenInput)
        {
            // A render that exists but cannot be read is an error, unlike one that is missing,
            // which gives silence.
            ASSERT_TRUE(inputs.getChildFile("1.wav").replaceWithText("not audio"));
        }

        int blocks = 0;
        auto writer = makeWriter();
        writer.setBytesPerFragment(200000);
        // Becomes true at the seventh time it is asked, when writing is already under way. In the
        // other case the first operand is false, so nothing is counted and the run is never
        // cancelled.
        const auto outcome = writer.write(target, [&] { return c.cancelMidway && ++blocks > 6; }, {});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errorMessage, c.message);
        // The old file has the name of the first new fragment, so it may be replaced only once the
        // new ones are complete.
        EXPECT_EQ(output.getChildFile("show_01.wav").loadFileAsString(), "old take");
        EXPECT_EQ(fileNamesIn(output), juce::StringArray({"show_01.wav"}));
        // Makes the render missing again, as SetUp left it.
        inputs.getChildFile("1.wav").deleteFile();
    }
}

// The writer does not create the folder of its target; a missing one is reported as a failure to
// open the file.
TEST_F(PolyFileWriterTest, AnUnwritableTargetIsReported)
{
    const auto outcome =
        makeWriter().write(folder.getChildFile("no such folder").getChildFile("show.wav"), neverCancel, {});
    EXPECT_EQ(outcome.status, PolyFileWriter::Outcome::failed);
    EXPECT_EQ(outcome.errorMessage, "Failed to open the target file to write");
}

TEST_F(PolyFileWriterTest, TwentyFourBitRendersKeepEverySampleValueExactly)
{
    constexpr int lowest = -8388608, highest = 8388607;
    // The ends of the 24-bit range, values around plus and minus 2 to the power of 22, and those
    // next to zero, where a wrong scale, rounding or clipping shows first.
    std::vector<int> values{lowest, highest, 4194304, -4194304, 4194303, 4194305, -4194305, 6000000, -1, 0, 1};
    // About 4100 values spread over the whole range. The step is odd, so the lowest bits change
    // from one value to the next.
    for (juce::int64 value = lowest; value <= highest; value += 4093)
        values.push_back((int) value);

    // A mono render, and a stereo one carrying the values backwards in its second channel.
    std::vector<int> stereo;
    // Samples are interleaved, first channel then second. Running the second one backwards makes
    // the two differ, so a mix-up between them is noticed.
    for (size_t i = 0; i < values.size(); ++i)
    {
        stereo.push_back(values[i]);
        stereo.push_back(values[values.size() - 1 - i]);
    }
    halden::test::HandWrittenWav::write(inputs.getChildFile("exact_mono.wav"), {48000, 1, 24}, values);
    halden::test::HandWrittenWav::write(inputs.getChildFile("exact_stereo.wav"), {48000, 2, 24}, stereo);

    PolyFileWriter writer({{inputs.getChildFile("exact_mono.wav"), 1}, {inputs.getChildFile("exact_stereo.wav"), 2}},
                          {});
    const auto outcome = writer.write(target, neverCancel, {});
    ASSERT_EQ(outcome.status, PolyFileWriter::Outcome::written) << outcome.errorMessage;
    ASSERT_EQ(outcome.fragments.size(), 1u);

    // Compared as whole numbers, without a tolerance, since a difference of a single step already
    // counts as a failure.
    const auto written = halden::test::HandWrittenWav::read(outcome.fragments[0].file);
    ASSERT_TRUE(written.ok);
    ASSERT_EQ(written.numChannels, 3);
    ASSERT_EQ(written.bitsPerSample, 24);
    std::vector<int> expected;
    for (size_t frame = 0; frame < values.size(); ++frame)
        expected.insert(expected.end(), {values[frame], stereo[2 * frame], stereo[2 * frame + 1]});
    // Has to stop the test on a mismatch: std::mismatch below takes no end for the second range
    // and would read past it if it were shorter.
    ASSERT_EQ(written.samples.size(), expected.size());
    const auto [got, wanted] = std::mismatch(written.samples.begin(), written.samples.end(), expected.begin());
    // The message reads *got and *wanted, which is possible only because gtest evaluates it when
    // the check fails; on success both iterators stand at the end.
    EXPECT_TRUE(got == written.samples.end()) << "sample " << (got - written.samples.begin()) << " (frame "
                                              << (got - written.samples.begin()) / 3 << "): " << *got << " for "
                                              << *wanted;
}

/*
 * Plays, scrubs and refuses files in the file browser's preview, using a simulated sound card
 * whose blocks the test steps itself. The playback tests write a file into a project folder, click
 * its row and wait until the player has a source. What follows is checked against the file's own
 * samples through collectPlayedSamples, or by the transport's position and playing state. The
 * parameterized suite at the end writes files that cannot be previewed and waits for the reason to
 * show.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/HandWrittenWav.h"
#include "Support/SignalFiles.h"
#include "Support/TestWavFiles.h"

using halden::test::FileBrowserTest;
using halden::test::TestWavFiles;
using halden::test::UiHarness;
using halden::test::WavSpec;

namespace
{
// Looks at direct children, skips hidden labels and matches part of the text, so a few words are
// enough to find a longer message. Returns null if none fits.
juce::Label* findLabelShowing(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            if (label->isVisible() && label->getText().contains(text))
                return label;
    return nullptr;
}

} // namespace

class AudioPreview : public FileBrowserTest
{
protected:
    juce::Component& getThumbnail()
    {
        for (auto* child : panel->getPreview().getChildren())
            if (dynamic_cast<Orvantis::AudioThumbnailComponent*>(child) != nullptr)
                return *child;
        // A reference has to be returned, so the test is marked as failed and goes on with the
        // preview itself.
        ADD_FAILURE() << "no waveform";
        return panel->getPreview();
    }

    /** Runs the simulated card block by block from the transport's position until `wanted`
        samples of the file came out, giving the read-ahead thread time whenever a block arrived
        silent. Sample n of the card's output is sample position + n of the file. */
    int collectPlayedSamples(const juce::AudioBuffer<float>& expected, int wanted, int& mismatches)
    {
        // The mismatches are added to and not cleared here, so the caller starts them at zero.
        int matched = 0;
        // Read once and then advanced by the block size, silent blocks included: from 0 with
        // blocks of 512 samples, the third block starts at 1024.
        auto position = getPlayer().getTransportSource().getNextReadPosition();
        // Ends the loop with a short count if the samples never come.
        auto deadline = juce::Time::getMillisecondCounter() + 20000;

        for (; matched < wanted && juce::Time::getMillisecondCounter() < deadline;
             position += soundCard->getCurrentBufferSizeSamples())
        {
            if (!soundCard->step())
                break;

            auto& block = soundCard->getLastOutputBlock();
            bool silent = true;

            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                auto index = (int) position + i;
                if (index >= expected.getNumSamples())
                    break;
                // Each channel counts by itself, so a stereo frame adds up to two matches and
                // 48000 matches take at least 24000 frames. The expected buffer needs two
                // channels.
                for (int channel = 0; channel < 2; ++channel)
                {
                    auto out = block.getSample(channel, i);
                    if (std::abs(out) < 1.0e-7f)
                        continue; // not yet read ahead
                    silent = false;
                    // The tolerance is a little over three steps of 16-bit audio, each 1/32768 or
                    // about 0.00003. Samples that agree but are no louder than 0.01 count neither
                    // way, so near silence cannot reach the wanted number.
                    if (std::abs(out - expected.getSample(channel, index)) > 1.0e-4f)
                        ++mismatches;
                    else if (std::abs(out) > 0.01f)
                        ++matched;
                }
            }

            if (silent)
                juce::Thread::sleep(2);
        }
        return matched;
    }
};

TEST_F(AudioPreview, PlaysTheSelectedFileThroughTheAudioDeviceSampleForSample)
{
    openProject();
    WavSpec spec;
    spec.numChannels = 2;
    spec.lengthSeconds = 10.0;
    spec.bitsPerSample = 16;
    auto file = getPodcastFolder().getChildFile("Interview.wav");
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));

    clickRow(file);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource(); }));
    EXPECT_EQ(getPlayer().getCurrentUrl().getLocalFile(), file);
    EXPECT_FALSE(getPlayer().getTransportSource().isPlaying()) << "selecting loads without playing";
    EXPECT_NE(findLabelShowing(panel->getPreview(), "00:00:10"), nullptr);
    EXPECT_NE(findLabelShowing(panel->getPreview(), "Interview.wav"), nullptr);
    UiHarness::waitUntil([&] { return getTree().isShowing(); });
    UiHarness::saveSnapshot(parent, "loaded");

    ui->click(getPreviewChild("Preview"));
    ASSERT_TRUE(getPlayer().getTransportSource().isPlaying());
    UiHarness::settle();
    EXPECT_TRUE(dynamic_cast<juce::Button&>(getPreviewChild("Preview")).getToggleState())
        << "pause images while playing";

    auto expected = halden::test::readAudioFile(file);
    int mismatches = 0;
    auto matched = collectPlayedSamples(expected.samples, 48000, mismatches);
    EXPECT_GE(matched, 48000) << "a second of the file came out of the card";
    EXPECT_EQ(mismatches, 0);
    UiHarness::saveSnapshot(parent, "playing");

    ui->click(getPreviewChild("Preview"));
    EXPECT_FALSE(getPlayer().getTransportSource().isPlaying());
    // Kept to show that the next click goes on from here rather than from the start; the transport
    // may run on a little, hence the 0.1 second margin below.
    auto pausedAt = getPlayer().getTransportSource().getCurrentPosition();
    EXPECT_GT(pausedAt, 0.5);

    ui->click(getPreviewChild("Preview"));
    EXPECT_TRUE(getPlayer().getTransportSource().isPlaying());
    EXPECT_NEAR(getPlayer().getTransportSource().getCurrentPosition(), pausedAt, 0.1) << "play after pause resumes";
    getPlayer().stop();
}

TEST_F(AudioPreview, ScrubbingOnTheWaveformMovesThePlayPositionAndPlaysFromThere)
{
    openProject();
    WavSpec spec;
    spec.lengthSeconds = 8.0;
    auto file = getPodcastFolder().getChildFile("scrub.wav");
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));
    clickRow(file);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource() && getThumbnail().isVisible(); }));

    auto& waveform = getThumbnail();
    auto width = waveform.getWidth();
    auto y = waveform.getHeight() / 2;
    auto& transport = getPlayer().getTransportSource();

    // The eight seconds span the whole width: at 400 pixels, one pixel is 0.02 seconds, and the
    // margin of two pixels is 0.04.
    auto secondsPerPixel = 8.0 / width;

    // Pressing moves the position but does not play yet; the release does that.
    ui->press(waveform, {width / 2, y});
    EXPECT_NEAR(transport.getCurrentPosition(), 4.0, 2 * secondsPerPixel);
    EXPECT_FALSE(transport.isPlaying());
    EXPECT_TRUE(dynamic_cast<Orvantis::AudioThumbnailComponent&>(waveform).isCursorVisible());
    ui->release(waveform, {width / 2, y});
    EXPECT_TRUE(transport.isPlaying()) << "a click plays from the point";
    getPlayer().stop();

    // The drag runs from 6 seconds to 2, so a position near 2 shows that the end point counts and
    // not the start.
    ui->drag(waveform, {width * 3 / 4, y}, {width / 4, y});
    EXPECT_TRUE(transport.isPlaying()) << "releasing plays from where the drag ended";
    EXPECT_NEAR(transport.getCurrentPosition(), 2.0, 2 * secondsPerPixel);
    auto cursor = dynamic_cast<Orvantis::AudioThumbnailComponent&>(waveform).getCursorBounds();
    EXPECT_NEAR(cursor.getCentreX(), width / 4.0, 2.0) << "the cursor stands at the play position";
    UiHarness::saveSnapshot(parent, "scrubbed");
    getPlayer().stop();
}

TEST_F(AudioPreview, SelectingAFolderOrAnotherFileStopsAndEmptiesOrReloads)
{
    openProject();
    auto first = getPodcastFolder().getChildFile("a.wav");
    auto second = getPodcastFolder().getChildFile("b.wav");
    ASSERT_TRUE(TestWavFiles::writeWav(first, {}));
    ASSERT_TRUE(TestWavFiles::writeWav(second, {}));

    clickRow(first);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getPlayer().hasSource(); }));
    // The first file must be playing, or the check that choosing the second one stops it would
    // prove nothing.
    ui->click(getPreviewChild("Preview"));
    ASSERT_TRUE(getPlayer().getTransportSource().isPlaying());

    clickRow(second);
    EXPECT_EQ(getPlayer().getCurrentUrl().getLocalFile(), second);
    EXPECT_FALSE(getPlayer().getTransportSource().isPlaying());

    clickRow(getSoundPadFolder());
    EXPECT_FALSE(getPlayer().hasSource());
    EXPECT_FALSE(getPreviewChild("Preview").isVisible());
    EXPECT_FALSE(getPreviewChild("Delete").isVisible());
}

/** A short file whose header claims the given rate and channel count. */
void writeHeader(const juce::File& file, juce::uint32 sampleRate, juce::uint16 numChannels)
{
    halden::test::HandWrittenWav::Header header;
    header.sampleRate = sampleRate;
    header.numChannels = numChannels;
    header.bitsPerSample = 16;
    // 32 samples of two bytes make 64, so the declared size agrees with the data and just the rate
    // or the channel count is out of the ordinary.
    header.declaredDataSize = 64;
    halden::test::HandWrittenWav::write(file, header, std::vector<int>(32, 1));
}

struct UnplayableFile
{
    const char* name;
    std::function<void(const juce::File&)> write;
    const char* reason;
};

class UnplayableFiles : public AudioPreview, public ::testing::WithParamInterface<UnplayableFile>
{
};

TEST_P(UnplayableFiles, AreListedButNotPreviewedAndSayWhy)
{
    openProject();
    auto file = getPodcastFolder().getChildFile(GetParam().name);
    GetParam().write(file);

    clickRow(file);
    // The reason is awaited first because some checks after it look for things that are absent,
    // which could hold before the file was examined too.
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return findLabelShowing(panel->getPreview(), GetParam().reason) != nullptr; }))
        << "the preview says why";
    EXPECT_FALSE(getPlayer().hasSource());
    EXPECT_FALSE(getPreviewChild("Preview").isVisible());
    EXPECT_NE(findLabelShowing(panel->getPreview(), file.getFileName()), nullptr);
    UiHarness::saveSnapshot(parent, juce::String("refused-") + GetParam().name);
}

// Test names may hold letters, digits and underscores, so the generator turns the dot into an
// underscore: rate.wav becomes rate_wav.
INSTANTIATE_TEST_SUITE_P(
    AudioPreview, UnplayableFiles,
    ::testing::Values(
        UnplayableFile{"notes.txt", [](const juce::File& f) { f.replaceWithText("not audio"); }, "not an audio file"},
        UnplayableFile{"rate.wav", [](const juce::File& f) { writeHeader(f, 2000000000u, 2); }, "sample rate"},
        UnplayableFile{"channels.wav", [](const juce::File& f) { writeHeader(f, 48000, 0x8000); }, "channels;"}),
    [](const auto& info)
    { return juce::File::createLegalFileName(info.param.name).replaceCharacter('.', '_').toStdString(); });

/*
 * Records takes from a simulated card through a TakeWriter and compares the resulting files with
 * the signal the card sent. Blocks go from the device callback through WriterFeed into the
 * writer's FIFO, and the recording thread moves them to disk, so tests that look at a running take
 * first wait for the written count to catch up. Because the signal can be computed for any stream
 * position, a file is checked sample by sample from the position of its first block. Other tests
 * cover a take cut short, an existing file, a full disk and a stalled thread.
 */
#include "SimulatedDeviceEngine.h"
#include "Support/CaseNames.h"
#include "Support/MessageLoop.h"
#include "Support/SignalFiles.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::quantiseTo24Bit;
using halden::test::caseName;
using halden::test::SimulatedDeviceEngine;
using halden::test::SimulatedDeviceSpec;

/** Every sample differs from its neighbours, so a lost or shifted sample shows. */
float takeSignal(int channel, juce::int64 sample, double rate)
{
    // Each channel has its own frequency and level (0.5 and 0.4), so swapped channels show up as
    // well. Neither frequency shares a factor with 48000, so at that rate the wave repeats only
    // after a full second.
    const auto frequency = channel == 0 ? 997.0 : 1499.0;
    return quantiseTo24Bit((0.5 - 0.1 * channel) *
                           std::sin(juce::MathConstants<double>::twoPi * frequency * (double) sample / rate));
}

SimulatedDeviceSpec takeCard(double sampleRate)
{
    SimulatedDeviceSpec spec;
    spec.name = "Takes";
    spec.inputChannelNames = SimulatedDeviceSpec::makeInputNames(2);
    spec.sampleRate = sampleRate;
    spec.signal = takeSignal;
    return spec;
}

/** Hands one input's channels to a writer, as the take recorder does. */
struct WriterFeed : engine::DeviceManager::InputBlockConsumer
{
    // The first channel is read once, here, so stereo pairs must be set before the feed is made.
    WriterFeed(engine::TakeWriter& w, const engine::WaveInputDevice& input)
        : writer(w), firstChannel(input.getFirstChannel())
    {
    }

    void consumeInputBlock(const engine::DeviceManager::InputBlock& block) noexcept override
    {
        // Negative means that no block has come yet. Only the first block sets the position, which
        // tells the checks where in the card's signal the take begins.
        if (firstStreamPosition < 0)
            firstStreamPosition = block.streamPosition;

        // Moves the channel pointers on to the input's own: for a mono input on the card's second
        // channel, the writer's channel 0 is the card's channel 1.
        writer.pushBlock(block.channels + firstChannel, block.numSamples);
    }

    engine::TakeWriter& writer;
    const int firstChannel;
    std::atomic<juce::int64> firstStreamPosition{-1};
};

/** Counts the samples of `decoded` that differ from what the card sent from `firstSample` on. */
int countMismatches(const juce::AudioBuffer<float>& decoded, int firstDeviceChannel, juce::int64 firstSample,
                    double rate)
{
    // One 24-bit step is about 1.2e-7, so the tolerance of 3.0e-8 is a quarter of a step, and a
    // sample that is off by a single step counts as a mismatch.
    int mismatches = 0;

    for (int channel = 0; channel < decoded.getNumChannels(); ++channel)
        for (int i = 0; i < decoded.getNumSamples(); ++i)
            if (std::abs(decoded.getSample(channel, i) -
                         takeSignal(firstDeviceChannel + channel, firstSample + i, rate)) > 3.0e-8f)
                ++mismatches;

    return mismatches;
}

class TakeWriting : public testing::Test
{
protected:
    TakeWriting() { recordingThread.startThread(); }

    ~TakeWriting() override
    {
        // The thread stops before the folder goes, so nothing is still writing there during the
        // deletion.
        recordingThread.stopThread(2000);
        folder.deleteRecursively();
    }

    // Gives a path only. The Podcast folder does not exist yet, so starting a take here also needs
    // that folder to be made.
    juce::File takeFile(const juce::String& name) const { return folder.getChildFile("Podcast").getChildFile(name); }

    juce::TimeSliceThread recordingThread{"recording"};
    // The random part of the name gives each test its own folder.
    const juce::File folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                                  .getChildFile("project-" + juce::Uuid().toDashedString());
};

struct TakeCase
{
    double sampleRate;
    bool stereo;
    int blocks;
};

class TakeWriterFormats : public TakeWriting, public testing::WithParamInterface<TakeCase>
{
};

TEST_P(TakeWriterFormats, WritesTheInputSampleExactAs24BitWavAtTheDeviceRate)
{
    const auto& c = GetParam();
    SimulatedDeviceEngine sim({takeCard(c.sampleRate)});
    auto* card = sim.open("Takes");
    ASSERT_NE(card, nullptr);
    sim.getDevices().setStereoPair(0, c.stereo);
    // The mono cases take the second input, so that a first channel other than 0 is tested too.
    auto& input = *sim.getInputs()[c.stereo ? 0 : 1];
    card->step(3); // the take starts while the card is already running

    auto thumbnail = sim.getEngine().getRecordingThumbnailManager().getThumbnailFor(takeFile("take.wav"));
    engine::TakeWriter writer(takeFile("take.wav"), c.sampleRate, input.getNumChannels(), recordingThread, thumbnail);
    ASSERT_TRUE(writer.start().wasOk());

    WriterFeed feed(writer, input);
    ASSERT_TRUE(sim.getDevices().addInputBlockConsumer(feed));
    card->step(c.blocks);
    sim.getDevices().removeInputBlockConsumer(feed);
    // These blocks come after the removal and must not be in the file: the expected length counts
    // only c.blocks.
    card->step(2);

    const auto expectedSamples = (juce::int64) c.blocks * card->getCurrentBufferSizeSamples();
    EXPECT_EQ(writer.finish(), expectedSamples);
    EXPECT_EQ(writer.getNumSamplesDropped(), 0);
    // Three blocks ran before the feed was added, so the take begins at the fourth.
    EXPECT_EQ(feed.firstStreamPosition, 3 * card->getCurrentBufferSizeSamples());

    const auto decoded = halden::test::readAudioFile(writer.getFile());
    EXPECT_EQ(decoded.sampleRate, c.sampleRate);
    ASSERT_EQ(decoded.samples.getNumChannels(), input.getNumChannels());
    ASSERT_EQ(decoded.samples.getNumSamples(), expectedSamples);
    EXPECT_EQ(countMismatches(decoded.samples, input.getFirstChannel(), feed.firstStreamPosition, c.sampleRate), 0);

    // The decoded floats do not show how the samples are stored, so a separate tool reports the
    // bit depth and confirms the rest of the header.
    const auto sox = halden::test::runSoxi(writer.getFile());
    ASSERT_TRUE(sox.ok);
    EXPECT_EQ(sox.bitsPerSample, 24);
    EXPECT_EQ(sox.sampleRate, (int) c.sampleRate);
    EXPECT_EQ(sox.channels, input.getNumChannels());
    EXPECT_EQ(sox.numSamples, expectedSamples);

    EXPECT_EQ(thumbnail->nextSampleNum, expectedSamples);
    EXPECT_EQ(thumbnail->sampleRate, c.sampleRate);
    EXPECT_EQ(thumbnail->thumb.getNumChannels(), input.getNumChannels());
    // Stereo takes peak at 0.5 and mono ones, from the card's second channel, at 0.4; the limit
    // lies below both.
    EXPECT_GT(thumbnail->thumb.getApproximatePeak(), 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Takes, TakeWriterFormats,
                         testing::Values(TakeCase{48000.0, true, 40}, TakeCase{48000.0, false, 41},
                                         TakeCase{44100.0, true, 1}, TakeCase{96000.0, false, 700}),
                         [](const auto& info)
                         {
                             const auto& take = info.param;
                             // The first case, for example, passes "48000 Hz stereo 40 blocks" to
                             // caseName.
                             return caseName(juce::String(juce::roundToInt(take.sampleRate)) + " Hz " +
                                             (take.stereo ? "stereo " : "mono ") + juce::String(take.blocks) +
                                             " blocks");
                         });

TEST_F(TakeWriting, AFileLeftMidTakeStillOpensWithAllButItsLastSecond)
{
    constexpr double rate = 48000.0;
    SimulatedDeviceEngine sim({takeCard(rate)});
    auto* card = sim.open("Takes");
    ASSERT_NE(card, nullptr);
    auto& input = *sim.getInputs()[0];

    engine::TakeWriter writer(takeFile("abandoned.wav"), rate, 1, recordingThread);
    ASSERT_TRUE(writer.start().wasOk());
    WriterFeed feed(writer, input);
    sim.getDevices().addInputBlockConsumer(feed);

    // About 2.8 seconds in real-time-sized slices (so the FIFO never overflows), ending between
    // two flushes: the file's header then lags behind the samples already on disk.
    const int blocksPerSlice = 40, slices = 13;
    for (int i = 0; i < slices; ++i)
    {
        card->step(blocksPerSlice);
        const auto pushed = (juce::int64)(i + 1) * blocksPerSlice * card->getCurrentBufferSizeSamples();
        // Only an exact match ends the wait in time, so a dropped sample would fail the test here.
        // It also empties the FIFO before the next slice.
        ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return writer.getNumSamplesWritten() == pushed; }));
    }

    const auto pushed = writer.getNumSamplesWritten();
    auto snapshot = folder.getChildFile("snapshot.wav");
    // Copied while the writer is still open, so the snapshot stands for the file that a crash at
    // this moment would leave.
    ASSERT_TRUE(writer.getFile().copyFileTo(snapshot));

    const auto decoded = halden::test::readAudioFile(snapshot);
    ASSERT_EQ(decoded.samples.getNumChannels(), 1);
    // The header may lag by up to a second, 48000 samples. With blocks of 256, for example, 520
    // blocks push 133120 samples and at least 85120 must be readable.
    EXPECT_GE(decoded.samples.getNumSamples(), pushed - (juce::int64) rate);
    EXPECT_EQ(countMismatches(decoded.samples, 0, feed.firstStreamPosition, rate), 0);

    const auto sox = halden::test::runSoxi(snapshot);
    ASSERT_TRUE(sox.ok);
    EXPECT_EQ(sox.bitsPerSample, 24);
    EXPECT_EQ(sox.numSamples, decoded.samples.getNumSamples());

    sim.getDevices().removeInputBlockConsumer(feed);
    // Closing the take brings the header up to date, so the finished file holds every sample that
    // the snapshot could lack.
    EXPECT_EQ(writer.finish(), pushed);
    EXPECT_EQ(halden::test::readAudioFile(writer.getFile()).samples.getNumSamples(), pushed);
}

TEST_F(TakeWriting, NeverOverwritesAnExistingFile)
{
    auto existing = takeFile("existing.wav");
    ASSERT_TRUE(existing.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE(existing.replaceWithText("an earlier take"));

    engine::TakeWriter writer(existing, 48000.0, 2, recordingThread);
    EXPECT_TRUE(writer.start().failed());
    // Finishing a take that failed to start reports no samples, and must leave the earlier file as
    // it was.
    EXPECT_EQ(writer.finish(), 0);
    EXPECT_EQ(existing.loadFileAsString(), "an earlier take");
}

/** A disk that refuses every write once it is full. */
class FillingDisk : public juce::FileOutputStream
{
public:
    FillingDisk(const juce::File& file, const std::atomic<bool>& isFull) : juce::FileOutputStream(file), full(isFull) {}

    bool write(const void* data, size_t numBytes) override
    {
        // Once the flag is set the base class is not called, so a refused write puts nothing in
        // the file.
        return !full && juce::FileOutputStream::write(data, numBytes);
    }

private:
    // Belongs to the test, which sets it while the recording thread is writing; hence the atomic.
    const std::atomic<bool>& full;
};

TEST_F(TakeWriting, WhatComesAfterAWriteTheDiskRefusedIsCountedAsLost)
{
    constexpr double rate = 48000.0;
    SimulatedDeviceEngine sim({takeCard(rate)});
    auto* card = sim.open("Takes");
    ASSERT_NE(card, nullptr);

    std::atomic<bool> diskFull{false};
    // The opener hands the writer a FillingDisk in place of an ordinary stream. It refers to
    // diskFull, which is declared first and so outlives the writer.
    engine::TakeWriter writer(takeFile("full.wav"), rate, 1, recordingThread, nullptr,
                              [&](const juce::File& file) { return std::make_unique<FillingDisk>(file, diskFull); });
    ASSERT_TRUE(writer.start().wasOk());
    WriterFeed feed(writer, *sim.getInputs()[0]);
    sim.getDevices().addInputBlockConsumer(feed);
    const auto blockSize = (juce::int64) card->getCurrentBufferSizeSamples();

    card->step(20);
    // All 20 blocks must be written before the disk fills up; otherwise some would be refused and
    // the counts below would vary from run to run.
    ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return writer.getNumSamplesWritten() == 20 * blockSize; }));
    diskFull = true;
    card->step(30);
    // Each sample ends up either written or dropped, so the sum reaches 50 blocks once the
    // recording thread has dealt with everything: 20 written and 30 lost.
    ASSERT_TRUE(halden::test::runMessageLoopUntil(
        [&] { return writer.getNumSamplesWritten() + writer.getNumSamplesDropped() == 50 * blockSize; }));
    sim.getDevices().removeInputBlockConsumer(feed);

    EXPECT_TRUE(writer.hasWriteFailed());
    EXPECT_EQ(writer.finish(), 20 * blockSize);
    EXPECT_EQ(writer.getNumSamplesDropped(), 30 * blockSize) << "every sample the disk did not take";
}

TEST_F(TakeWriting, AFullFifoDropsAndCountsInsteadOfBlocking)
{
    // A writer that is never started stands for a recording thread that has stalled.
    engine::TakeWriter writer(takeFile("stalled.wav"), 8000.0, 1, recordingThread);
    std::vector<float> block(1024, 0.25f);
    const float* channels[] = {block.data()};

    // Pushes 40 * 1024 = 40960 samples, 5.12 seconds at 8000 Hz, while nothing empties the FIFO.
    // If pushBlock waited for space, this loop would not end.
    for (int i = 0; i < 40; ++i)
        writer.pushBlock(channels, (int) block.size());

    EXPECT_GT(writer.getNumSamplesDropped(), 0);
    // Fewer than all were dropped, so the FIFO took what it had room for before it began to drop.
    EXPECT_LT(writer.getNumSamplesDropped(), 40 * 1024);
}

} // namespace

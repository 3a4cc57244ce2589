/*
 * Drives playback, recording and input monitoring through a simulated sound card and compares what
 * comes out, or what lands in the take files, with signals that can be computed for a given
 * sample. The fixture opens the card and an edit with two tracks; audio time moves on when a test
 * steps the card, on the test's own thread, while work the engine posts needs the message loop to
 * run. A recording test arms the inputs, starts the transport, steps blocks, stops, and then reads
 * clips and files. A derived fixture puts a disk that can stall under the takes, and two tests
 * without a fixture check how take files are named and recognised.
 */
#include "../Devices/SimulatedDeviceEngine.h"
#include "../Effects/AllocationCounter.h"
#include "../Hosting/HostingFixtures.h"
#include "Support/MessageLoop.h"
#include "Support/SignalFiles.h"
#include "Support/StallableTakeDisk.h"
#include "Support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

using namespace halden::test;

// At this rate a block of 256 samples lasts about 5.33 ms. The tests count time in blocks, so 150
// blocks are 38400 samples, or 0.8 s.
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** Every channel its own quantised sine, so a lost, shifted or swapped sample shows. */
float inputSignal(int channel, juce::int64 sample, double sampleRate)
{
    // Channel 0 is 211 Hz at a level of 0.4, channel 3 is 682 Hz at 0.25. Rounding to 24 bits here
    // lets a 24-bit take be compared with this function directly, without allowing for the
    // rounding of the file.
    const auto frequency = 211.0 + 157.0 * channel;
    return quantiseTo24Bit((0.4 - 0.05 * channel) *
                           std::sin(juce::MathConstants<double>::twoPi * frequency * (double) sample / sampleRate));
}

// The four inputs are fed by inputSignal, so the expected content of a take follows from its
// channel and the number of samples delivered before it began.
SimulatedDeviceSpec playbackCard()
{
    SimulatedDeviceSpec spec;
    spec.name = "Playback Card";
    spec.inputChannelNames = {"In 1", "In 2", "In 3", "In 4"};
    spec.sampleRate = rate;
    spec.blockSize = blockSize;
    spec.signal = inputSignal;
    return spec;
}

// Each test gets its own engine, project folder and edit. The card is opened in the constructor,
// where a fatal GoogleTest assertion can't be used, so the tests check `card` themselves before
// they touch it.
class Playback : public testing::Test
{
protected:
    explicit Playback(engine::TakeWriter::StreamOpener openTakeStream = {})
        : sim({playbackCard()}, std::move(openTakeStream))
    {
        card = sim.open("Playback Card");
        projectFolder.createDirectory();
        project = TestEngine::makeProjectTree(sim.getEngine());
        // Comes last because the edit is built from the project tree and folder set up above.
        openEdit();
    }

    ~Playback() override
    {
        // The edit goes before its folder is deleted, so it no longer works with files in there.
        // The engine it runs on is a member and outlives it.
        edit.reset();
        projectFolder.deleteRecursively();
    }

    // Also serves as a reload: calling it again builds a new edit from the same project tree.
    // References taken from the old edit, such as tracks, inputs or the transport, are dead
    // afterwards and must be fetched again.
    void openEdit()
    {
        // The old edit is gone before the new one is built, so two edits never share the tree.
        edit.reset();
        // Local copies let the lambdas below own their paths; naming the members there would
        // capture `this` instead.
        auto file = projectFile;
        auto folder = projectFolder;
        edit = std::make_shared<engine::Edit>(engine::Edit::Options{
            sim.getEngine(), project.getChildWithName(engine::IDs::EDIT), engine::ProjectItemID(1, 0),
            engine::Edit::forEditing, nullptr, 30, [file] { return file; },
            [folder](const juce::String& path) { return folder.getChildFile(path); }});
        // Tops the edit up to two tracks, which the tests reach as track(0) and track(1). A test
        // that needs a third asks for it itself.
        edit->ensureNumberOfAudioTracks(2);
    }

    // Looks the track up anew at each call, so it follows a reopened edit. The index must be one
    // of an existing track.
    engine::AudioTrack& track(int index) const { return *engine::getAudioTracks(*edit)[index]; }
    engine::TransportControl& transport() const { return edit->getTransport(); }

    // Allocates the playback context if there is none yet, so inputs can be routed or listened to
    // before the transport has ever started.
    engine::EditPlaybackContext& context() const
    {
        transport().ensureContextAllocated();
        return *transport().getCurrentPlaybackContext();
    }

    /** Runs blocks and answers what the card's outputs carried. */
    juce::AudioBuffer<float> runBlocks(int numBlocks) const
    {
        // Sample i of the result is the i-th sample played since the call: block b fills samples b
        // * 256 to b * 256 + 255. The buffer is allocated here, so tests that count allocations
        // step the card themselves.
        juce::AudioBuffer<float> captured(2, numBlocks * blockSize);

        for (int block = 0; block < numBlocks; ++block)
        {
            card->step();

            for (int channel = 0; channel < 2; ++channel)
                captured.copyFrom(channel, block * blockSize, card->getLastOutputBlock(), channel, 0, blockSize);
        }

        return captured;
    }

    /** Input 0 (mono "In 1") to track 0 and the pair "In 3 + In 4" to track 1, both armed. */
    void armTwoInputs()
    {
        // Pairing comes before the inputs are fetched, as it changes their list: "In 1", "In 2"
        // and the pair make three, with the pair at index 2.
        sim.getDevices().setStereoPair(1, true);
        const auto inputs = context().getAllInputs();
        // A fatal assertion in a helper leaves the helper, not the test that called it.
        ASSERT_EQ(inputs.size(), 3);

        for (auto* device : sim.getInputs())
        {
            // For the edit file Show.vmq and the track "Track 1" this gives "Show_Track
            // 1_Take_1.wav" in the project's Podcast folder, the name the recording tests look
            // for.
            device->setFilenameMask("%projectdir%/Podcast/%edit%_%track%_Take_%take%");
            device->setMergeMode(engine::WaveInputDevice::getMergeModes()[1]);
        }

        inputs[0]->setTargetTrack(track(0), 0, true);
        inputs[0]->setRecordingEnabled(track(0), true);
        inputs[2]->setTargetTrack(track(1), 0, true);
        inputs[2]->setRecordingEnabled(track(1), true);
        context().rebuild(); // follows the new routes now rather than on its posted update
    }

    /** Samples of `decoded` that differ from device channel `firstChannel` + c from `firstSample` on. */
    static int countMismatches(const juce::AudioBuffer<float>& decoded, int firstChannel, juce::int64 firstSample)
    {
        // The limit of 3.0e-8 is about a quarter of a 24-bit step (some 1.2e-7), so a sample that
        // is off by a single step already counts. A buffer without samples gives 0, which is why
        // tests check the length separately where it matters.
        int mismatches = 0;

        for (int channel = 0; channel < decoded.getNumChannels(); ++channel)
            for (int i = 0; i < decoded.getNumSamples(); ++i)
                if (std::abs(decoded.getSample(channel, i) -
                             inputSignal(firstChannel + channel, firstSample + i, rate)) > 3.0e-8f)
                    ++mismatches;

        return mismatches;
    }

    // Declared first and so destroyed last: the project's edit runs on this engine.
    SimulatedDeviceEngine sim;
    SimulatedAudioIODevice* card = nullptr;
    // Created by the constructor and deleted with everything in it by the destructor, so a test
    // starts without takes from an earlier one and numbering begins at 1.
    juce::File projectFolder =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("PlaybackProject");
    // Built from projectFolder, so it has to stay declared after it.
    juce::File projectFile = projectFolder.getChildFile("Show.vmq");
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;
};

TEST_F(Playback, PlaysTheClipsSampleExactAndFollowsMuteAndSoloAtOnce)
{
    ASSERT_NE(card, nullptr);
    auto source = projectFolder.getChildFile("Podcast").getChildFile("tone.wav");
    source.getParentDirectory().createDirectory();
    ASSERT_TRUE(writeSineFile(source, {rate, {440.0}, 48000, 0.5f, 24}));
    const auto decoded = readAudioFile(source);
    // The clip covers samples 12000 to 35999. Neither edge falls on a block boundary (12000 / 256
    // = 46.875), so the comparison also covers a start and an end in the middle of a block.
    track(0).insertWaveClip("tone", source, {{0.25, 0.75}, 0.0}, false);

    transport().play(false);
    EXPECT_TRUE(transport().isPlaying());
    const auto played = runBlocks(150);
    // The position is that of the start of the last block played, hence 149 blocks after 150 were
    // run.
    EXPECT_DOUBLE_EQ(transport().getCurrentPosition(), 149.0 * blockSize / rate);

    int mismatches = 0;
    for (int i = 0; i < played.getNumSamples(); ++i)
    {
        // Negative before the clip starts. Outside the clip's 24000 samples silence is expected,
        // within them the decoded file, on both outputs since the file is mono.
        const auto clipSample = i - (int) (0.25 * rate);
        const auto expected =
            clipSample >= 0 && clipSample < (int) (0.5 * rate) ? decoded.samples.getSample(0, clipSample) : 0.0f;

        for (int channel = 0; channel < 2; ++channel)
            if (std::abs(played.getSample(channel, i) - expected) > 1.0e-6f)
                ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);

    // Back into the clip: mute and solo apply from the very next block.
    transport().setCurrentPosition(0.3);
    // This block's output is not looked at; the next one is the first to be measured. The five
    // blocks from here on take about 27 ms, so the position stays well inside the clip, which ends
    // at 0.75 s.
    runBlocks(1);
    EXPECT_GT(runBlocks(1).getMagnitude(0, blockSize), 0.1f);
    track(0).setMute(true);
    // Exactly zero: the whole block must be silent, with no tail of a fade left in it.
    EXPECT_EQ(runBlocks(1).getMagnitude(0, blockSize), 0.0f);
    track(0).setMute(false);
    track(1).setSolo(true);
    EXPECT_EQ(runBlocks(1).getMagnitude(0, blockSize), 0.0f);
    track(1).setSolo(false);
    EXPECT_GT(runBlocks(1).getMagnitude(0, blockSize), 0.1f);

    // Playback runs on past the end until stopped, and stops where it is.
    transport().setCurrentPosition(2.0);
    runBlocks(3);
    EXPECT_TRUE(transport().isPlaying());
    transport().stop(false, false);
    // Three blocks were run from 2.0 s, so the position is two blocks further, by the same rule as
    // above, and stopping doesn't move it.
    EXPECT_DOUBLE_EQ(transport().getCurrentPosition(), 2.0 + 2.0 * blockSize / rate);
    EXPECT_EQ(runBlocks(2).getMagnitude(0, 2 * blockSize), 0.0f);
}

TEST_F(Playback, AStretchedClipIsHeardAsSoonAsItsProxyIsReady)
{
    ASSERT_NE(card, nullptr);
    auto source = projectFolder.getChildFile("Podcast").getChildFile("stretched.wav");
    source.getParentDirectory().createDirectory();
    ASSERT_TRUE(writeSineFile(source, {rate, {440.0}, 20 * 48000, 0.5f, 24}));
    // Twenty seconds of audio at half speed fill the forty seconds of the clip.
    auto clip = track(0).insertWaveClip("stretched", source, {{0.0, 40.0}, 0.0}, false);
    clip->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
    clip->setSpeedRatio(0.5);
    edit->restartPlayback(); // built at once, while the proxy of twenty seconds is still being made
    transport().play(false);

    // Silent while pending (the thumbnail shows it); heard once made, without any edit.
    const auto heard = [&]
    {
        // Rewinds on each poll, so a proxy that takes long to make doesn't let playback run away
        // from the spot. Of the four blocks the first two are skipped and the last two measured.
        transport().setCurrentPosition(0.5);
        return runBlocks(4).getMagnitude(0, 2 * blockSize, 2 * blockSize) > 0.1f;
    };
    EXPECT_TRUE(runMessageLoopUntil(heard, 60000));
    EXPECT_TRUE(clip->getPlaybackFile().getFile().existsAsFile());
    transport().stop(false, false);
}

TEST_F(Playback, RecordsAMonoAndAStereoInputOntoTwoTracksInOneUndoStep)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    // Cleared so that the check after the stop shows a change made by the recording.
    edit->resetChangedStatus();
    transport().setCurrentPosition(1.0);
    // Taken with no block run between here and the start of recording, so it is the device sample
    // at which both takes begin.
    const auto firstInputSample = card->getSamplesDelivered();

    ASSERT_TRUE(transport().record(false, false));
    EXPECT_TRUE(transport().isRecording());
    const auto inputs = context().getAllInputs();
    EXPECT_TRUE(inputs[0]->isRecordingActive());
    EXPECT_DOUBLE_EQ(inputs[0]->getPunchInTime(), 1.0);
    // "In 2" was never armed, so it takes no part although the transport is recording.
    EXPECT_FALSE(inputs[1]->isRecording());
    EXPECT_TRUE(inputs[0]->getRecordingFile().existsAsFile());

    runBlocks(40);
    transport().stop(false, false);
    EXPECT_FALSE(transport().isRecording());
    // -1.0 is the answer of an input that is not recording.
    EXPECT_EQ(inputs[0]->getPunchInTime(), -1.0);
    EXPECT_TRUE(edit->hasChangedSinceSaved());

    const struct
    {
        // The pair records two channels starting at device channel 2, so its file is compared with
        // the signals of channels 2 and 3; the mono input is compared with channel 0.
        int track, channels, firstChannel;
        const char* name;
    } expectations[] = {{0, 1, 0, "Show_Track 1_Take_1"}, {1, 2, 2, "Show_Track 2_Take_1"}};

    for (auto& expected : expectations)
    {
        SCOPED_TRACE(expected.name);
        const auto& clips = track(expected.track).getClips();
        ASSERT_EQ(clips.size(), 1);
        EXPECT_EQ(clips[0]->getName(), expected.name);
        EXPECT_DOUBLE_EQ(clips[0]->getPosition().getStart(), 1.0);
        EXPECT_DOUBLE_EQ(clips[0]->getPosition().getLength(), 40.0 * blockSize / rate);
        EXPECT_EQ(clips[0]->getPosition().getOffset(), 0.0);
        // The clip keeps its file as a path relative to the project folder.
        EXPECT_EQ(clips[0]->state[engine::IDs::source].toString(), "Podcast/" + juce::String(expected.name) + ".wav");

        const auto file = projectFolder.getChildFile("Podcast").getChildFile(juce::String(expected.name) + ".wav");
        const auto info = runSoxi(file);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.sampleRate, 48000);
        EXPECT_EQ(info.bitsPerSample, 24);
        EXPECT_EQ(info.channels, expected.channels);
        // 40 blocks of 256 are 10240 samples, about 0.213 s. With the length fixed here and no
        // mismatch below, nothing is lost, doubled or shifted.
        EXPECT_EQ(info.numSamples, 40 * blockSize);
        EXPECT_EQ(countMismatches(readAudioFile(file).samples, expected.firstChannel, firstInputSample), 0);
    }

    // A single undo has to remove the clips of both tracks.
    edit->undoOrRedo(true);
    EXPECT_TRUE(track(0).getClips().isEmpty());
    EXPECT_TRUE(track(1).getClips().isEmpty());
}

TEST_F(Playback, PunchesInAndOutAtTheLoopPoints)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    edit->recordingPunchInOut = true;
    // The points are set in reverse order on purpose: the range still runs from the smaller, 0.5
    // s, to the larger, 0.75 s.
    transport().loopPoint1 = 0.75;
    transport().loopPoint2 = 0.5;
    const auto firstInputSample = card->getSamplesDelivered();

    ASSERT_TRUE(transport().record(false, false));
    // The transport is already recording, but the punch-in point lies ahead, so the input isn't
    // taking anything yet.
    EXPECT_FALSE(context().getAllInputs()[0]->isRecordingActive());
    // 200 blocks are about 1.07 s, well past the punch-out point.
    runBlocks(200);
    transport().stop(false, false);

    const auto& clips = track(0).getClips();
    ASSERT_EQ(clips.size(), 1);
    EXPECT_DOUBLE_EQ(clips[0]->getPosition().getStart(), 0.5);
    EXPECT_DOUBLE_EQ(clips[0]->getPosition().getLength(), 0.25);
    const auto file = projectFolder.getChildFile("Podcast/Show_Track 1_Take_1.wav");
    // The take's first sample is the one delivered 24000 samples after the start. That is 93.75
    // blocks, so the punch-in has to be right within a block.
    EXPECT_EQ(countMismatches(readAudioFile(file).samples, 0, firstInputSample + (juce::int64)(0.5 * rate)), 0);
}

TEST_F(Playback, DiscardedAndEmptyTakesAreDeleted)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    ASSERT_TRUE(transport().record(false, false));
    const auto take = context().getAllInputs()[0]->getRecordingFile();
    runBlocks(10);
    // The first argument discards the recording: neither a file nor a clip may remain, although
    // ten blocks were captured.
    transport().stop(true, false);
    EXPECT_FALSE(take.exists());
    EXPECT_TRUE(track(0).getClips().isEmpty());

    ASSERT_TRUE(transport().record(false, false));
    const auto empty = context().getAllInputs()[0]->getRecordingFile();
    // No block ran since the start, so this take is empty and is deleted even though the stop
    // doesn't ask for it.
    transport().stop(false, false);
    EXPECT_FALSE(empty.exists());
    EXPECT_TRUE(track(0).getClips().isEmpty());
}

TEST_F(Playback, NothingArmedStartsNothing)
{
    ASSERT_NE(card, nullptr);
    // Recording without an armed input is refused, and the transport must not fall back to plain
    // playback.
    EXPECT_FALSE(transport().record(false, false));
    EXPECT_FALSE(transport().isPlaying());
}

TEST_F(Playback, ADeviceClosingMidRecordKeepsWhatWasRecorded)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    ASSERT_TRUE(transport().record(false, false));
    runBlocks(20);
    sim.getDevices().deviceManager.closeAudioDevice();
    // The stop that follows the loss of the device arrives through the message loop, so the test
    // waits for it rather than stopping the transport itself.
    ASSERT_TRUE(runMessageLoopUntil([this] { return !transport().isRecording(); }));

    const auto& clips = track(1).getClips();
    ASSERT_EQ(clips.size(), 1);
    // The 20 blocks delivered before the device closed, 5120 samples, are all in the clip.
    EXPECT_DOUBLE_EQ(clips[0]->getPosition().getLength(), 20.0 * blockSize / rate);
    EXPECT_TRUE(context().getAllInputs().isEmpty());
}

// The transport stays stopped throughout: playInStopEnabled decides whether a monitored input is
// heard in that state.
TEST_F(Playback, MonitoringPassesTheInputThroughItsTrack)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    auto* mic = context().getAllInputs()[0];
    mic->owner.setEndToEnd(true);

    edit->playInStopEnabled = false;
    EXPECT_EQ(runBlocks(2).getMagnitude(0, 2 * blockSize), 0.0f);

    edit->playInStopEnabled = true;
    // The first block after this must carry the input of that same block, so monitoring adds no
    // delay of its own.
    const auto firstInputSample = card->getSamplesDelivered();
    const auto heard = runBlocks(4);
    // Both outputs carry device channel 0, whereas countMismatches would compare the second
    // channel of a buffer with device channel 1. Each side is therefore checked as a mono buffer.
    juce::AudioBuffer<float> left(1, heard.getNumSamples()), right(1, heard.getNumSamples());
    left.copyFrom(0, 0, heard, 0, 0, heard.getNumSamples());
    right.copyFrom(0, 0, heard, 1, 0, heard.getNumSamples());
    EXPECT_EQ(countMismatches(left, 0, firstInputSample), 0);
    EXPECT_EQ(countMismatches(right, 0, firstInputSample), 0);

    track(0).setMute(true);
    EXPECT_EQ(runBlocks(1).getMagnitude(0, blockSize), 0.0f);
}

TEST_F(Playback, MonitoringGoesThroughTheTracksEffectsThenItsFaderWithoutAllocating)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    context().getAllInputs()[0]->owner.setEndToEnd(true);
    edit->playInStopEnabled = true;

    // A gain of -10 dB (the compressor's output gain, the signal well below its threshold) ahead
    // of the track's fader at -6 dB.
    auto gain = edit->getPluginCache().createNewPlugin(engine::CompressorPlugin::xmlTypeName, {});
    ASSERT_NE(gain, nullptr);
    track(0).pluginList.insertPlugin(gain->state, 0);
    auto& compressor = dynamic_cast<engine::CompressorPlugin&>(*gain);
    // A threshold of 1.0 is full scale, while the input peaks at 0.4, so the compressor changes
    // the level by its output gain alone.
    compressor.threshold->setParameter(1.0f, juce::sendNotificationSync);
    compressor.outputGain->setParameter(-10.0f, juce::sendNotificationSync);
    track(0).getVolumePlugin()->setVolumeDb(-6.0f);
    // The fader has to come after the effect in the list, as this order is what the test is about.
    ASSERT_LT(track(0).pluginList.indexOf(gain.get()), track(0).pluginList.indexOf(track(0).getVolumePlugin()));
    runMessageLoopFor(20); // the context follows the new chain
    runBlocks(20);         // the gain settles

    const auto firstInputSample = card->getSamplesDelivered();
    // Allocated before the counter starts, and the loop is written out instead of calling
    // runBlocks, whose own buffer would be counted.
    juce::AudioBuffer<float> heard(2, 8 * blockSize);
    int allocations = 0;
    {
        // The test's thread runs the audio callbacks here.
        AllocationCounter counter;
        for (int block = 0; block < 8; ++block)
        {
            card->step();
            for (int channel = 0; channel < 2; ++channel)
                heard.copyFrom(channel, block * blockSize, card->getLastOutputBlock(), channel, 0, blockSize);
        }
        // Read while still in the scope, before the assertion macros can allocate anything
        // themselves.
        allocations = counter.getCount();
    }
    EXPECT_EQ(allocations, 0);

    // The mono input, 16 dB down on both sides.
    juce::AudioBuffer<float> input(1, heard.getNumSamples());
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample(0, i, inputSignal(0, firstInputSample + i, rate));
    // Levels are compared as RMS over the same 2048 samples of input and output, so the ratio is
    // the gain of the chain: -10 dB and -6 dB make -16 dB.
    const auto inputLevel = input.getRMSLevel(0, 0, input.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_NEAR(juce::Decibels::gainToDecibels(heard.getRMSLevel(channel, 0, heard.getNumSamples()) / inputLevel),
                    -16.0f, 0.1f)
            << channel;

    // Bypassing the effect leaves only the fader.
    gain->setEnabled(false);
    runMessageLoopFor(20);
    // 0.4 times the gain of -6 dB (about 0.501) is a peak near 0.2. The 1024 samples hold more
    // than four periods of the 211 Hz input, so the peak is reached.
    EXPECT_NEAR(runBlocks(4).getMagnitude(0, 0, 4 * blockSize), 0.4f * juce::Decibels::decibelsToGain(-6.0f), 0.01f);
}

TEST_F(Playback, MonitoringThroughAVst3EffectAllocatesNothing)
{
    ASSERT_NE(card, nullptr);
    auto& plugins = sim.getEngine().getPluginManager();
    plugins.pluginScanner.scan(getFixtureFolders());
    auto known = plugins.knownPluginList.getTypes();
    // The tests below rely on the scan of the fixture folders finding exactly one plug-in.
    ASSERT_EQ(known.size(), 1);

    armTwoInputs();
    context().getAllInputs()[0]->owner.setEndToEnd(true);
    edit->playInStopEnabled = true;
    auto gain = edit->getPluginCache().createNewPlugin(engine::ExternalPlugin::xmlTypeName, known.getReference(0));
    ASSERT_NE(gain, nullptr);
    track(0).pluginList.insertPlugin(gain->state, 0);
    auto& external = dynamic_cast<engine::ExternalPlugin&>(*gain);
    ASSERT_NE(external.getAudioPluginInstance(), nullptr) << external.getLoadError();
    auto gainDb = external.getAutomatableParameters()[0];
    // The parameter turns the text "-10" into a value in its own range, so the test needn't know
    // how that range is scaled.
    gainDb->setParameter(gainDb->stringToValue("-10"), juce::sendNotificationSync);
    runMessageLoopFor(20); // the context follows the new chain
    runBlocks(20);

    const auto firstInputSample = card->getSamplesDelivered();
    juce::AudioBuffer<float> heard(2, 8 * blockSize);
    int allocations = 0, byThePlugin = 0;
    {
        // The plug-in's own code is left out: JUCE 7.0.5's VST3 wrapper, built into the test
        // plug-in, copies a channel mapping (a std::vector) on every block, which no host can
        // prevent. What the engine and JUCE's VST3 host do around it is counted.
        AllocationCounter counter("Halden Test Gain.so");
        // Without telling the modules apart, the plug-in's allocations would count against the
        // engine. The skip leaves the test here, so the level check further down doesn't run
        // either.
        if (!counter.isLeavingOutModule())
            GTEST_SKIP() << "this build cannot tell the plug-in's allocations from the host's";
        for (int block = 0; block < 8; ++block)
        {
            card->step();
            for (int channel = 0; channel < 2; ++channel)
                heard.copyFrom(channel, block * blockSize, card->getLastOutputBlock(), channel, 0, blockSize);
        }
        allocations = counter.getCount();
        byThePlugin = counter.getCountInModuleLeftOut();
    }
    EXPECT_EQ(allocations, 0);
    // Put in the test report for information; no limit is set on it.
    RecordProperty("allocationsByThePlugin", byThePlugin);

    juce::AudioBuffer<float> input(1, heard.getNumSamples());
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample(0, i, inputSignal(0, firstInputSample + i, rate));
    // The fader is left alone in this test, so the effect's -10 dB is the whole difference.
    EXPECT_NEAR(juce::Decibels::gainToDecibels(heard.getRMSLevel(0, 0, heard.getNumSamples()) /
                                               input.getRMSLevel(0, 0, input.getNumSamples())),
                -10.0f, 0.1f)
        << "the effect is heard";
}

TEST_F(Playback, StoredDestinationsSurviveEditReloadAndDeviceReopen)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    edit->resetChangedStatus();
    // "In 2" joins "In 1" on track 0. Changing a route must not mark the edit as changed.
    context().getAllInputs()[1]->setTargetTrack(track(0), 1, false);
    EXPECT_FALSE(edit->hasChangedSinceSaved());

    // A juce::ValueTree is a handle to shared data, so `stored` goes on showing the live entries
    // after the edit is reopened, which the checks at the end rely on.
    const auto stored = edit->state.getChildWithName(engine::IDs::INPUTDEVICES);
    const auto mic = stored.getChildWithProperty(engine::IDs::name, "In 1");
    ASSERT_EQ(mic.getNumChildren(), 1);
    EXPECT_EQ(engine::EditItemID::fromVar(mic.getChild(0)[engine::IDs::targetID]), track(0).itemID);
    EXPECT_TRUE((bool) mic.getChild(0)[engine::IDs::armed]);

    // Taken before openEdit replaces the inputs it is read from.
    const auto expected = context().getAllInputs()[2]->destinations;
    openEdit();
    EXPECT_EQ(context().getAllInputs()[2]->destinations, expected);
    EXPECT_TRUE(context().getAllInputs()[0]->isRecordingEnabled(track(0)));
    EXPECT_EQ(edit->getEditInputDevices().getDevicesForTargetTrack(track(0)).size(), 2);

    sim.getDevices().deviceManager.closeAudioDevice();
    // Waits until the inputs of the closed device are gone, so the three found after reopening are
    // new ones that got their destinations back from the stored state.
    runMessageLoopUntil([this] { return context().getAllInputs().isEmpty(); });
    card = sim.open("Playback Card");
    ASSERT_EQ(context().getAllInputs().size(), 3);
    EXPECT_EQ(context().getAllInputs()[2]->destinations, expected);

    // Splitting the pair drops its stored entry; the other inputs keep theirs.
    sim.getInputs()[2]->setStereoPair(false);
    EXPECT_FALSE(stored.getChildWithProperty(engine::IDs::name, "In 3 + In 4").isValid());
    EXPECT_TRUE(stored.getChildWithProperty(engine::IDs::name, "In 1").isValid());
    // With the pair split, the four channels are separate inputs again.
    EXPECT_EQ(context().getAllInputs().size(), 4);
}

TEST_F(Playback, ClipsWhoseOffsetLiesFarBeyondTheirFilePlaySilence)
{
    // A source at the device's rate is copied, one at another rate goes through the mix converter.
    ASSERT_NE(card, nullptr);
    const struct
    {
        const char* name;
        // The offset is in seconds and the file lasts 0.25 s. 300000 s at 48 kHz are 1.44e10
        // samples, beyond a 32-bit integer, and 1e300 s exceed a 64-bit sample count as well.
        double offset, sourceRate;
        bool writtenToTheTree, sounds;
    } cases[] = {
        {"inside the file", 0.0, rate, false, true},
        {"inside the file, 44.1 kHz", 0.0, 44100.0, false, true},
        {"just past the end", 0.25, rate, false, false},
        {"300000 s", 300000.0, rate, false, false},
        {"300000 s written to the tree", 300000.0, rate, true, false},
        {"300000 s written to the tree, 44.1 kHz", 300000.0, 44100.0, true, false},
        {"1e300 s written to the tree", 1.0e300, 44100.0, true, false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto source = projectFolder.getChildFile("Podcast").getChildFile("short.wav");
        source.getParentDirectory().createDirectory();
        ASSERT_TRUE(writeSineFile(source, {c.sourceRate, {440.0}, (int) (0.25 * c.sourceRate), 0.5f, 24}));
        auto clip = track(0).insertWaveClip("short", source, {{0.0, 1.0}, c.writtenToTheTree ? 0.0 : c.offset}, false);

        // Writing the property directly sets the offset on an existing clip, past whatever
        // insertWaveClip does with the one it is given.
        if (c.writtenToTheTree)
            clip->state.setProperty(engine::IDs::offset, c.offset, nullptr);

        transport().play(false);
        float loudest = 0.0f;

        // Wait for the read-ahead thread (for up to a minute), rewinding so the clip's start
        // stays in reach; a silent case gets a few rounds of reading that would have crashed.
        for (int attempt = 0; attempt < 6000 && loudest < 0.1f; ++attempt)
        {
            // Eight blocks from 0.05 s end before 0.1 s, inside the 0.25 s of sound. The loudest
            // value is kept over all rounds, so one audible round is enough to fail a silent case.
            transport().setCurrentPosition(0.05);
            runMessageLoopFor(c.sounds ? 10 : 1);
            const auto played = runBlocks(8);
            loudest = std::max(loudest, played.getMagnitude(0, 0, played.getNumSamples()));

            for (int i = 0; i < played.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(played.getSample(0, i)));

            // Silent cases stop after 21 rounds, as they never reach the level that ends the loop.
            if (!c.sounds && attempt == 20)
                break;
        }

        if (c.sounds)
        {
            EXPECT_GT(loudest, 0.1f);
        }
        else
        {
            EXPECT_EQ(loudest, 0.0f);
        }

        transport().stop(false, false);
        // The clip is taken out and the message loop run before the next case writes the same
        // short.wav again.
        clip->removeFromParentTrack();
        runMessageLoopFor(10);
    }
}

TEST_F(Playback, PlayingRecordingAndMonitoringAllocateNothing)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    context().getAllInputs()[0]->owner.setEndToEnd(true);
    auto source = projectFolder.getChildFile("Podcast").getChildFile("tone.wav");
    source.getParentDirectory().createDirectory();
    ASSERT_TRUE(writeSineFile(source, {rate, {440.0}, 48000, 0.5f, 24}));
    track(0).insertWaveClip("tone", source, {{0.0, 1.0}, 0.0}, false);

    // A longer clip at another rate sets the mix rate: the mix converter and the clip
    // interpolator both run in the callback.
    auto other = projectFolder.getChildFile("Podcast").getChildFile("tone44k1.wav");
    ASSERT_TRUE(writeSineFile(other, {44100.0, {440.0}, 88200, 0.5f, 24}));
    edit->ensureNumberOfAudioTracks(3);
    track(2).insertWaveClip("tone44k1", other, {{0.0, 2.0}, 0.0}, false);
    // Rebuilds playback with the new clips before recording starts.
    edit->restartPlayback();

    ASSERT_TRUE(transport().record(false, false));
    // Two blocks run uncounted, so what the start itself sets up isn't held against steady
    // running.
    runBlocks(2);

    int allocations = 0;
    {
        AllocationCounter counter;
        // 102 blocks in all are about 0.54 s, so both clips, of one and two seconds, are still
        // playing when the count is read.
        card->step(100);
        allocations = counter.getCount();
    }

    EXPECT_EQ(allocations, 0);
    transport().stop(false, false);
}

/** Records onto a disk that stalls when the test says so. */
struct StalledDiskHolder
{
    // Held in a base class because bases are constructed in the order they are listed: the disk
    // exists before Playback's constructor needs its opener, and is destroyed after Playback has
    // dropped the edit and engine. As a plain member it would come too late and go too early.
    StallableTakeDisk disk;
};

class PlaybackOnAStallingDisk : private StalledDiskHolder, public Playback, private engine::TransportControl::Listener
{
protected:
    // The listener belongs to the transport of the edit opened by Playback; a test that calls
    // openEdit() here would have to add it again.
    PlaybackOnAStallingDisk() : Playback(disk.streamOpener()) { transport().addListener(*this); }
    ~PlaybackOnAStallingDisk() override
    {
        // Released first so that no write is still held when the base class takes the edit down,
        // also when a test ended early on an assertion. The transport still exists at this point,
        // as ~Playback runs later.
        disk.release();
        transport().removeListener(*this);
    }

    // Counts the reports and keeps the latest list, so a test can tell one report for all tracks
    // from one per track.
    void recordingLostAudio(const std::vector<engine::TakeLoss>& lost) override
    {
        ++reports;
        losses = lost;
    }

    using StalledDiskHolder::disk;
    int reports = 0;
    std::vector<engine::TakeLoss> losses;
};

TEST_F(PlaybackOnAStallingDisk, TakesLoseOnlyWhatTheirBufferCannotHoldAndTheTransportSaysHowMuchPerTrack)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    ASSERT_TRUE(transport().record(false, false));

    // The recording thread hangs in the write of one take's first block; from then on nothing
    // leaves either take's buffer.
    disk.stall();
    // One block gives the recording thread something to write. Waiting until that write is held
    // makes the amount lost below exact rather than a matter of timing.
    runBlocks(1);
    ASSERT_TRUE(runMessageLoopUntil([&] { return disk.isHoldingAWrite(); }));
    constexpr int stalledBlocks = 940; // five seconds, more than the four a buffer holds
    runBlocks(stalledBlocks);
    // Let go before the stop, so that what the buffers still hold can reach the files.
    disk.release();
    transport().stop(false, false);

    // 191999 of the 240896 samples recorded fit, so each take loses 48897, about 1.02 s.
    constexpr juce::int64 bufferHolds = 4 * (juce::int64) rate - 1;
    constexpr juce::int64 recorded = (1 + stalledBlocks) * blockSize;
    // Checked right after the stop without running the message loop: the report has to arrive
    // within the call.
    ASSERT_EQ(reports, 1) << "one report for the stop";
    ASSERT_EQ(losses.size(), 2u);

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(losses[(size_t) i].trackID, track(i).itemID);
        EXPECT_EQ(losses[(size_t) i].sampleRate, rate);
        ASSERT_EQ(track(i).getClips().size(), 1);
        auto* clip = dynamic_cast<engine::AudioClipBase*>(track(i).getClips()[0]);
        ASSERT_NE(clip, nullptr);
        const auto file = clip->getCurrentSourceFile();
        EXPECT_EQ(losses[(size_t) i].file, file);
        // A sample lost without being counted, or counted though it was written, would break this
        // sum.
        EXPECT_EQ(runSoxi(file).numSamples + losses[(size_t) i].samplesDropped, recorded)
            << "each sample is either in the take or counted as lost";
    }

    // The block being written leaves its buffer only once written, so each take kept four seconds.
    EXPECT_EQ(losses[0].samplesDropped, recorded - bufferHolds);
    EXPECT_EQ(losses[1].samplesDropped, recorded - bufferHolds);
    EXPECT_NEAR(losses[0].getSecondsDropped(), (double) (recorded - bufferHolds) / rate, 1.0e-9);
}

TEST_F(PlaybackOnAStallingDisk, ATakeThatKeptUpReportsNothing)
{
    ASSERT_NE(card, nullptr);
    armTwoInputs();
    ASSERT_TRUE(transport().record(false, false));
    runBlocks(200);
    transport().stop(false, false);
    // A recording without loss sends no report at all, not one with zero samples.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(track(0).getClips().size(), 1);
}

TEST(RecordingFileMask, ExpandsTokensIntoLegalNamesAndNumbersTakes)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("MaskProject");
    // Takes 1 and 2 of the track "Host" already exist, so its next take is 3, while "Guest" starts
    // at 1.
    folder.getChildFile("Podcast").createDirectory();
    folder.getChildFile("Podcast/Show_Host_Take_1.wav").create();
    folder.getChildFile("Podcast/Show_Host_Take_2.wav").create();

    const struct
    {
        const char* mask;
        const char* edit;
        const char* track;
        // A slash in a track's name must not lead into another folder, a token inside a name isn't
        // expanded again, and a mask without the take token gets no number. A mask without the
        // project token is taken relative to the project folder.
        const char* expected;
    } cases[] = {
        {"%projectdir%/Podcast/%edit%_%track%_Take_%take%", "Show", "Host", "Podcast/Show_Host_Take_3.wav"},
        {"%projectdir%/Podcast/%edit%_%track%_Take_%take%", "Show", "Guest", "Podcast/Show_Guest_Take_1.wav"},
        {"%projectdir%/Podcast/%edit%_%track%_Take_%take%", "Show", "../../etc/x", "Podcast/Show_.etcx_Take_1.wav"},
        {"%projectdir%/Podcast/%edit%_%track%_Take_%take%", "a:b", "%take%", "Podcast/ab_%take%_Take_1.wav"},
        {"Podcast/%track%", "Show", "Host", "Podcast/Host.wav"},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        const auto file = engine::RecordingFileMask::createTakeFile(c.mask, {folder, c.edit, c.track});
        EXPECT_EQ(file, folder.getChildFile(c.expected));
        // However the names are spelt, the take stays inside the Podcast folder.
        EXPECT_TRUE(file.isAChildOf(folder.getChildFile("Podcast")));
    }

    folder.deleteRecursively();
}

// None of these files is created, so the answer depends on the path alone.
TEST(RecordingFileMask, KnowsTheTakesOfOneEditByTheirNames)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("MaskProject");
    constexpr const char* mask = "%projectdir%/Podcast/%edit%_%track%_Take_%take%";

    const struct
    {
        const char* mask;
        const char* edit;
        const char* path;
        // An empty track name and one with underscores still match. Take numbers start at 1 and
        // have no leading zeros, so 0 and 07 don't, nor does a file in another folder or with
        // another extension.
        bool isTake;
    } cases[] = {
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_3.wav", true},
        {mask, "Weekly Show", "Podcast/Weekly Show__Take_1.wav", true},
        {mask, "Weekly Show", "Podcast/Weekly Show_Host_Guest_Take_12.wav", true},
        {mask, "a:b", "Podcast/ab_Host_Take_1.wav", true},
        {"Podcast/%track%", "Weekly Show", "Podcast/Host.wav", true},
        {mask, "Weekly Show", "Podcast/Other Show_Track 1_Take_3.wav", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_0.wav", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_07.wav", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_.wav", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_3x.wav", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1_Take_3.mp3", false},
        {mask, "Weekly Show", "Podcast/Weekly Show_Track 1.wav", false},
        {mask, "Weekly Show", "Podcast/sub/Weekly Show_Track 1_Take_3.wav", false},
        {mask, "Weekly Show", "Weekly Show_Track 1_Take_3.wav", false},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::RecordingFileMask::isTakeFileOf(c.mask, folder, c.edit, folder.getChildFile(c.path)),
                  c.isTake);
    }

    // Every take the mask makes is one of them.
    const auto made = engine::RecordingFileMask::createTakeFile(mask, {folder, "a:b", "../x"});
    // Ties the two functions together with names that had to be changed to be legal: "a:b" becomes
    // "ab" on both sides.
    EXPECT_TRUE(engine::RecordingFileMask::isTakeFileOf(mask, folder, "a:b", made)) << made.getFullPathName();
}

} // namespace

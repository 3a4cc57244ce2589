/*
 * Plays a two-tone file into each sink of a private sound server, records the sink's monitor and
 * checks that the same tones come back once, at their level. Recorder and player are separate
 * clients that share the server, and the raw file the recorder writes is polled for progress. The
 * recorder has to be running before the player starts and has to outlast it. When both sinks have
 * been heard the server is destroyed, and its process and runtime folder must be gone.
 */
#include "Support/LiveInput.h"
#include "Support/PrivateSoundServer.h"
#include "Support/SignalFiles.h"
#include "Support/SweepMatch.h"

#include <gtest/gtest.h>

#include <csignal>

namespace halden::test
{
namespace
{

constexpr int CLIENT_TIMEOUT_MS = 60000;
constexpr int SECONDS_PLAYED = 2;

/** A stereo file played into one sink and recorded from its monitor: both channels, each at its
    tone and level, the file's length at most (a stream's first moments, written ahead into what
    the sink has already rendered, can be missing from the monitor). */
void expectHeardBack(const PrivateSoundServer& server, PrivateSoundServer::Side side, const juce::File& folder)
{
    const auto tones = folder.getChildFile("tones.wav");
    SineSignal signal;
    signal.channelFrequencies = {300.0, 700.0};
    signal.numSamples = PrivateSoundServer::sampleRate * SECONDS_PLAYED;
    ASSERT_TRUE(writeSineFile(tones, signal));

    const auto raw = folder.getChildFile("monitor.raw");
    auto recorder = server.record(raw, side);
    // Nothing waits here, so record() must not return before the first frames are on disk. Playing
    // any earlier could lose the start of the tones.
    ASSERT_GT(PrivateSoundServer::countRecordedFrames(raw), 0) << "parec records";
    auto player = server.play(tones, side);
    ASSERT_EQ(player->waitForExit(CLIENT_TIMEOUT_MS), std::optional<int>(0)) << "paplay played the file";
    // The player's exit does not prove that its last samples have reached the recording. Another
    // half second of frames is awaited from this count before the recorder is stopped, so the tail
    // is not cut off.
    const auto played = PrivateSoundServer::countRecordedFrames(raw);
    ASSERT_TRUE(LiveInput::waitUntil(
        [&] { return PrivateSoundServer::countRecordedFrames(raw) > played + PrivateSoundServer::sampleRate / 2; },
        CLIENT_TIMEOUT_MS))
        << "the monitor goes on after the file's end";
    recorder->terminate();

    const auto recorded = PrivateSoundServer::readRecording(raw);
    const auto sounding = soundingPart(recorded, 0.1f);
    // For the two-second file the sounding part may last from 1.75 to 2.01 seconds. A second
    // playing would exceed the upper limit.
    EXPECT_LE(sounding.getLength(), signal.numSamples + PrivateSoundServer::sampleRate / 100) << "once";
    EXPECT_GE(sounding.getLength(), signal.numSamples - PrivateSoundServer::sampleRate / 4);
    // The sounding stretch is copied out so that the silence around it cannot disturb the
    // frequency estimate.
    juce::AudioBuffer<float> tone(recorded.getNumChannels(), sounding.getLength());
    for (int channel = 0; channel < tone.getNumChannels(); ++channel)
    {
        tone.copyFrom(channel, 0, recorded, channel, sounding.getStart(), sounding.getLength());
        EXPECT_NEAR(estimateFrequency(tone, channel, PrivateSoundServer::sampleRate),
                    signal.channelFrequencies[(size_t) channel], 3.0);
        EXPECT_NEAR(tone.getMagnitude(channel, 0, tone.getNumSamples()), signal.amplitude, 0.01) << channel;
    }
}

TEST(PrivateSoundServer, CarriesAFileThroughEachSinkToItsMonitorAndStopsOnlyItself)
{
    juce::TemporaryFile home{juce::String(), juce::TemporaryFile::useHiddenFile};
    ASSERT_TRUE(home.getFile().createDirectory());
    int serverPid = -1;
    {
        // The inner scope ends the server's life before the checks below, which is why the process
        // ID is kept outside it.
        PrivateSoundServer server(home.getFile());
        ASSERT_TRUE(server.isRunning()) << server.getLog();
        serverPid = server.getPid();
        EXPECT_TRUE(home.getFile().getChildFile(".asoundrc").existsAsFile());
        for (auto side : {PrivateSoundServer::Side::input, PrivateSoundServer::Side::output})
        {
            SCOPED_TRACE(PrivateSoundServer::getSinkName(side));
            ASSERT_NO_FATAL_FAILURE(expectHeardBack(server, side, home.getFile()));
        }
    }
    // Signal 0 sends nothing and just asks whether the process exists. An ended child that has not
    // been waited for still counts as existing, so the server's destructor must also have reaped
    // it.
    EXPECT_NE(kill(serverPid, 0), 0) << "the server has ended";
    EXPECT_FALSE(home.getFile().getChildFile(".xdg-runtime").exists()) << "its runtime folder goes with it";
    home.getFile().deleteRecursively();
}

} // namespace
} // namespace halden::test

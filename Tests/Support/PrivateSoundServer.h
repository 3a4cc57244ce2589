#pragma once

#include "Support/SpawnedProcess.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halden::test
{

/** A sound server of the test's own (the desktop's PulseAudio daemon, started without its default
    script) with two null sinks in place of sound hardware: programs run with getEnvironment()
    record the input sink's monitor and play into the output sink through ALSA's default device,
    as on a desktop and in real time. What a test plays into the input reaches the programs as
    their microphones; what they play, a test records from the output. Keeping the two apart
    means a program's own output never comes back into its input.

    Its configuration lies in the given home: the client configuration (autospawn off, so no client
    of it ever starts another server) and an .asoundrc whose default device is the pulse plug-in.
    Its runtime folder, with the server's only socket, is a private one of its own under /tmp, short
    enough for a Unix socket address wherever the home lies. Programs not given its environment
    never find it. The server and its runtime folder go with this object; only its own process is
    stopped. */
class PrivateSoundServer
{
public:
    /** The rate the program prefers for its device, so that it opens it without resampling. */
    static constexpr int sampleRate = 48000;
    static constexpr int numChannels = 2;

    /** Which of the two sinks: what the programs hear, or what they play. */
    enum class Side
    {
        input,
        output
    };

    /** Starts the server and waits until it answers (see isRunning()). */
    explicit PrivateSoundServer(const juce::File& home, int startTimeoutMs = 60000);
    ~PrivateSoundServer();

    /** True when the server started and answered a client. */
    bool isRunning() const { return running; }
    /** The server's process, or -1. */
    int getPid() const { return server != nullptr ? server->getPid() : -1; }
    /** What the server wrote about itself, for a failure's message. */
    juce::String getLog() const;

    /** HOME, XDG_RUNTIME_DIR, PULSE_SERVER, PULSE_CLIENTCONFIG, PULSE_SINK (the output sink) and
        PULSE_SOURCE (the input sink's monitor), "NAME=value", that a child needs to use this server. */
    std::vector<std::string> getEnvironment() const;
    const juce::File& getHome() const { return home; }
    const juce::File& getRuntimeFolder() const { return runtime; }
    static std::string getSinkName(Side);
    static std::string getMonitorName(Side);

    /** paplay playing an audio file into a sink; it ends by itself at the file's end. */
    std::unique_ptr<SpawnedProcess> play(const juce::File& audioFile, Side into = Side::input) const;
    /** parec recording a sink's monitor as raw interleaved 32-bit float frames into the file, at
        this server's rate and channel count, until it is terminated. Returns once the first frames
        are in the file (or the time-out passed), so what plays from then on is recorded. A monitor
        runs in real time, silent while nothing plays. */
    std::unique_ptr<SpawnedProcess> record(const juce::File& rawFile, Side from = Side::output,
                                           int startTimeoutMs = 60000) const;
    /** How many frames a recording has written so far. */
    static int countRecordedFrames(const juce::File& rawFile);
    /** The frames a recording has written so far: deinterleaved, empty when there are none. */
    static juce::AudioBuffer<float> readRecording(const juce::File& rawFile);

    /** Runs a client of the server (pactl, paplay, ...) to its end; its exit code, or nothing
        when it did not end within the time-out. Its output goes to `output` when given. */
    std::optional<int> runClient(const std::vector<std::string>& arguments, int timeoutMs = 30000,
                                 const juce::File& output = {}) const;

private:
    bool writeConfiguration() const;
    std::vector<std::string> serverEnvironment() const;
    bool waitUntilAnswering(int timeoutMs) const;

    juce::File home, runtime, clientConfig, daemonConfig, logFile;
    std::unique_ptr<SpawnedProcess> server;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE(PrivateSoundServer)
};

} // namespace halden::test

#include "Support/PrivateSoundServer.h"

#include <cstdlib>
#include <sys/stat.h>
#include <sys/un.h>

namespace halden::test
{

namespace
{
// parec's own default hands the frames over seconds apart.
constexpr int recordingLatencyMs = 20;
// A player starved of the processor for less than this never leaves a gap in what it plays.
constexpr int playingLatencyMs = 2000;

std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

juce::File socketOf(const juce::File& runtime)
{
    return runtime.getChildFile("pulse/native");
}

bool fitsSocketAddress(const juce::File& socket)
{
    return (size_t) socket.getFullPathName().getNumBytesAsUTF8() < sizeof(sockaddr_un::sun_path);
}

/** A private folder straight under /tmp: a test's temp folder can lie too deep for a socket's
    address. None when it cannot be made. */
juce::File makeRuntimeFolder()
{
    std::string pattern = "/tmp/halden-sound-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? juce::File(pattern) : juce::File();
}
} // namespace

PrivateSoundServer::PrivateSoundServer(const juce::File& h, int startTimeoutMs)
    : home(h), runtime(makeRuntimeFolder()), clientConfig(h.getChildFile(".config/pulse/client.conf")),
      daemonConfig(h.getChildFile(".config/pulse/daemon.conf")), logFile(h.getChildFile("pulseaudio.log"))
{
    if (runtime == juce::File() || !fitsSocketAddress(socketOf(runtime)) || !writeConfiguration())
        return;

    std::vector<std::string> modules;
    for (auto side : {Side::input, Side::output})
        modules.push_back("module-null-sink sink_name=" + getSinkName(side) + " rate=" + std::to_string(sampleRate) +
                          " channels=" + std::to_string(numChannels) +
                          " channel_map=front-left,front-right format=float32le");
    modules.push_back("module-native-protocol-unix auth-anonymous=1 socket=" + pathOf(socketOf(runtime)));
    // No default script, so nothing but these modules: no hardware, no X11 or D-Bus publishing.
    std::vector<std::string> arguments{"/usr/bin/pulseaudio", "-n",          "--daemonize=no", "--exit-idle-time=-1",
                                       "--use-pid-file=no",   "--system=no", "--realtime=no",  "--high-priority=yes",
                                       "--log-target=stderr"};
    for (const auto& module : modules)
    {
        arguments.emplace_back("-L");
        arguments.push_back(module);
    }
    server = std::make_unique<SpawnedProcess>(arguments, serverEnvironment(), std::string(), pathOf(logFile));
    running = server->isStarted() && waitUntilAnswering(startTimeoutMs) &&
              // Also for clients that take the server's defaults rather than the environment's.
              runClient({"/usr/bin/pactl", "set-default-sink", getSinkName(Side::output)}) == std::optional<int>(0) &&
              runClient({"/usr/bin/pactl", "set-default-source", getMonitorName(Side::input)}) == std::optional<int>(0);
}

PrivateSoundServer::~PrivateSoundServer()
{
    if (server != nullptr)
        server->terminate();
    if (runtime != juce::File())
        runtime.deleteRecursively();
}

juce::String PrivateSoundServer::getLog() const
{
    return logFile.loadFileAsString();
}

bool PrivateSoundServer::writeConfiguration() const
{
    // The server checks that its runtime folder is private.
    if (!runtime.createDirectory() || chmod(runtime.getFullPathName().toRawUTF8(), 0700) != 0)
        return false;
    if (!clientConfig.getParentDirectory().createDirectory())
        return false;
    // The hint lists "default" among the devices, as a desktop's configuration does.
    // A client's extra channels stay silent rather than copies of the sink's two, so each input
    // has one source; float sinks neither round nor clip what the programs play.
    return clientConfig.replaceWithText("autospawn = no\n") &&
           daemonConfig.replaceWithText("enable-remixing = no\n"
                                        "default-sample-format = float32le\n"
                                        "default-sample-rate = " +
                                        juce::String(sampleRate) + "\n") &&
           home.getChildFile(".asoundrc")
               .replaceWithText("pcm.!default {\n"
                                "    type pulse\n"
                                "    hint {\n"
                                "        show on\n"
                                "        description \"Default ALSA Output (the test's own sound server)\"\n"
                                "    }\n"
                                "}\n"
                                "ctl.!default {\n"
                                "    type pulse\n"
                                "}\n");
}

std::vector<std::string> PrivateSoundServer::getEnvironment() const
{
    return {"HOME=" + pathOf(home),
            "XDG_RUNTIME_DIR=" + pathOf(runtime),
            "PULSE_SERVER=unix:" + pathOf(socketOf(runtime)),
            "PULSE_CLIENTCONFIG=" + pathOf(clientConfig),
            "PULSE_SINK=" + getSinkName(Side::output),
            "PULSE_SOURCE=" + getMonitorName(Side::input)};
}

std::vector<std::string> PrivateSoundServer::serverEnvironment() const
{
    // Without a session bus or a display it announces itself nowhere else.
    return {"HOME=" + pathOf(home),
            "XDG_RUNTIME_DIR=" + pathOf(runtime),
            "XDG_CONFIG_HOME=" + pathOf(home.getChildFile(".config")),
            "PULSE_CLIENTCONFIG=" + pathOf(clientConfig),
            "PULSE_CONFIG=" + pathOf(daemonConfig),
            "DBUS_SESSION_BUS_ADDRESS=disabled:",
            "DISPLAY="};
}

std::string PrivateSoundServer::getSinkName(Side side)
{
    return side == Side::input ? "halden_test_input" : "halden_test_output";
}

std::string PrivateSoundServer::getMonitorName(Side side)
{
    return getSinkName(side) + ".monitor";
}

bool PrivateSoundServer::waitUntilAnswering(int timeoutMs) const
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        if (runClient({"/usr/bin/pactl", "info"}, timeoutMs) == std::optional<int>(0))
            return true;
        if (server->waitForExit(100).has_value())
            return false; // it gave up; its log says why
    }
    return false;
}

std::unique_ptr<SpawnedProcess> PrivateSoundServer::play(const juce::File& audioFile, Side into) const
{
    return std::make_unique<SpawnedProcess>(
        std::vector<std::string>{"/usr/bin/paplay", "--device=" + getSinkName(into),
                                 "--latency-msec=" + std::to_string(playingLatencyMs), pathOf(audioFile)},
        getEnvironment());
}

std::unique_ptr<SpawnedProcess> PrivateSoundServer::record(const juce::File& rawFile, Side from,
                                                           int startTimeoutMs) const
{
    auto recorder = std::make_unique<SpawnedProcess>(
        std::vector<std::string>{"/usr/bin/parec", "--device=" + getMonitorName(from), "--raw", "--format=float32le",
                                 "--latency-msec=" + std::to_string(recordingLatencyMs),
                                 "--rate=" + std::to_string(sampleRate), "--channels=" + std::to_string(numChannels)},
        getEnvironment(), pathOf(rawFile));
    // Connecting takes a while; what plays before the first frames arrive would be missing.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) startTimeoutMs;
    while (recorder->isStarted() && countRecordedFrames(rawFile) == 0 &&
           juce::Time::getMillisecondCounter() < deadline && !recorder->waitForExit(10).has_value())
    {
    }
    return recorder;
}

int PrivateSoundServer::countRecordedFrames(const juce::File& rawFile)
{
    return (int) (rawFile.getSize() / (juce::int64)(sizeof(float) * numChannels));
}

juce::AudioBuffer<float> PrivateSoundServer::readRecording(const juce::File& rawFile)
{
    juce::MemoryBlock bytes;
    rawFile.loadFileAsData(bytes);
    const auto numFrames = (int) (bytes.getSize() / (sizeof(float) * numChannels));
    juce::AudioBuffer<float> audio(numChannels, numFrames);
    const auto* interleaved = static_cast<const float*>(bytes.getData());
    for (int channel = 0; channel < numChannels; ++channel)
        for (int frame = 0; frame < numFrames; ++frame)
            audio.setSample(channel, frame, interleaved[frame * numChannels + channel]);
    return audio;
}

std::optional<int> PrivateSoundServer::runClient(const std::vector<std::string>& arguments, int timeoutMs,
                                                 const juce::File& output) const
{
    SpawnedProcess client(arguments, getEnvironment(), output == juce::File() ? std::string() : pathOf(output));
    if (!client.isStarted())
        return std::nullopt;
    return client.waitForExit(timeoutMs);
}

} // namespace halden::test

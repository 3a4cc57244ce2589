#pragma once

#include "MIDI/MarluneManager.h"
#include "Support/FakeAudioDeviceType.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <future>

namespace halden::test
{

/** What a manager's listener heard, in order, with the thread each call came on. */
class RecordingMarluneListener : public Orvantis::MarluneManager::Listener
{
public:
    struct SDInfo
    {
        uint64_t capacity, used;
        bool writeProtected;
        uint8_t status;
        bool onMessageThread;
    };

    void onConnectionStatusChanged(Orvantis::MarluneManager*) override { add("connection"); }
    void onPreAudioStop(Orvantis::MarluneManager*) override { add("preAudioStop"); }
    void onPostAudioRestart(Orvantis::MarluneManager*) override { add("postAudioRestart"); }
    void onRecordtStatusChanged(Orvantis::MarluneManager*, bool recording) override
    {
        add(recording ? "recording" : "not recording");
    }
    void onGetSDInfo(Orvantis::MarluneManager*, uint64_t capacity, uint64_t used, bool wp, uint8_t status) override;

    juce::StringArray getCalls() const;
    std::vector<SDInfo> getSDInfos() const;
    int count(const juce::String& call) const;
    void clear();

private:
    void add(const juce::String&);

    juce::CriticalSection lock;
    juce::StringArray calls;
    std::vector<SDInfo> sdInfos;
};

/** A manager wired to a simulated Marlune 4 through the in-process port, the fake volume source
    and a fake audio device, with hand-over delays at a fiftieth of their nominal length. */
class DeviceLinkTest : public ::testing::Test
{
protected:
    static constexpr double TIME_SCALE = 0.02;
    /** Real ms: five times the product's, so that a loaded or instrumented machine never loses an
        answer the device did send. Bounds on durations count it through the timing. */
    static constexpr int ANSWER_TIMEOUT_MS = 500;

    DeviceLinkTest();
    ~DeviceLinkTest() override;

    /** Builds the manager and the device; the device is plugged in unless told otherwise. */
    void start(bool openAudioDevice = true, bool plug = true,
               SimulatedDevice::Model model = SimulatedDevice::Model::Marlune4);
    /** Replaces the device made by start() with one that holds this card, plugs it in and connects. */
    void plugDeviceWith(const SimCard&);
    /** One poll tick on the message thread, then the loop runs until the answers are decoded. */
    void tick();
    /** Ticks until the manager is connected. */
    void connect();

    /** Runs a blocking call on a worker thread while the message loop runs. */
    template <typename Function>
    auto onWorker(Function function, int timeoutMs = 20000)
    {
        auto result = std::async(std::launch::async, function);
        runLoopUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                     timeoutMs);
        EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the call did not return";
        return result.get();
    }

    /** Waits until no modal window is left. */
    static bool waitForNoModalWindow(int timeoutMs = 30000);

    /** Waits for the warning box a refusal shows through `dialogs` (such as the card check's)
        and answers it; gives its message, empty when none was shown. */
    static juce::String takeShownMessage(ScriptedDialogService& dialogs);

    static bool runLoopUntil(const std::function<bool()>&, int timeoutMs = 5000);
    static void runLoopFor(int ms);

    /** Nominal milliseconds a call took. */
    template <typename Function>
    double nominalDuration(Function function)
    {
        const auto startTime = manager->getTiming().now();
        function();
        return manager->getTiming().now() - startTime;
    }

    void expectNoViolations() const;

    juce::TemporaryFile folder;
    std::unique_ptr<juce::PropertiesFile> settings;
    juce::AudioDeviceManager audio;
    /** The audio devices the manager closes and reopens around a hand-over: the fixture's own
        unless the test points it at others (an engine's) before start(). */
    juce::AudioDeviceManager* linkedAudio = &audio;
    FakeAudioDeviceType* audioType = nullptr;
    std::shared_ptr<LoopbackMidiPorts> ports = std::make_shared<LoopbackMidiPorts>();
    std::shared_ptr<FakeVolumeSource> volumes = std::make_shared<FakeVolumeSource>();
    std::unique_ptr<Orvantis::MarluneManager> manager;
    std::unique_ptr<SimulatedDevice> device;
    RecordingMarluneListener listener;
};

/** A device link to a simulated Marlune for a test that is not a DeviceLinkTest itself but needs
    the device beside what it tests (an export onto the card, the export dialog). */
struct DeviceLinkAccess : DeviceLinkTest
{
    void TestBody() override {}
    using DeviceLinkTest::connect;
    using DeviceLinkTest::device;
    using DeviceLinkTest::manager;
    using DeviceLinkTest::onWorker;
    using DeviceLinkTest::start;
};

} // namespace halden::test

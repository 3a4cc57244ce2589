/*
 * Connects a real MarluneManager to fake ports, volumes and audio devices and to a simulated
 * device, with time scaled down. A test calls start(), then connect() or tick(), which drive the
 * manager's timer by hand while the message loop runs. What the manager reports is collected by
 * the listener, whose lists are guarded by a lock and handed out as copies.
 */
#include "Support/DeviceLinkFixture.h"
#include "Support/MessageLoop.h"
#include "Support/UiHarness.h"

namespace halden::test
{

void RecordingMarluneListener::onGetSDInfo(Orvantis::MarluneManager*, uint64_t capacity, uint64_t used, bool wp,
                                           uint8_t status)
{
    const juce::ScopedLock sl(lock);
    // The thread is noted at the moment of the call, as it cannot be found out later.
    sdInfos.push_back({capacity, used, wp, status, juce::MessageManager::getInstance()->isThisTheMessageThread()});
    calls.add("sdInfo");
}

void RecordingMarluneListener::add(const juce::String& call)
{
    const juce::ScopedLock sl(lock);
    calls.add(call);
}

juce::StringArray RecordingMarluneListener::getCalls() const
{
    const juce::ScopedLock sl(lock);
    return calls;
}

std::vector<RecordingMarluneListener::SDInfo> RecordingMarluneListener::getSDInfos() const
{
    const juce::ScopedLock sl(lock);
    return sdInfos;
}

int RecordingMarluneListener::count(const juce::String& call) const
{
    int n = 0;
    // Goes through getCalls(), so the lock is held only while the list is copied.
    for (const auto& c : getCalls())
        n += c == call ? 1 : 0;
    return n;
}

void RecordingMarluneListener::clear()
{
    const juce::ScopedLock sl(lock);
    calls.clear();
    sdInfos.clear();
}

DeviceLinkTest::DeviceLinkTest() : folder(juce::String(), juce::TemporaryFile::useHiddenFile)
{
    folder.getFile().createDirectory();
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    settings = std::make_unique<juce::PropertiesFile>(folder.getFile().getChildFile("Settings.xml"), options);
    audioType = &addFakeAudioDevices(audio, {{"Fake Interface", 4}});
}

DeviceLinkTest::~DeviceLinkTest()
{
    // The manager is null when a test never called start().
    if (manager != nullptr)
        manager->removeListener(&listener);
    // The device was built with the manager's timing, so it goes before the manager. The short
    // loop run lets queued messages arrive before the folder disappears.
    device.reset();
    manager.reset();
    runLoopFor(20);
    folder.getFile().deleteRecursively();
}

void DeviceLinkTest::start(bool openAudioDevice, bool plug, SimulatedDevice::Model model)
{
    // Opened before the manager is made, so the manager finds the audio device already running.
    if (openAudioDevice)
        openFakeDevice(audio, "Fake Interface", 4);

    Orvantis::MarluneManager::Seams seams;
    seams.ports = ports;
    seams.volumes = volumes;
    seams.timeScale = TIME_SCALE;
    seams.answerTimeoutMs = ANSWER_TIMEOUT_MS;
    manager = std::make_unique<Orvantis::MarluneManager>(*linkedAudio, *settings, seams);
    // Added before the device is plugged in, or the first calls could be missed.
    manager->addListener(&listener);

    device = std::make_unique<SimulatedDevice>(*ports, *volumes, manager->getTiming(),
                                               SimCard::withDefaults(folder.getFile()), model);
    if (plug)
        device->plug();
}

// Needs start() to have run, because the manager supplies the timing.
void DeviceLinkTest::plugDeviceWith(const SimCard& card)
{
    device.reset(); // the default device gives up the card's eject handler as it goes
    device = std::make_unique<SimulatedDevice>(*ports, *volumes, manager->getTiming(), card);
    device->plug();
    connect();
}

bool DeviceLinkTest::waitForNoModalWindow(int timeoutMs)
{
    return UiHarness::waitUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, timeoutMs);
}

juce::String DeviceLinkTest::takeShownMessage(ScriptedDialogService& dialogs)
{
    // An empty result means no box came in time.
    if (!UiHarness::waitUntil([&dialogs] { return dialogs.getNumPendingBoxes() > 0; }))
        return {};

    // A copy, taken before the answer below closes the box.
    const auto box = dialogs.getShownBoxes().back();
    EXPECT_TRUE(box.title.isEmpty()) << "a refusal's box has no title";
    EXPECT_EQ(box.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0) << "no box of its own";
    dialogs.answerPendingBox("OK");
    UiHarness::settle();
    return box.message;
}

bool DeviceLinkTest::runLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return runMessageLoopUntil(condition, timeoutMs);
}

void DeviceLinkTest::runLoopFor(int ms)
{
    runMessageLoopFor(ms);
}

void DeviceLinkTest::tick()
{
    // Called directly, so no test has to wait for the timer's own interval.
    manager->timerCallback();
    runLoopFor(10);
}

void DeviceLinkTest::connect()
{
    tick();
    // Counts calls since the last clear(): an earlier connection satisfies this at once, so clear
    // the listener before connecting again.
    ASSERT_TRUE(runLoopUntil([this] { return listener.count("connection") > 0; }));
    ASSERT_GE(manager->getConnectedProductIndex(), 0);
}

void DeviceLinkTest::expectNoViolations() const
{
    EXPECT_TRUE(device->getViolations().isEmpty()) << device->getViolations().joinIntoString("\n");
}

} // namespace halden::test

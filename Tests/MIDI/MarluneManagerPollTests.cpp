/*
 * Drives the manager's polling against a simulated device, one tick() at a time, and checks what
 * is sent, what the getters hold and what listeners hear. A test prepares the device, lets ticks
 * run the exchange of requests and answers, then compares the device's request log with the
 * manager's state. Some listener calls are posted to the message loop, so tests wait with
 * runLoopUntil before judging them.
 */
#include "Support/CaseNames.h"
#include "Support/DeviceLinkFixture.h"

using halden::test::caseName;
using halden::test::DeviceLinkTest;
using halden::test::SimulatedDevice;
using Kind = SimulatedDevice::Kind;
using Transport = SimulatedDevice::Transport;
using halden::test::sim::Item;
namespace sim = halden::test::sim;


// A port name and the product index it must lead to; -1 means that no link may be made.
struct PortNameCase
{
    const char* portName;
    int expectedIndex;
};

class MarluneManagerPortNames : public DeviceLinkTest, public testing::WithParamInterface<PortNameCase>
{
};

// An unrelated port is present beside the device, so the manager has to pick the right one by name
// rather than take the first.
TEST_P(MarluneManagerPortNames, ConnectsByControlPortOrModelName)
{
    start(true, false);
    device->extraPort("Midi Through Port-0");
    device->portName(GetParam().portName);
    device->plug();

    tick();
    tick();

    EXPECT_EQ(manager->getConnectedProductIndex(), GetParam().expectedIndex);
    if (GetParam().expectedIndex < 0)
    {
        EXPECT_EQ(device->countRequests(Kind::Any), 0);
        EXPECT_TRUE(ports->getSentFrames().empty());
        // Two ticks, each listing inputs and outputs once, give 2 x 2 = 4, so the search goes on
        // while nothing matches.
        EXPECT_EQ(ports->getListCount(), 4) << "inputs and outputs are listed on every tick";
        EXPECT_EQ(listener.count("connection"), 0);
    }
    else
    {
        EXPECT_TRUE(runLoopUntil([this] { return listener.count("connection") == 1; }));
        EXPECT_GT(device->countRequests(Kind::Version), 0);
    }
    expectNoViolations();
}

INSTANTIATE_TEST_SUITE_P(Names, MarluneManagerPortNames,
                         testing::Values(PortNameCase{"Marlune 4 CONTROL", 0}, PortNameCase{"Marlune 2 CONTROL", 1},
                                         PortNameCase{"Marlune 4", 0}, PortNameCase{"USB Marlune 2", 1},
                                         PortNameCase{"Marlune 2 CONTROL MIDI 1", 1},
                                         PortNameCase{"Other Synth", -1}),
                         [](const auto& info) { return caseName(info.param.portName); });

using MarluneManagerPoll = DeviceLinkTest;

TEST_F(MarluneManagerPoll, EachTickAsksVersionTransportAndFiguresOnceInOrder)
{
    start();
    connect();
    // connect() causes requests of its own; without this they would be compared along with those
    // of the tick below.
    device->clearRequests();

    tick();
    EXPECT_EQ(device->getRequestKinds(), (std::vector<Kind>{Kind::Version, Kind::Transport, Kind::Figures}));
    expectNoViolations();
}

TEST_F(MarluneManagerPoll, ListenersAreCalledLastRegisteredFirstAndMayLeaveDuringTheCall)
{
    // Writes its name to a shared log at each call, which makes the calling order visible. It
    // holds the log by reference, so the log has to outlive it.
    struct Ordered : Orvantis::MarluneManager::Listener
    {
        Ordered(juce::StringArray& l, juce::String n) : log(l), name(std::move(n)) {}
        void onConnectionStatusChanged(Orvantis::MarluneManager* m) override
        {
            log.add(name);
            if (leaveOnCall)
                m->removeListener(this);
        }
        juce::StringArray& log;
        juce::String name;
        bool leaveOnCall = false;
    };

    start();
    juce::StringArray log;
    Ordered first(log, "first"), second(log, "second");
    // The second listener removes itself inside its own first call. The first must still be
    // reached in that round, so a removal may not upset the walk through the listeners.
    second.leaveOnCall = true;
    manager->addListener(&first);
    manager->addListener(&second);

    connect();
    EXPECT_TRUE(runLoopUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log, juce::StringArray({"second", "first"}));

    device->unplug();
    tick();
    EXPECT_TRUE(runLoopUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log[2], "first");
    // This listener is a local while the manager belongs to the fixture, so it has to be taken off
    // before it goes out of scope. The second has already removed itself.
    manager->removeListener(&first);
}

// A clock situation and the number of clock requests it must cause. A negative offset puts the
// device behind the computer, a positive one ahead.
struct ClockCase
{
    const char* name;
    bool syncOn;
    int offsetSeconds;
    bool stubborn;
    bool switchOnAfterFirstTick;
    int expectedClockSets; // over three ticks
};

class MarluneManagerClock : public DeviceLinkTest, public testing::WithParamInterface<ClockCase>
{
};

TEST_P(MarluneManagerClock, SetsTheClockUntilTheDeviceReportsItInStep)
{
    const auto& c = GetParam();
    settings->setValue(Orvantis::MarluneManager::AUTOMATICALLY_SYNC_TIME_KEY, c.syncOn);
    start();
    device->clockOffset(c.offsetSeconds);
    device->stubbornClock(c.stubborn);

    for (int i = 0; i < 3; ++i)
    {
        tick();
        // Switching on again asks for one more clock request, even when the device is already in
        // step.
        if (i == 0 && c.switchOnAfterFirstTick)
            manager->setAutomaticallySyncTime(true);
    }

    EXPECT_EQ(device->countRequests(Kind::Clock), c.expectedClockSets);
    const auto kinds = device->getRequestKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        if (kinds[i] == Kind::Clock)
        {
            EXPECT_EQ(kinds[i - 1], Kind::Version) << "the clock follows the version request";
        }
    }
    if (c.syncOn && !c.stubborn)
    {
        EXPECT_LE(std::abs(device->getDeviceClock().toMilliseconds() - juce::Time::currentTimeMillis()), 2000);
    }
    expectNoViolations();
}

// With sync on, the first tick sets the clock whatever the offset; later ticks do so only while
// the device is behind. So -3600 gives one request, a stubborn -10 gives one at each of three
// ticks, and a stubborn +10 only the first. Offset 0 gives one at the first tick and a second
// because sync was switched on again.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarluneManagerClock,
    testing::Values(ClockCase{"set once", true, -3600, false, false, 1},
                    ClockCase{"stubborn behind", true, -10, true, false, 3},
                    ClockCase{"stubborn ahead counts as in step", true, 10, true, false, 1},
                    ClockCase{"switched on again while in step", true, 0, false, true, 2},
                    ClockCase{"sync off", false, -3600, false, false, 0}),
    [](const auto& info) { return caseName(info.param.name); });

struct TransportCase
{
    const char* name;
    std::vector<Transport> reports;
    juce::StringArray expected;
};

class MarluneManagerTransport : public DeviceLinkTest, public testing::WithParamInterface<TransportCase>
{
};

TEST_P(MarluneManagerTransport, PostsRecordingChanges)
{
    start();
    for (auto report : GetParam().reports)
    {
        device->transport(report);
        tick();
    }

    // Leaves out the connection and other calls. "not recording" contains "recording" too, so one
    // test catches both.
    const auto heard = [this] {
        juce::StringArray calls;
        for (const auto& call : listener.getCalls())
            if (call.contains("recording"))
                calls.add(call);
        return calls;
    };
    // The changes are posted from the MIDI thread; once they are in, nothing more may come.
    EXPECT_TRUE(runLoopUntil([&] { return heard().size() >= GetParam().expected.size(); }));
    runLoopFor(20);
    EXPECT_EQ(heard(), GetParam().expected);
}

// Stop and record count only when they change what was last posted, while a pause is posted each
// time. Two stops give one "not recording", three pauses give three, and stop, record, stop gives
// three calls because each report differs from the one before.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MarluneManagerTransport,
    testing::Values(TransportCase{"first stop", {Transport::Stop, Transport::Stop}, {"not recording"}},
                    TransportCase{"repeated recording",
                                  {Transport::Record, Transport::Record, Transport::Record},
                                  {"recording"}},
                    TransportCase{"every pause",
                                  {Transport::Pause, Transport::Pause, Transport::Pause},
                                  {"not recording", "not recording", "not recording"}},
                    TransportCase{"stop after recording",
                                  {Transport::Stop, Transport::Record, Transport::Stop},
                                  {"not recording", "recording", "not recording"}}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(MarluneManagerPoll, CardFiguresReachTheGettersAndTheListenerOnTheMidiThread)
{
    start();
    // Set before connect(), so the first answer can carry it. 64 << 30 is 68719476736, more than
    // 32 bits hold, so a capacity narrowed on its way would not match.
    device->capacity(64ull << 30);
    device->used(12345678);
    device->writeProtect(true);
    connect();
    ASSERT_TRUE(runLoopUntil([this] { return !listener.getSDInfos().empty(); }));

    EXPECT_EQ(manager->getSDCapacity(), 64ull << 30);
    EXPECT_EQ(manager->getSDUsedSize(), 12345678u);
    EXPECT_TRUE(manager->isSDWriteProtected());
    EXPECT_EQ(manager->getLastSDStatus(), Orvantis::SD_STATUS_IDLE);

    const auto info = listener.getSDInfos().back();
    EXPECT_EQ(info.capacity, 64ull << 30);
    EXPECT_EQ(info.used, 12345678u);
    EXPECT_TRUE(info.writeProtected);
    EXPECT_EQ(info.status, Orvantis::SD_STATUS_IDLE);
    // A report made from a received answer does not come on the message thread, unlike the zero
    // report for a missing answer.
    EXPECT_FALSE(info.onMessageThread);
    expectNoViolations();
}

TEST_F(MarluneManagerPoll, AnUnansweredCardRequestReportsZerosOnTheMessageThreadAndKeepsTheLink)
{
    start();
    connect();
    device->dropAnswers(Kind::Figures);
    listener.clear();

    tick();
    tick();

    const auto infos = listener.getSDInfos();
    ASSERT_EQ(infos.size(), 2u);
    for (const auto& info : infos)
    {
        EXPECT_TRUE(info.onMessageThread);
        EXPECT_EQ(info.capacity + info.used + info.status, 0u);
        EXPECT_FALSE(info.writeProtected);
    }
    EXPECT_EQ(manager->getConnectedProductIndex(), 0);
}

TEST_F(MarluneManagerPoll, AReportCutShortKeepsTheFiguresItLacks)
{
    start();
    device->writeProtect(true);
    connect();
    // Waits for true first: the short report below carries no write protection, and a false could
    // be mistaken for a value that was never set.
    ASSERT_TRUE(runLoopUntil([this] { return manager->isSDWriteProtected(); }));

    // Sends only the capacity (0x20) and the used size (0x21). Write protection and status must
    // keep their values from the report before.
    device->overrideAnswer(Kind::Figures, {Item::u64(0x20, 999), Item::u64(0x21, 555)});
    tick();
    ASSERT_TRUE(runLoopUntil([this] { return manager->getSDCapacity() == 999; }));

    EXPECT_EQ(manager->getSDUsedSize(), 555u);
    EXPECT_TRUE(manager->isSDWriteProtected());
    EXPECT_EQ(manager->getLastSDStatus(), Orvantis::SD_STATUS_IDLE);
}

TEST_F(MarluneManagerPoll, AnUnansweredVersionRequestDropsTheLinkUntilTheDeviceIsBack)
{
    start();
    connect();

    device->unplug();
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), -1);
    EXPECT_TRUE(runLoopUntil([this] { return listener.count("connection") == 2; }));

    const auto before = device->countRequests(Kind::Any);
    tick();
    EXPECT_EQ(device->countRequests(Kind::Any), before) << "nothing is sent without a port";

    device->replug();
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), 0);
    EXPECT_GT(device->countRequests(Kind::Version), 0);

    // Only one version answer is lost and the port stays present, yet that is enough to drop the
    // link for this tick.
    device->dropAnswers(Kind::Version, 1);
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), -1);
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), 0) << "the ports are reopened at the next tick";
    expectNoViolations();
}

TEST_F(MarluneManagerPoll, ToleratesMalformedAndUnsolicitedFrames)
{
    start();
    connect();
    // A non-zero capacity has to be in place first, since several frames below try to replace it.
    ASSERT_TRUE(runLoopUntil([this] { return manager->getSDCapacity() != 0; }));
    const auto capacity = manager->getSDCapacity();

    auto frameWithTail = [](std::vector<Item> items, sim::Bytes tail)
    {
        auto payload = sim::writeItems(items);
        payload.insert(payload.end(), tail.begin(), tail.end());
        return sim::packFrame(payload);
    };
    auto truncated = sim::frameOf({Item::u64(0x20, 1), Item::u64(0x21, 2)});
    truncated.resize(truncated.size() - 4);
    // 5 header bytes, 400 data bytes and the end byte make 406, well past the longest valid frame
    // of 153.
    sim::Bytes oversized{0xf0, 0x7d, 0x50, 0x23, 0x00};
    oversized.insert(oversized.end(), 400, 0x7f);
    oversized.push_back(0xf7);

    // The damage moves from the frame to the items: a capacity of unknown type or sent as bytes,
    // an impossible clock, one cut short, and a byte item that announces 200 bytes with none
    // behind it. The last frame is well formed; its 250 shows that reading still works after the
    // others.
    const std::vector<sim::Bytes> frames = {
        {0xf0},
        {0xf0, 0xf7},
        {0x90, 0x40, 0x7f},
        truncated,
        oversized,
        sim::frameOf({Item::badType(0x20, 9, {1, 2, 3})}),
        sim::frameOf({Item::blob(0x20, {1, 2, 3, 4, 5, 6, 7, 8})}),
        sim::frameOf({Item::blob(0x01, {}), Item::request(0x11), Item::u8(0x77, 3)}),
        sim::frameOf({Item::blob(0x12, {0xff, 0xff, 200, 99, 99, 99, 99})}),
        sim::frameOf({Item::blob(0x12, {0xe8, 0x07, 6})}),
        frameWithTail({Item::u8(0x11, 42)}, {0x12, 6, 200}),
        sim::frameOf({Item::u8(0x23, 250)}),
    };

    for (const auto& frame : frames)
        ports->deliver(device->getPortName(), juce::MidiMessage(frame.data(), (int) frame.size()));

    EXPECT_EQ(manager->getSDCapacity(), capacity) << "a capacity of the wrong type is not taken";
    EXPECT_EQ(manager->getLastSDStatus(), 250) << "the state is stored as reported";

    // The stray frames left the answer signal set; one request later everything is in step again.
    tick();
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), 0);
    EXPECT_TRUE(runLoopUntil([this] { return manager->getLastSDStatus() == Orvantis::SD_STATUS_IDLE; }));
    expectNoViolations();
}

/*
 * Exercises the hand-over of the SD card between a simulated device and the computer, in both
 * directions, with failures, slow ejections and a dropped link. Each test calls start() before
 * connect(), sets how the device should misbehave, takes the card with read() or write() and
 * returns it with giveBack(). These run the manager's blocking calls through onWorker(), while
 * listener calls are awaited by running the message loop. Time limits are in the device's nominal
 * milliseconds, which the manager's timing converts to real ones.
 */
#include "Support/CaseNames.h"
#include "Support/DeviceLinkFixture.h"

using halden::test::caseName;
using halden::test::DeviceLinkTest;
using halden::test::SimulatedDevice;
using Kind = SimulatedDevice::Kind;
using Orvantis::MarluneManager;

namespace
{
constexpr uint8_t IDLE = Orvantis::SD_STATUS_IDLE, APP_WRITE = Orvantis::SD_STATUS_APP_WRITE,
                  APP_READ = Orvantis::SD_STATUS_APP_READ;
} // namespace

class MarluneHandOver : public DeviceLinkTest
{
protected:
    bool read() { return onWorker([this] { return manager->setAndWaitForSDStatusToRead(0); }); }
    bool write() { return onWorker([this] { return manager->setAndWaitForSDStatusToWrite(0); }); }
    juce::Result giveBack()
    {
        auto result = onWorker([this] { return manager->setAndWaitForSDStatusToIdle(0); });
        // Lets calls queued for the message thread arrive before the test checks their effect.
        runLoopFor(20);
        return result;
    }

    /** The card is back with the device and stays there. */
    void expectCardBack()
    {
        EXPECT_EQ(device->getState(), IDLE);
        EXPECT_FALSE(device->isMounted());
        EXPECT_TRUE(manager->getStorageRootUrl().isEmpty());
        // Keeps watching for 15 nominal seconds, because a state change requested earlier may
        // still be pending and land only now.
        runLoopFor(manager->getTiming().toRealMs(15000));
        EXPECT_EQ(device->getState(), IDLE) << "a late state change must not take the card again";
        EXPECT_FALSE(device->isMounted());
    }

    /** The kinds of the requests from the first set to `target` on. */
    std::vector<Kind> requestsFromSet(uint8_t target) const
    {
        std::vector<Kind> kinds;
        bool seen = false;
        for (const auto& r : device->getRequests())
        {
            // Once true, seen stays true, so the set itself becomes the first entry and later
            // requests of every kind follow it. The result is empty if that set was never sent.
            seen = seen || (r.kind == Kind::StateSet && r.items.front().number == target);
            if (seen)
                kinds.push_back(r.kind);
        }
        return kinds;
    }
};

TEST_F(MarluneHandOver, ReadHandsTheCardOverWithoutKeepAlivesAndGivesItBack)
{
    start();
    connect();
    // Polling has to be active here, or the absence of keep-alives during the hand-over would
    // prove nothing.
    manager->startPolling();

    ASSERT_TRUE(read());
    // Stops further polls from adding requests to the list examined next.
    manager->stopTimer();

    // From the set to the state being seen, only state queries go out.
    auto kinds = requestsFromSet(APP_READ);
    ASSERT_FALSE(kinds.empty());
    // Searches from the back for the last state query; base() then points just past it. For set,
    // query, query, other, the loop checks the two queries and leaves the last entry out.
    const auto lastQuery = std::find(kinds.rbegin(), kinds.rend(), Kind::StateQuery);
    ASSERT_NE(lastQuery, kinds.rend());
    for (auto k = kinds.begin() + 1; k != lastQuery.base(); ++k)
        EXPECT_EQ(*k, Kind::StateQuery);

    EXPECT_EQ(manager->getStorageRootUrl().getLocalFile(), device->getCardFolder());
    EXPECT_EQ(manager->getPplFileUrl().getLocalFile(), device->getCardFolder().getChildFile("SOUNDPAD/marlune.ppl"));

    EXPECT_TRUE(runLoopUntil([this] { return listener.count("preAudioStop") == 1; }));
    EXPECT_EQ(audio.getCurrentAudioDevice(), nullptr);

    // The timer is stopped, so one poll is made by hand to refresh the last known state.
    tick();
    EXPECT_TRUE(runLoopUntil([this] { return manager->getLastSDStatus() == APP_READ; }));

    // Cleared so that the counts below cover the give-back only.
    listener.clear();
    giveBack();
    expectCardBack();
    EXPECT_EQ(volumes->getEjectRequests(), juce::StringArray({SimulatedDevice::CARD_DISK_ID}));
    EXPECT_TRUE(runLoopUntil([this] { return listener.count("postAudioRestart") == 1; }));
    EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);
    expectNoViolations();
}

TEST_F(MarluneHandOver, WriteLeavesWhatWasWrittenOnTheCardAndEjectsOnlyTheCard)
{
    start();
    // A second volume, which has to survive the ejection of the card.
    volumes->addVolume({"STICK: Generic Flash Disk", folder.getFile().getChildFile("stick").getFullPathName(), "sdz"},
                       true);
    connect();

    ASSERT_TRUE(write());
    EXPECT_EQ(device->getState(), APP_WRITE);
    const auto written = manager->getStorageRootUrl().getLocalFile().getChildFile("SOUNDPAD/new.wav");
    ASSERT_TRUE(written.replaceWithText("pad sound"));

    giveBack();
    expectCardBack();
    // Read through the device's own folder after the ejection, to show that the data reached the
    // card and not just the mounted path.
    EXPECT_EQ(device->getCardFolder().getChildFile("SOUNDPAD/new.wav").loadFileAsString(), "pad sound");
    EXPECT_EQ(volumes->getEjectRequests(), juce::StringArray({SimulatedDevice::CARD_DISK_ID}));
    EXPECT_TRUE(volumes->isMounted("sdz"));

    // The state queries of the give-back follow its set to Idle.
    auto kinds = requestsFromSet(IDLE);
    // Entry 0 is the set to Idle itself, so at least one more is needed before entry 1 can be
    // read.
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[1], Kind::StateQuery);
    expectNoViolations();
}

TEST_F(MarluneHandOver, WithoutAnAudioDeviceNoAudioCallsAreMade)
{
    start(false);
    connect();

    ASSERT_TRUE(read());
    giveBack();
    // A call that must not happen cannot be awaited, so a stray one is given 50 ms to show up.
    runLoopFor(50);

    EXPECT_EQ(listener.count("preAudioStop"), 0);
    EXPECT_EQ(listener.count("postAudioRestart"), 0);
    expectCardBack();
    expectNoViolations();
}

TEST_F(MarluneHandOver, GivingBackACardTheDeviceHoldsSendsNothing)
{
    for (auto condition : {SimulatedDevice::CardCondition::Ready, SimulatedDevice::CardCondition::Busy})
    {
        start();
        device->cardCondition(condition);
        connect();
        // The manager has to know the device's state first; only then can it tell that there is
        // nothing to give back.
        ASSERT_TRUE(runLoopUntil([this] { return manager->getLastSDStatus() == device->getState(); }));
        device->clearRequests();

        giveBack();

        EXPECT_EQ(device->countRequests(Kind::Any), 0);
        EXPECT_EQ(listener.count("postAudioRestart"), 0) << "the audio device had not been closed";
        EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);
        expectNoViolations();

        // Each round builds its own device and manager. The listener is detached while the manager
        // still exists, and old counts are cleared before the next start().
        manager->removeListener(&listener);
        device.reset();
        manager.reset();
        listener.clear();
    }
}

// One way for the device to misbehave during a read, with the expected result and the time it may
// take.
struct FailureCase
{
    const char* name;
    std::function<void(SimulatedDevice&)> arrange;
    bool handedOver;
    double minNominalMs, maxNominalMs; // besides the answer time-outs
    // False where the simulated card is missing, empty or busy, so the device cannot be expected
    // to settle in Idle.
    bool cardReturnsToIdle = true;
    // Each one adds a full answer time-out to both time bounds.
    int unansweredRequests = 0;
};

class MarluneHandOverFailures : public MarluneHandOver, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(MarluneHandOverFailures, ReadEndsInTimeAndTheGiveBackRestoresIdle)
{
    const auto& c = GetParam();
    start();
    connect();
    c.arrange(*device);

    bool handedOver = false;
    const auto took = nominalDuration([&] { handedOver = read(); });

    // For "set unanswered", with a time-out of T, the read must take between T - 1000 and T + 3000
    // nominal ms. Cases without unanswered requests use their bounds as they stand.
    const auto answerWaits = c.unansweredRequests * manager->getTiming().getAnswerTimeoutNominalMs();
    EXPECT_EQ(handedOver, c.handedOver);
    EXPECT_GE(took, c.minNominalMs + answerWaits);
    EXPECT_LE(took, c.maxNominalMs + answerWaits);
    if (!handedOver)
    {
        // Gives a wrongly sent audio call time to arrive before its absence is checked.
        runLoopFor(30);
        EXPECT_EQ(listener.count("preAudioStop"), 0) << "a failed hand-over leaves the audio alone";
        EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);
    }

    // The give-back follows a failed read too, since the device may have accepted the set and
    // could still change state later.
    giveBack();
    if (c.cardReturnsToIdle)
    {
        expectCardBack();
    }
    else
    {
        EXPECT_FALSE(device->isMounted());
    }
    EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);
    expectNoViolations();
}

// A state change or mount that comes after 7 s still succeeds, while one that never comes fails
// after at least 8.5 s or 9 s. The bounds thus check that the manager waits long enough and also
// gives up.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarluneHandOverFailures,
    testing::Values(
        FailureCase{"set unanswered", [](auto& d) { d.dropAnswers(Kind::StateSet, 1); }, false, -1000, 3000, true, 1},
        FailureCase{"state never reached", [](auto& d) { d.neverReach(APP_READ); }, false, 8500, 14000},
        FailureCase{"no card", [](auto& d) { d.cardCondition(SimulatedDevice::CardCondition::None); }, false, 8500,
                    14000, false},
        FailureCase{"empty card", [](auto& d) { d.cardCondition(SimulatedDevice::CardCondition::Empty); }, false,
                    8500, 14000, false},
        FailureCase{"card busy", [](auto& d) { d.cardCondition(SimulatedDevice::CardCondition::Busy); }, false, 8500,
                    14000, false},
        FailureCase{"state delayed 7 s", [](auto& d) { d.stateDelay(7000); }, true, 7000, 14000},
        // Far past the wait, so the give-back's idle request always finds the change still pending
        // (at 12 s a loaded machine let the change land first, and the way back took 12 s again).
        FailureCase{"state delayed 60 s", [](auto& d) { d.stateDelay(60000); }, false, 8500, 14000},
        FailureCase{"mount 7 s after the change", [](auto& d) { d.mountDelay(7000); }, true, 7000, 14000},
        FailureCase{"never mounts", [](auto& d) { d.noMount(); }, false, 9000, 16000}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(MarluneHandOver, WriteProtectedCardIsRefusedAndLeftUntouched)
{
    start();
    // Set before connecting, so the card is protected from the first contact on.
    device->writeProtect(true);
    connect();

    EXPECT_FALSE(write());
    EXPECT_FALSE(device->isMounted());
    EXPECT_EQ(device->getCardFolder().getChildFile("SOUNDPAD/marlune.ppl").getSize() > 0, true);
    giveBack();
    expectCardBack();
    expectNoViolations();
}

TEST_F(MarluneHandOver, ALateAnswerFailsTheSetAndMakesTheNextRequestLookAnswered)
{
    start();
    connect();
    // The answer arrives 150 ms after the manager has stopped waiting, so the set counts as failed
    // although the device did receive it.
    device->answerLate(Kind::StateSet, ANSWER_TIMEOUT_MS + 150);

    EXPECT_FALSE(read());
    EXPECT_TRUE(runLoopUntil([this] { return device->getEvents().joinIntoString("\n").contains("late answer delivered"); }));

    // From here nothing is answered, so only the late answer can make the first send succeed. That
    // uses it up, and the second send fails.
    device->dropAnswers(Kind::Any);
    uint8_t bytes[USMSG_PAYLOAD_CAPACITY];
    usmsg_t request{bytes, USMSG_PAYLOAD_CAPACITY, 0};
    usmsg_put_request(&request, USMSG_TAG_VERSION);
    EXPECT_TRUE(manager->sendMessage(&request)) << "the late answer is taken for this one";
    EXPECT_FALSE(manager->sendMessage(&request));
}

// Without an answer to the set to Idle, no state queries follow, so the single set is the whole
// traffic. The audio device is reopened all the same.
TEST_F(MarluneHandOver, AnUnansweredIdleSetSkipsTheStateWait)
{
    start();
    connect();
    ASSERT_TRUE(read());
    device->dropAnswers(Kind::StateSet, 1);
    device->clearRequests();

    giveBack();

    EXPECT_EQ(device->getRequestKinds(), std::vector<Kind>{Kind::StateSet});
    EXPECT_TRUE(runLoopUntil([this] { return listener.count("postAudioRestart") == 1; }));
}

struct EjectCase
{
    const char* name;
    SimulatedDevice::EjectOutcome outcome;
    const char* expectedText;
    // True if the volume disappears by itself after the give-back has stopped waiting.
    bool volumeGoesLater;
};

class MarluneEjection : public MarluneHandOver, public testing::WithParamInterface<EjectCase>
{
};

// The device must not get its card while the computer still has it mounted, so giveBack() returns
// an error and leaves the state at APP_READ. Later polls finish the job once the volume is gone;
// after a refused ejection they change nothing.
TEST_P(MarluneEjection, ACardStillMountedIsNeverHandedBackAndGoesBackOnceItsVolumeIsGone)
{
    const auto& c = GetParam();
    start();
    connect();
    ASSERT_TRUE(read());
    // Waits until the audio is closed, so the checks after the give-back do not depend on when
    // that call arrives.
    ASSERT_TRUE(runLoopUntil([this] { return listener.count("preAudioStop") == 1; }));
    device->eject(c.outcome);

    const auto result = giveBack();

    EXPECT_EQ(result.getErrorMessage(), juce::String(c.expectedText));
    EXPECT_EQ(device->getState(), APP_READ) << "the card went back while the computer had it mounted";
    // The path is withdrawn even though the volume is still mounted, so nothing new is opened on
    // the card.
    EXPECT_TRUE(manager->getStorageRootUrl().isEmpty());
    EXPECT_EQ(audio.getCurrentAudioDevice(), nullptr) << "the device's audio stays closed while it lacks its card";

    if (c.volumeGoesLater)
    {
        ASSERT_TRUE(runLoopUntil([this] { return !device->isMounted(); }));
    }
    // Several polls, to show that a refused ejection stays without effect on repeated attempts
    // too.
    for (int poll = 0; poll < 3; ++poll)
        tick();

    if (c.volumeGoesLater)
    {
        EXPECT_TRUE(runLoopUntil([this] { return device->getState() == IDLE; })) << "the poll gives the card back";
        EXPECT_TRUE(runLoopUntil([this] { return listener.count("postAudioRestart") == 1; }));
        EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);
    }
    else
    {
        EXPECT_TRUE(device->isMounted());
        EXPECT_EQ(device->getState(), APP_READ);
        EXPECT_EQ(listener.count("postAudioRestart"), 0);
    }
    expectNoViolations();
}

// The delayed case lasts 3 s longer than the manager's wait limit, so the give-back always returns
// before the ejection ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarluneEjection,
    testing::Values(EjectCase{"refused", SimulatedDevice::EjectOutcome::refuse("volume busy"),
                              "The SD card could not be ejected, so it stays with the computer: volume busy", false},
                    EjectCase{"finishing after the wait",
                              SimulatedDevice::EjectOutcome::delay(MarluneManager::EJECTION_WAIT_LIMIT_MS + 3000),
                              "The SD card is still being ejected. It goes back to marlune once the ejection has "
                              "finished.",
                              true}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(MarluneHandOver, ASlowEjectionIsAwaited)
{
    start();
    connect();
    ASSERT_TRUE(read());
    // Short enough to end within the wait, so the card goes back in the same call and no poll is
    // needed.
    device->eject(SimulatedDevice::EjectOutcome::delay(3000));

    giveBack();

    expectCardBack();
    expectNoViolations();
}

TEST_F(MarluneHandOver, TheLinkDroppingMidHandOverEndsInTimeAndReopensTheAudio)
{
    start();
    connect();
    ASSERT_TRUE(read());
    ASSERT_TRUE(runLoopUntil([this] { return listener.count("preAudioStop") == 1; }));

    device->unplug();
    const auto took = nominalDuration([this] { giveBack(); });
    // With the link gone, the give-back may lose one answer time-out but must not go through the
    // full series of waits.
    EXPECT_LE(took, 7000 + manager->getTiming().getAnswerTimeoutNominalMs()) << "one unanswered request";
    EXPECT_TRUE(manager->getStorageRootUrl().isEmpty());
    EXPECT_TRUE(runLoopUntil([this] { return listener.count("postAudioRestart") == 1; }));
    EXPECT_NE(audio.getCurrentAudioDevice(), nullptr);

    // The poll is what notices the lost link and, after replugging, the returned device; the index
    // changes only then.
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), -1);

    device->replug();
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), 0);
    EXPECT_EQ(device->getState(), IDLE);
    expectNoViolations();
}

TEST_F(MarluneHandOver, SetSDStatusPausesAfterTheAnswer)
{
    start();
    connect();
    // The pause depends on the state being set: 1 s for Idle and 4 s for Busy. The lower bound
    // proves the pause; the extra 3 s allow for the exchange itself and a slow machine.
    for (auto [status, pause] : {std::pair<uint8_t, double>{IDLE, 1000}, {Orvantis::SD_STATUS_BUSY, 4000}})
    {
        bool answered = false;
        const auto took = nominalDuration([&] { answered = onWorker([&] { return manager->setSDStatus(status); }); });
        EXPECT_TRUE(answered);
        EXPECT_GE(took, pause);
        EXPECT_LE(took, pause + 3000);
    }
    expectNoViolations();
}

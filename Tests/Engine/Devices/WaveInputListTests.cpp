/*
 * Drives a simulated audio card and checks the list of wave inputs that the device manager makes
 * from its channels. Each test opens a card by name, marks or unmarks stereo pairs through the
 * manager or through an input, and compares the names or the object pointers in the list. Two
 * kinds of listener watch from outside: one logs each replacement report, the other counts change
 * callbacks and rescans in each one. Listeners are taken off again before they go out of scope.
 */
#include "SimulatedDeviceEngine.h"
#include "Support/CaseNames.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::caseName;
using halden::test::SimulatedDeviceEngine;
using halden::test::SimulatedDeviceSpec;
using Cause = engine::DeviceManager::ReplacementCause;

// The name is what sim.open() later picks the card by, so a test with two cards gives each its
// own.
SimulatedDeviceSpec cardWithInputs(int numChannels, juce::String name = "Card")
{
    SimulatedDeviceSpec spec;
    spec.name = name;
    spec.inputChannelNames = SimulatedDeviceSpec::makeInputNames(numChannels);
    return spec;
}

/** Records what the device manager tells its listeners. */
struct ReplacementLog : engine::DeviceManager::Listener
{
    // Names are copied out of the devices, so an entry stays readable whatever becomes of the
    // device objects later.
    struct Entry
    {
        juce::StringArray outgoing, incoming;
        Cause cause;
    };

    void waveInputDevicesReplaced(const juce::Array<engine::WaveInputDevice*>& outgoing,
                                  const juce::Array<engine::WaveInputDevice*>& incoming, Cause cause) override
    {
        Entry entry{{}, {}, cause};

        for (auto* input : outgoing)
            entry.outgoing.add(input->getName());

        for (auto* input : incoming)
            entry.incoming.add(input->getName());

        entries.push_back(entry);
    }

    std::vector<Entry> entries;
};

struct ListCase
{
    int numChannels;
    // Pair indexes start at zero: pair n joins channels 2n + 1 and 2n + 2, so pair 3 is "Input 7 +
    // Input 8".
    std::vector<int> stereoPairs;
    juce::StringArray expectedNames;
};

class WaveInputList : public testing::TestWithParam<ListCase>
{
};

TEST_P(WaveInputList, FollowsTheChannelsAndTheStereoPairs)
{
    const auto& c = GetParam();
    SimulatedDeviceEngine sim({cardWithInputs(c.numChannels)});
    ASSERT_NE(sim.open("Card"), nullptr);

    // The pairs are marked with the card already open, so the existing list has to be rebuilt for
    // each mark.
    for (auto pair : c.stereoPairs)
        sim.getDevices().setStereoPair(pair, true);

    EXPECT_EQ(sim.getInputNames(), c.expectedNames);

    // The plain channel names hold no " + ", so its presence in a name gives the expected stereo
    // flag.
    for (auto* input : sim.getInputs())
    {
        EXPECT_EQ(input->isStereoPair(), input->getName().contains(" + ")) << input->getName();
        EXPECT_EQ(input->getDeviceType(), engine::InputDevice::waveDevice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, WaveInputList,
    testing::Values(
        ListCase{2, {}, {"Input 1", "Input 2"}}, ListCase{2, {0}, {"Input 1 + Input 2"}},
        ListCase{5, {0}, {"Input 1 + Input 2", "Input 3", "Input 4", "Input 5"}},
        // The last channel has no partner: it stays mono even when its pair is marked.
        ListCase{5, {1, 2}, {"Input 1", "Input 2", "Input 3 + Input 4", "Input 5"}},
        ListCase{8, {0, 2, 3}, {"Input 1 + Input 2", "Input 3", "Input 4", "Input 5 + Input 6", "Input 7 + Input 8"}},
        ListCase{8, {}, SimulatedDeviceSpec::makeInputNames(8)}),
    [](const auto& info)
    {
        // Five channels with pairs 1 and 2 give "5 channels pair 1 pair 2". The pairs must be in
        // the text because googletest needs a different name for each case, and it accepts no
        // spaces, hence caseName().
        juce::String name;
        name << info.param.numChannels << " channels";
        for (auto pair : info.param.stereoPairs)
            name << " pair " << pair;
        return caseName(name);
    });

TEST(WaveInputListChanges, StereoPairReplacesOnlyItsOwnPairAndKeepsEveryOtherInput)
{
    SimulatedDeviceEngine sim({cardWithInputs(8)});
    ASSERT_NE(sim.open("Card"), nullptr);
    auto& devices = sim.getDevices();
    // Marked before the log is attached, so this replacement is not among the logged entries. It
    // leaves seven inputs, the stereo one at index 6.
    devices.setStereoPair(3, true);

    ReplacementLog log;
    devices.addListener(&log);

    auto before = sim.getInputs(); // 1, 2, 3, 4, 5, 6, 7+8
    // Only "Input 3" gets these settings and "Input 4" is left alone, so the pair can have them
    // from its first channel only.
    before[2]->setFilenameMask("/takes/%track%");
    before[2]->setEndToEnd(true);
    before[2]->setMergeMode("Replace old clips in edit with new ones");

    before[2]->setStereoPair(true); // inputs 3 and 4 become one
    auto after = sim.getInputs();

    // Seven inputs less two plus one make six, and those behind the new pair move down by one:
    // before[4] is now after[3]. The pointer comparisons demand the very same objects, not equal
    // new ones.
    ASSERT_EQ(after.size(), 6);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2]->getName(), "Input 3 + Input 4");
    EXPECT_EQ(after[3], before[4]);
    EXPECT_EQ(after[4], before[5]);
    EXPECT_EQ(after[5], before[6]);

    // The new pair carries on with the settings its inputs had.
    EXPECT_EQ(after[2]->getFilenameMask(), "/takes/%track%");
    EXPECT_TRUE(after[2]->isEndToEndEnabled());
    EXPECT_EQ(after[2]->getMergeMode(), engine::WaveInputDevice::MergeMode::replace);

    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].outgoing, juce::StringArray({"Input 3", "Input 4"}));
    EXPECT_EQ(log.entries[0].incoming, juce::StringArray({"Input 3 + Input 4"}));
    EXPECT_EQ(log.entries[0].cause, Cause::stereoPairChanged);

    // This is "Input 7 + Input 8", split through the input itself. It accounts for the second log
    // entry counted below.
    after[5]->setStereoPair(false);
    EXPECT_EQ(sim.getInputNames(), juce::StringArray({"Input 1", "Input 2", "Input 3 + Input 4", "Input 5", "Input 6",
                                                      "Input 7", "Input 8"}));
    EXPECT_EQ(sim.getInputs()[2], after[2]);

    // Marking a pair as it already is changes nothing and tells nobody.
    sim.getInputs()[0]->setStereoPair(false);
    EXPECT_EQ(log.entries.size(), 2u);
    devices.removeListener(&log);
}

/** Rescans from inside its own change callback, as an application's listener might. */
struct RescanningListener : juce::ChangeListener
{
    explicit RescanningListener(engine::DeviceManager& d) : devices(d) {}

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        ++calls;
        // If a rescan made the device manager broadcast, this would feed itself: each callback
        // would cause another and the count would go on rising.
        devices.rescanWaveDeviceList();
    }

    engine::DeviceManager& devices;
    int calls = 0;
};

TEST(WaveInputListChanges, RescanIsIdempotentAndNeverMakesTheDeviceManagerBroadcast)
{
    SimulatedDeviceEngine sim({cardWithInputs(4)});
    auto& devices = sim.getDevices();
    RescanningListener listener(devices);
    devices.deviceManager.addChangeListener(&listener);

    ASSERT_NE(sim.open("Card"), nullptr);
    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return listener.calls >= 1; }));
    // Change callbacks arrive through the message loop, so late ones from opening the card get
    // time to land before the count is taken as the baseline.
    halden::test::runMessageLoopFor(200);
    const auto callsAfterOpen = listener.calls;

    const auto before = sim.getInputs();
    EXPECT_FALSE(devices.waveDeviceListNeedsRebuilding());
    devices.rescanWaveDeviceList();
    devices.rescanWaveDeviceList();
    // The elements are pointers, so equality means that two rescans kept every input object.
    EXPECT_EQ(sim.getInputs(), before);

    devices.setStereoPair(0, true);
    halden::test::runMessageLoopFor(300);
    EXPECT_EQ(listener.calls, callsAfterOpen);

    devices.deviceManager.removeChangeListener(&listener);
}

TEST(WaveInputListChanges, FollowsTheDeviceAndIsEmptyWithoutOne)
{
    SimulatedDeviceEngine sim({cardWithInputs(2, "Small"), cardWithInputs(3, "Large")});
    auto& devices = sim.getDevices();
    ReplacementLog log;

    ASSERT_NE(sim.open("Small"), nullptr);
    devices.setStereoPair(0, true);
    devices.addListener(&log);

    // The pair's flag outlives the device: the larger card opens with its first pair stereo.
    ASSERT_NE(sim.open("Large"), nullptr);
    EXPECT_EQ(sim.getInputNames(), juce::StringArray({"Input 1 + Input 2", "Input 3"}));

    devices.deviceManager.closeAudioDevice();
    // The list empties only as messages are handled, so the test waits for it instead of looking
    // at once.
    ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return devices.getNumWaveInDevices() == 0; }));
    EXPECT_EQ(devices.getWaveInDevice(0), nullptr);
    EXPECT_FALSE(devices.waveDeviceListNeedsRebuilding());

    // This has to be an assertion that stops the test, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().outgoing, juce::StringArray({"Input 1 + Input 2", "Input 3"}));
    EXPECT_EQ(log.entries.back().cause, Cause::deviceChanged);
    devices.removeListener(&log);
}

TEST(WaveInputSettings, MergeModesSelectByTextAndFlagsFlip)
{
    SimulatedDeviceEngine sim({cardWithInputs(2)});
    ASSERT_NE(sim.open("Card"), nullptr);
    auto& input = *sim.getInputs()[0];
    using Mode = engine::WaveInputDevice::MergeMode;

    const auto texts = engine::WaveInputDevice::getMergeModes();
    ASSERT_EQ(texts.size(), 3);
    // From the second row on, each text asks for a mode other than the current one, so no row
    // passes by leaving things alone. The unknown text follows "replace" and shows a fall back to
    // overlay.
    const std::pair<juce::String, Mode> cases[] = {{texts[1], Mode::replace},
                                                   {texts[2], Mode::none},
                                                   {texts[0], Mode::overlay},
                                                   {texts[1], Mode::replace},
                                                   {"no such mode", Mode::overlay}};

    for (auto& [text, mode] : cases)
    {
        input.setMergeMode(text);
        EXPECT_EQ(input.getMergeMode(), mode) << text;
    }

    EXPECT_TRUE(input.isEnabled());
    EXPECT_FALSE(input.isEndToEndEnabled());
    input.flipEndToEnd();
    EXPECT_TRUE(input.isEndToEndEnabled());
    input.flipEndToEnd();
    EXPECT_FALSE(input.isEndToEndEnabled());
}

} // namespace

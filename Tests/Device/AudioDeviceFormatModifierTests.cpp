/*
 * Opens fake input devices through a real device manager and watches how the modifier changes the
 * number of active inputs. Its reaction arrives by way of the message loop, so the loop is run
 * after each choice of device. The steps build on each other: the open count is compared with the
 * one noted after the first device.
 */
#include "Device/AudioDeviceFormatModifier.h"
#include "Support/FakeAudioDeviceType.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

using halden::test::addFakeAudioDevices;
using halden::test::openFakeDevice;
using halden::test::runMessageLoopFor;
using halden::test::runMessageLoopUntil;

namespace
{
int enabledInputs(juce::AudioDeviceManager& manager)
{
    // No open device gives -1, which can't be mistaken for a device with 0 inputs enabled.
    auto* device = manager.getCurrentAudioDevice();
    return device != nullptr ? device->getActiveInputChannels().countNumberOfSetBits() : -1;
}
} // namespace

TEST(AudioDeviceFormatModifier, ANewInputDeviceIsReopenedOnceWithAllItsInputs)
{
    juce::AudioDeviceManager manager;
    auto& type = addFakeAudioDevices(manager, {{"Mixer", 14}, {"Headset", 1}, {"Interface", 4}});
    openFakeDevice(manager, "Mixer", 2);

    AudioDeviceFormatModifier modifier(manager);
    // Checked before the loop runs, so a device that is already open has to be widened in the
    // modifier's constructor.
    EXPECT_EQ(enabledInputs(manager), 14);
    runMessageLoopFor(100);
    const auto opensAfterFirst = type.getOpenCount();
    EXPECT_EQ(enabledInputs(manager), 14);

    openFakeDevice(manager, "Mixer", 1);
    runMessageLoopFor(100);
    EXPECT_EQ(enabledInputs(manager), 1) << "the same input device chosen again is left as chosen";
    EXPECT_EQ(type.getOpenCount(), opensAfterFirst + 1);

    openFakeDevice(manager, "Headset", 1);
    runMessageLoopFor(100);
    EXPECT_EQ(enabledInputs(manager), 1);
    EXPECT_EQ(type.getOpenCount(), opensAfterFirst + 2) << "a device with all inputs on is not reopened";

    openFakeDevice(manager, "Interface", 3);
    // The reopening follows the manager's change message; then nothing more may happen.
    EXPECT_TRUE(runMessageLoopUntil([&] { return enabledInputs(manager) == 4; }));
    runMessageLoopFor(100);
    EXPECT_EQ(enabledInputs(manager), 4);
    // Four opens since the first count: one for the Mixer chosen again, one for the Headset, and
    // two for the Interface, first with 3 inputs and then with 4.
    EXPECT_EQ(type.getOpenCount(), opensAfterFirst + 4) << "one reopening, and no loop on its own change";
    EXPECT_EQ(manager.getCurrentAudioDevice()->getActiveOutputChannels().countNumberOfSetBits(), 2);
}

/*
 * Hosts an LV2 reverb found by scanning and checks that it sounds and that its settings survive
 * saving and loading. Both tests scan, insert the plug-in in a track, run it with tailEnergy(),
 * flush its state to the value tree and reload. tailEnergy() serves as a measurement and also as
 * the way to send set values through preparation and processing.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "Support/MessageLoop.h"
#include "Support/PluginTrackFixture.h"
#include "Support/TestEngine.h"

#include <gtest/gtest.h>

namespace halden::test
{

using namespace engine;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

class Lv2PluginTest : public PluginTrackFixture
{
protected:
    // The test's name goes to the base fixture as the application name, keeping the two tests
    // apart. GoogleTest builds the fixture while its test is current, so the name is available
    // here.
    Lv2PluginTest() : PluginTrackFixture(std::make_unique<UIBehaviour>(), currentTestName()) {}

    std::optional<juce::PluginDescription> scannedReverb() { return scanForDistributionReverb(manager()); }

    // Gives the first parameter of that name, or null. The plug-in owns it, so the pointer must
    // not be used after a reload.
    static AutomatableParameter* findParameter(Plugin& plugin, const juce::String& name)
    {
        for (auto* parameter : plugin.getAutomatableParameters())
            if (parameter->paramName == name)
                return parameter;
        return nullptr;
    }

    /** An impulse then silence through the plug-in; answers the energy after the impulse's block. */
    static double tailEnergy(Plugin& plugin)
    {
        plugin.initialise({0.0, sampleRate, blockSize});
        plugin.reset();
        double energy = 0.0;

        // 200 blocks of 256 samples make 51200 samples, about 1.07 s. The first block holds the
        // impulse and is not counted, so a plug-in that merely passes its input on gives 0.
        for (int block = 0; block < 200; ++block)
        {
            juce::AudioBuffer<float> buffer(2, blockSize);
            buffer.clear();
            if (block == 0)
                buffer.setSample(0, 0, 1.0f), buffer.setSample(1, 0, 1.0f);

            plugin.applyToBuffer({&buffer, 0, blockSize, {0.0, 0.0}, true, true});
            if (block > 0)
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        energy += juce::square((double) buffer.getSample(channel, i));
        }

        // Balances the initialise() above, so the function can be called again and each call
        // prepares the plug-in anew.
        plugin.deinitialise();
        return energy;
    }
};

TEST_F(Lv2PluginTest, TheDistributionsReverbIsScannedPlaysItsTailAndReloads)
{
    auto description = scannedReverb();
    ASSERT_TRUE(description.has_value()) << "scripts/setup installs dragonfly-reverb-lv2";
    EXPECT_EQ(description->pluginFormatName, "LV2");
    EXPECT_FALSE(description->isInstrument);

    auto* plugin = insertNew(*description);
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->getAudioPluginInstance(), nullptr) << plugin->getLoadError();
    EXPECT_EQ(plugin->state[IDs::format].toString(), "LV2");

    // A reverb rings on after its input has stopped.
    EXPECT_GT(tailEnergy(*plugin), 1.0e-4);

    // The hosted plug-in keeps its settings to itself; this copies them into the state tree so
    // that they can be saved.
    plugin->flushPluginStateToValueTree();
    EXPECT_TRUE(plugin->state[IDs::state].toString().isNotEmpty());

    // The reload yields another plug-in object, so the old pointer is replaced at once.
    plugin = saveAndReload();
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->getAudioPluginInstance(), nullptr) << plugin->getLoadError();
    EXPECT_GT(tailEnergy(*plugin), 1.0e-4);
}

// JUCE's LV2 host gives a set value to the plug-in only with the next block, and preparing to
// play makes a fresh instance from what the plug-in had: a value set in between must survive.
TEST_F(Lv2PluginTest, AChangedSettingComesBackAfterSavingAndLoading)
{
    auto description = scannedReverb();
    ASSERT_TRUE(description.has_value());
    auto* plugin = insertNew(*description);
    ASSERT_NE(plugin, nullptr);

    constexpr float target = 0.9f;
    auto* size = findParameter(*plugin, "Size");
    ASSERT_NE(size, nullptr);
    size->setParameter(target, juce::sendNotificationSync);
    // The energy does not matter here. The call prepares the plug-in right after the value was set
    // and then runs blocks, the sequence in which the value could be lost.
    tailEnergy(*plugin);
    for (auto* hosted : plugin->getAudioPluginInstance()->getParameters())
    {
        if (hosted->getName(64) == "Size")
        {
            EXPECT_NEAR(hosted->getValue(), target, 0.02f) << "the plug-in kept it through preparing to play";
        }
    }
    plugin->flushPluginStateToValueTree();

    plugin = saveAndReload();
    ASSERT_NE(plugin, nullptr);
    // The loaded value has to come through preparation as well, so the same run is repeated before
    // checking.
    tailEnergy(*plugin);
    size = findParameter(*plugin, "Size");
    ASSERT_NE(size, nullptr);
    // The engine's parameter may follow the hosted one through messages, so its value is polled
    // while the loop runs, not read once.
    EXPECT_TRUE(runMessageLoopUntil([&] { return std::abs(size->getCurrentValue() - target) < 0.02f; }))
        << size->getCurrentValue();
}

} // namespace

} // namespace halden::test

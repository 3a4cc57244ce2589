/*
 * Follows known sine levels from a simulated card through each wave input's level measurer to the
 * clients attached to it. Most tests step the card by hand, so a level can only change when the
 * test asks for a block; the last one leaves that to a real-time clock. Reading a level also
 * clears it, so the order of reads and steps matters throughout.
 */
#include "SimulatedDeviceEngine.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{

using engine::LevelMeasurer;
using halden::test::SimulatedDeviceEngine;
using halden::test::SimulatedDeviceSpec;

constexpr float silence = LevelMeasurer::silenceDb;

/** Four inputs, each a 1 kHz sine at its own level. */
const float channelLevelsDb[] = {-6.0f, -30.0f, -20.0f, -12.0f};

SimulatedDeviceSpec levelCard()
{
    SimulatedDeviceSpec spec;
    spec.name = "Levels";
    spec.inputChannelNames = SimulatedDeviceSpec::makeInputNames(4);
    spec.signal = [](int channel, juce::int64 sample, double rate)
    {
        // A sine peaks at its gain, so -6 dB, a gain of about 0.501, should also read as -6 on a
        // peak meter.
        const auto gain = juce::Decibels::decibelsToGain(channelLevelsDb[channel], silence);
        return gain * (float) std::sin(juce::MathConstants<double>::twoPi * 1000.0 * (double) sample / rate);
    };
    return spec;
}

/** A client attached to an input for the length of a test. */
struct AttachedClient
{
    // The client is detached by the destructor, so this object must be declared after the engine
    // that owns the device.
    explicit AttachedClient(engine::InputDevice& d) : device(d) { device.levelMeasurer.addClient(client); }
    ~AttachedClient() { device.levelMeasurer.removeClient(client); }

    engine::InputDevice& device;
    LevelMeasurer::Client client;
};

TEST(InputLevels, EachInputMeasuresItsOwnChannelsFromMinusOneHundred)
{
    SimulatedDeviceEngine sim({levelCard()});
    auto* card = sim.open("Levels");
    ASSERT_NE(card, nullptr);
    // Done before the inputs are fetched, because pairing changes the list: four channels become
    // three inputs.
    sim.getDevices().setStereoPair(0, true);

    auto inputs = sim.getInputs(); // "Input 1 + Input 2", "Input 3", "Input 4"
    ASSERT_EQ(inputs.size(), 3);
    AttachedClient stereo(*inputs[0]), mono3(*inputs[1]), mono4(*inputs[2]);

    EXPECT_EQ(stereo.client.getAndClearAudioLevel(0).dB, silence);
    EXPECT_EQ(mono3.client.getAndClearAudioLevel(1).dB, silence);

    ASSERT_TRUE(card->step(10));

    struct Expected
    {
        // A reference, so the loop reads the client that is attached to the input.
        AttachedClient& meter;
        float channel0, channel1;
    };

    // Levels are indexed by the input's own channels, not the card's: the card's third channel, at
    // -20 dB, is channel 0 of the first mono input, whose channel 1 stays silent.
    for (auto& e :
         {Expected{stereo, -6.0f, -30.0f}, Expected{mono3, -20.0f, silence}, Expected{mono4, -12.0f, silence}})
    {
        const auto left = e.meter.client.getAndClearAudioLevel(0);
        EXPECT_NEAR(left.dB, e.channel0, 0.1) << e.meter.device.getName();
        EXPECT_GT(left.time, 0u);
        EXPECT_NEAR(e.meter.client.getAndClearAudioLevel(1).dB, e.channel1, 0.1) << e.meter.device.getName();
        EXPECT_EQ(e.meter.client.getAndClearMidiLevel(), silence);

        // Reading clears: until the next block, the level is back at -100.
        EXPECT_EQ(e.meter.client.getAndClearAudioLevel(0).dB, silence);
    }

    ASSERT_TRUE(card->step());
    EXPECT_NEAR(mono4.client.getAndClearAudioLevel(0).dB, -12.0f, 0.1);
    card->step();
    // The block before this is left unread, so reset() has a level to discard.
    mono4.client.reset();
    EXPECT_EQ(mono4.client.getAndClearAudioLevel(0).dB, silence);
}

TEST(InputLevels, AClientAddedTwiceIsCalledOnceAndARemovedOneNoMore)
{
    SimulatedDeviceEngine sim({levelCard()});
    auto* card = sim.open("Levels");
    ASSERT_NE(card, nullptr);
    auto& input = *sim.getInputs()[0];

    LevelMeasurer::Client client;
    input.levelMeasurer.addClient(client);
    input.levelMeasurer.addClient(client);
    // One removal must undo both adds. Had the second add made another entry, that entry would
    // still receive the -6 dB signal below.
    input.levelMeasurer.removeClient(client);

    card->step(4);
    EXPECT_EQ(client.getAndClearAudioLevel(0).dB, silence);
}

TEST(InputLevels, RealTimeClockFeedsTheMetersWithoutTheTest)
{
    auto spec = levelCard();
    spec.clock = SimulatedDeviceSpec::Clock::realTime;
    SimulatedDeviceEngine sim({spec});
    ASSERT_NE(sim.open("Levels"), nullptr);
    AttachedClient meter(*sim.getInputs()[0]);

    // Each poll clears the level, so it succeeds only if the blocks since the last poll came
    // within 0.1 dB of the full -6 dB.
    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return meter.client.getAndClearAudioLevel(0).dB > -6.1f; }));
}

} // namespace

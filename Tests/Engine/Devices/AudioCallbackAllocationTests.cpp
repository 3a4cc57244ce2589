/*
 * Puts the device manager's audio callback under load with a simulated card and holds it to two
 * rules: a block that is metered, recorded and rendered must not allocate, and a removed renderer
 * must get no more blocks. In the first test the card is stepped by hand, so the callback runs on
 * the thread that counts allocations. In the second a real-time clock drives the card while the
 * test adds and removes renderers.
 */
#include "../Effects/AllocationCounter.h"
#include "SimulatedDeviceEngine.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::SimulatedDeviceEngine;
using halden::test::SimulatedDeviceSpec;

/** Stands in for a playback context: adds a tone to the outputs. */
struct ToneRenderer : engine::DeviceManager::OutputRenderer
{
    void renderOutputBlock(const engine::DeviceManager::InputBlock&, juce::AudioBuffer<float>& output) noexcept override
    {
        // A block longer than the 4096 tone samples gets the tone only at its start, so the vector
        // is not read past its end.
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            output.addFrom(channel, 0, tone.data(), juce::jmin(output.getNumSamples(), (int) tone.size()));

        ++blocks;
    }

    std::vector<float> tone = std::vector<float>(4096, 0.1f);
    int blocks = 0;
};

struct TakeFeed : engine::DeviceManager::InputBlockConsumer
{
    explicit TakeFeed(engine::TakeWriter& w) : writer(w) {}

    void consumeInputBlock(const engine::DeviceManager::InputBlock& block) noexcept override
    {
        writer.pushBlock(block.channels, block.numSamples);
    }

    engine::TakeWriter& writer;
};

TEST(DeviceAudioCallback, MetersRecordsAndRendersWithoutAllocating)
{
    SimulatedDeviceSpec spec;
    spec.name = "Alloc";
    spec.inputChannelNames = SimulatedDeviceSpec::makeInputNames(5);
    SimulatedDeviceEngine sim({spec});
    auto* card = sim.open("Alloc");
    ASSERT_NE(card, nullptr);
    auto& devices = sim.getDevices();
    // Joins the first two channels, so the five channels make one stereo input and three mono
    // ones.
    devices.setStereoPair(0, true);

    // Each client has its own heap object, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<engine::LevelMeasurer::Client>> clients;
    for (auto* input : sim.getInputs())
    {
        clients.push_back(std::make_unique<engine::LevelMeasurer::Client>());
        input->levelMeasurer.addClient(*clients.back());
    }

    juce::TimeSliceThread recordingThread("recording");
    recordingThread.startThread();
    auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("alloc-takes");
    engine::TakeWriter writer(folder.getChildFile("take.wav"), card->getCurrentSampleRate(), 2, recordingThread);
    ASSERT_TRUE(writer.start().wasOk());

    TakeFeed feed(writer);
    ToneRenderer renderer;
    // Both are added before the uncounted step, so their first calls also fall outside the
    // measurement.
    devices.addInputBlockConsumer(feed);
    devices.addOutputRenderer(renderer);
    card->step(); // JUCE sizes its own mixing buffer on the first block

    int allocations = 0;
    {
        // The test's thread runs the callbacks here, standing in for the audio thread.
        halden::test::AllocationCounter counter;
        card->step(200);
        allocations = counter.getCount();
    }

    EXPECT_EQ(allocations, 0);
    // One uncounted block plus the 200 counted ones.
    EXPECT_EQ(renderer.blocks, 201);
    // A real level shows that the meters did their work during the blocks that allocated nothing.
    EXPECT_GT(clients.front()->getAndClearAudioLevel(1).dB, -20.0f);

    // The feed goes before finish(), so no block is pushed into a take that is being closed.
    devices.removeInputBlockConsumer(feed);
    devices.removeOutputRenderer(renderer);
    EXPECT_EQ(writer.finish(), 201 * card->getCurrentBufferSizeSamples());
    recordingThread.stopThread(2000);

    // The clients are destroyed before the simulated engine, so they must be detached from its
    // inputs first.
    auto inputs = sim.getInputs();
    for (size_t i = 0; i < clients.size(); ++i)
        inputs[(int) i]->levelMeasurer.removeClient(*clients[i]);

    folder.deleteRecursively();
}

TEST(DeviceAudioCallback, ARemovedClientIsNeverCalledAgain)
{
    SimulatedDeviceSpec spec;
    spec.name = "Clients";
    spec.clock = SimulatedDeviceSpec::Clock::realTime;
    SimulatedDeviceEngine sim({spec});
    ASSERT_NE(sim.open("Clients"), nullptr);
    auto& devices = sim.getDevices();

    for (int round = 0; round < 20; ++round)
    {
        auto renderer = std::make_unique<ToneRenderer>();
        ASSERT_TRUE(devices.addOutputRenderer(*renderer));
        EXPECT_FALSE(devices.addOutputRenderer(*renderer));
        juce::Thread::sleep(3);
        devices.removeOutputRenderer(*renderer);
        // Read after the removal has returned: the clock keeps running, so a late call within the
        // next 10 ms would raise the count.
        const auto blocksAtRemoval = renderer->blocks;
        juce::Thread::sleep(10);
        EXPECT_EQ(renderer->blocks, blocksAtRemoval);
    }
}

} // namespace

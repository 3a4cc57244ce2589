/*
 * Finds out which block size and sample rate the device manager runs a card with, given what an
 * earlier session saved. Each case stores its state in fresh settings, builds a DeviceManager on
 * them, and judges by the blocks that reach a probe. The card runs on its real-time clock, so the
 * test only has to wait for the first block.
 */
#include "Support/CaseNames.h"
#include "Support/MessageLoop.h"
#include "Support/SimulatedAudioIODeviceType.h"

#include <Engine/engine.h>

#include <gtest/gtest.h>

namespace
{

using halden::test::caseName;
using halden::test::SimulatedAudioIODeviceType;
using halden::test::SimulatedDeviceSpec;

/** Notes the size and rate of the blocks the running device delivers. */
struct BlockSizeProbe : engine::DeviceManager::InputBlockConsumer
{
    void consumeInputBlock(const engine::DeviceManager::InputBlock& block) noexcept override
    {
        // Stored ahead of numSamples, because the test waits for a non-zero size and then reads
        // both: by then the rate has been set too.
        sampleRate = block.sampleRate;
        numSamples = block.numSamples;
    }

    std::atomic<int> numSamples{0};
    std::atomic<double> sampleRate{0.0};
};

struct BufferCase
{
    const char* name;
    int savedBufferSize; // 0: the saved state names none; -1: nothing is saved
    double savedRate;    // 0: the saved state names none
    int expectedBlockSize;
    double expectedRate;
};

class DeviceBufferSize : public testing::TestWithParam<BufferCase>
{
protected:
    // TemporaryFile only chooses an unused path; the test turns it into the settings directory.
    juce::TemporaryFile folder;
};

TEST_P(DeviceBufferSize, TheDeviceRunsWithLargeBlocksAtTheProjectRateUnlessTheSavedStateChoseOthers)
{
    const auto& c = GetParam();
    ASSERT_TRUE(folder.getFile().createDirectory());
    engine::ApplicationSettings settings(folder.getFile());

    SimulatedDeviceSpec spec;
    spec.name = "Card";
    spec.clock = SimulatedDeviceSpec::Clock::realTime;
    // Differs from the 48000 that two of the cases expect, so leaving the choice to the framework
    // would fail them.
    spec.sampleRate = 44100.0; // the framework's own first choice among the card's rates
    juce::XmlElement saved("DEVICESETUP");
    saved.setAttribute("deviceType", SimulatedAudioIODeviceType::typeName);
    saved.setAttribute("audioDeviceName", spec.name);
    if (c.savedBufferSize > 0)
        saved.setAttribute("audioDeviceBufferSize", c.savedBufferSize);
    if (c.savedRate > 0.0)
        saved.setAttribute("audioDeviceRate", c.savedRate);
    // With -1 the element is built but not stored. With 0 it is stored and names the card, but has
    // no size attribute.
    if (c.savedBufferSize >= 0)
        settings.setValue(engine::DeviceManager::stateKey, &saved);

    // Declared outside the manager's scope, so it outlives the manager even when an assertion
    // leaves the test early.
    BlockSizeProbe probe;
    {
        engine::DeviceManager devices(settings);
        SimulatedAudioIODeviceType::install(devices.deviceManager, {spec});
        ASSERT_EQ(devices.initialise(), juce::String());
        ASSERT_TRUE(devices.addInputBlockConsumer(probe));

        EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return probe.numSamples.load() > 0; }, 20000));
        EXPECT_EQ(probe.numSamples.load(), c.expectedBlockSize);
        EXPECT_EQ(probe.sampleRate.load(), c.expectedRate);
        devices.removeInputBlockConsumer(probe);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceBufferSize,
    testing::Values(BufferCase{"NothingSaved", -1, 0.0, engine::DeviceManager::preferredBufferSize, 48000.0},
                    BufferCase{"NoSavedSizeOrRate", 0, 0.0, engine::DeviceManager::preferredBufferSize, 48000.0},
                    BufferCase{"SavedSizeAndRate", 256, 44100.0, 256, 44100.0}),
    [](const testing::TestParamInfo<BufferCase>& info) { return caseName(info.param.name); });

} // namespace

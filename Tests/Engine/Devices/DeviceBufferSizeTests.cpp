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

/** Notes the size of the blocks the running device delivers. */
struct BlockSizeProbe : engine::DeviceManager::InputBlockConsumer
{
    void consumeInputBlock(const engine::DeviceManager::InputBlock& block) noexcept override
    {
        numSamples = block.numSamples;
    }

    std::atomic<int> numSamples{0};
};

struct BufferCase
{
    const char* name;
    int savedBufferSize; // 0: the saved state names none; -1: nothing is saved
    int expectedBlockSize;
};

class DeviceBufferSize : public testing::TestWithParam<BufferCase>
{
protected:
    juce::TemporaryFile folder;
};

TEST_P(DeviceBufferSize, TheDeviceRunsWithLargeBlocksUnlessTheSavedStateChoseOthers)
{
    const auto& c = GetParam();
    ASSERT_TRUE(folder.getFile().createDirectory());
    engine::ApplicationSettings settings(folder.getFile());

    SimulatedDeviceSpec spec;
    spec.name = "Card";
    spec.clock = SimulatedDeviceSpec::Clock::realTime;
    juce::XmlElement saved("DEVICESETUP");
    saved.setAttribute("deviceType", SimulatedAudioIODeviceType::typeName);
    saved.setAttribute("audioDeviceName", spec.name);
    if (c.savedBufferSize > 0)
        saved.setAttribute("audioDeviceBufferSize", c.savedBufferSize);
    if (c.savedBufferSize >= 0)
        settings.setValue(engine::DeviceManager::stateKey, &saved);

    BlockSizeProbe probe;
    {
        engine::DeviceManager devices(settings);
        SimulatedAudioIODeviceType::install(devices.deviceManager, {spec});
        ASSERT_EQ(devices.initialise(), juce::String());
        ASSERT_TRUE(devices.addInputBlockConsumer(probe));

        EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return probe.numSamples.load() > 0; }, 20000));
        EXPECT_EQ(probe.numSamples.load(), c.expectedBlockSize);
        devices.removeInputBlockConsumer(probe);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceBufferSize,
                         testing::Values(BufferCase{"NothingSaved", -1, engine::DeviceManager::preferredBufferSize},
                                         BufferCase{"NoSavedSize", 0, engine::DeviceManager::preferredBufferSize},
                                         BufferCase{"SavedSmallSize", 256, 256}),
                         [](const testing::TestParamInfo<BufferCase>& info) { return caseName(info.param.name); });

} // namespace

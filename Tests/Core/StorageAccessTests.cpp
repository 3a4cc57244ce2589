#include "Support/DeviceLinkFixture.h"
#include "Support/MessageLoop.h"

#include "Core/Utilities.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::SimulatedDevice;

const juce::String NOT_CONNECTED = "Marlune is not connected.";
const juce::String NO_CARD = "Cannot access SD card. Please check if the SD card is not locked and inserted properly.";

/** The text of the warning box on screen, dismissed; empty when none is up. */
juce::String takeShownWarning()
{
    halden::test::runMessageLoopFor(20);
    auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());

    if (alert == nullptr)
        return {};

    // The box describes itself as its title, ". " and its message.
    EXPECT_TRUE(alert->getName().isEmpty()) << "the box has no title";
    EXPECT_EQ(alert->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    auto text = alert->getDescription().fromFirstOccurrenceOf(". ", false, false);
    alert->exitModalState(0);
    halden::test::runMessageLoopFor(20);
    return text;
}

struct AccessCase
{
    const char* name;
    bool plugged;
    SimulatedDevice::CardCondition card;
    bool writeProtected;
    bool mayRead, mayWrite;
    const juce::String* readRefusal;
    const juce::String* writeRefusal;
};

class StorageAccess : public halden::test::DeviceLinkTest, public testing::WithParamInterface<AccessCase>
{
};

TEST_P(StorageAccess, FollowsTheDevicesLastReport)
{
    const auto& c = GetParam();
    start(true, c.plugged);
    device->cardCondition(c.card);
    device->writeProtect(c.writeProtected);

    if (c.plugged)
    {
        connect();
        tick();
        ASSERT_TRUE(runLoopUntil([&] { return !listener.getSDInfos().empty(); }));
        ASSERT_EQ(manager->isSDWriteProtected(), c.writeProtected);
    }
    else
    {
        tick();
    }

    EXPECT_EQ(Orvantis::checkMarluneStorageAccess(*manager, false), c.mayRead);
    EXPECT_EQ(takeShownWarning(), c.readRefusal != nullptr ? *c.readRefusal : juce::String());

    EXPECT_EQ(Orvantis::checkMarluneStorageAccess(*manager, true), c.mayWrite);
    EXPECT_EQ(takeShownWarning(), c.writeRefusal != nullptr ? *c.writeRefusal : juce::String());
}

using Card = SimulatedDevice::CardCondition;

INSTANTIATE_TEST_SUITE_P(
    Cases, StorageAccess,
    testing::Values(AccessCase{"NoDevice", false, Card::Ready, false, false, false, &NOT_CONNECTED, &NOT_CONNECTED},
                    AccessCase{"NoDeviceWhateverTheCard", false, Card::Empty, true, false, false, &NOT_CONNECTED,
                               &NOT_CONNECTED},
                    AccessCase{"CardReady", true, Card::Ready, false, true, true, nullptr, nullptr},
                    AccessCase{"CardMissing", true, Card::Empty, false, false, false, &NO_CARD, &NO_CARD},
                    AccessCase{"CardLocked", true, Card::Ready, true, true, false, nullptr, &NO_CARD},
                    AccessCase{"CardBusy", true, Card::Busy, false, true, true, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorageAccessWithoutManager, CountsAsNoDevice)
{
    EXPECT_FALSE(Orvantis::checkMarluneStorageAccess(nullptr, false));
    EXPECT_EQ(takeShownWarning(), NOT_CONNECTED);
}

} // namespace

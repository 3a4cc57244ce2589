/*
 * Checks when the storage on the device may be read or written, and which warning the user gets
 * when it may not. Each case sets up a simulated device and card, waits for the device's report if
 * one is plugged in, then asks for read and for write access. The answers are checked together
 * with the boxes recorded by a scripted dialog service, where `seen` carries the number of boxes
 * already handled from one question to the next.
 */
#include "Support/DeviceLinkFixture.h"
#include "Support/MessageLoop.h"
#include "Support/ScriptedDialogService.h"

#include "Core/Utilities.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::SimulatedDevice;

const juce::String NOT_CONNECTED = "Marlune is not connected.";
const juce::String NO_CARD = "Cannot access SD card. Please check if the SD card is not locked and inserted properly.";

using halden::test::ScriptedDialogService;

/** The text of the one warning box shown through `dialogs` since the last call; empty when none. */
juce::String takeShownWarning(ScriptedDialogService& dialogs, size_t& seen)
{
    const auto& boxes = dialogs.getShownBoxes();
    EXPECT_LE(boxes.size(), seen + 1) << "one box at most";
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr) << "no box of its own";

    // With one box shown and `seen` at 0, the call returns that box's message and sets `seen` to
    // 1; a further call without a new box returns an empty text.
    if (boxes.size() == seen)
        return {};

    const auto& box = boxes[seen];
    seen = boxes.size();
    EXPECT_TRUE(box.title.isEmpty()) << "the box has no title";
    EXPECT_EQ(box.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ(box.buttons, juce::StringArray("OK"));
    return box.message;
}

struct AccessCase
{
    const char* name;
    bool plugged;
    SimulatedDevice::CardCondition card;
    bool writeProtected;
    bool mayRead, mayWrite;
    // Null means that access is granted and no box may appear; otherwise it points to the exact
    // message expected.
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
    // Set before connecting, so that the report awaited below already describes this card.
    device->cardCondition(c.card);
    device->writeProtect(c.writeProtected);

    if (c.plugged)
    {
        connect();
        tick();
        // The answer depends on what the device has reported, so asking before the card
        // information arrives would test the state without a report.
        ASSERT_TRUE(runLoopUntil([&] { return !listener.getSDInfos().empty(); }));
        ASSERT_EQ(manager->isSDWriteProtected(), c.writeProtected);
    }
    else
    {
        tick();
    }

    ScriptedDialogService dialogs;
    size_t seen = 0;
    EXPECT_EQ(Orvantis::checkMarluneStorageAccess(*manager, false, dialogs), c.mayRead);
    EXPECT_EQ(takeShownWarning(dialogs, seen), c.readRefusal != nullptr ? *c.readRefusal : juce::String());

    EXPECT_EQ(Orvantis::checkMarluneStorageAccess(*manager, true, dialogs), c.mayWrite);
    EXPECT_EQ(takeShownWarning(dialogs, seen), c.writeRefusal != nullptr ? *c.writeRefusal : juce::String());
}

using Card = SimulatedDevice::CardCondition;

// A missing device outranks the state of the card. A locked card can be read, but writing gets the
// same message as a missing card; a busy card refuses neither.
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

// A null manager gives the same refusal and message as an unplugged device, so callers need not
// check for it first.
TEST(StorageAccessWithoutManager, CountsAsNoDevice)
{
    ScriptedDialogService dialogs;
    size_t seen = 0;
    EXPECT_FALSE(Orvantis::checkMarluneStorageAccess(nullptr, false, dialogs));
    EXPECT_EQ(takeShownWarning(dialogs, seen), NOT_CONNECTED);
}

} // namespace

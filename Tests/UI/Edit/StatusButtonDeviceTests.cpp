/*
 * Checks the edit panel's status button against the fixture's device: it is visible at a fixed
 * place while the device is connected, a click neither toggles it nor opens a dialog, and
 * unplugging hides it.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

namespace halden::test
{
namespace
{

class StatusButtonDevice : public EditPanelDeviceTest
{
protected:
    void SetUp() override { startWithDefaultCard(); }
};

TEST_F(StatusButtonDevice, StatusShowsOnlyWhileTheDeviceIsConnectedAndDoesNothingWhenClicked)
{
    auto& status = panel().getStatusButton();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return status.isVisible(); }));
    EXPECT_EQ(status.getBounds(), juce::Rectangle<int>(panel().getWidth() - 280, 0, 70, 70));
    UiHarness::saveSnapshot(panel(), "status_device_connected", "edit");

    ui->click(status);
    UiHarness::settle();
    EXPECT_FALSE(status.getToggleState());
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);

    device->unplug();
    // Gives up after 40 ticks, so a disconnect that goes unnoticed fails the assert instead of
    // looping for ever.
    for (int i = 0; i < 40 && manager->getConnectedProductIndex() != -1; ++i)
        tick();
    ASSERT_EQ(manager->getConnectedProductIndex(), -1);
    EXPECT_TRUE(UiHarness::waitUntil([&] { return !status.isVisible(); }));
}

} // namespace
} // namespace halden::test

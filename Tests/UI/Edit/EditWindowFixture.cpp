#include "UI/Edit/EditWindowFixture.h"

#include "Support/SimulatedAudioIODeviceType.h"

namespace halden::test
{

void EditWindow::SetUp()
{
    SimulatedDeviceSpec card;
    card.clock = SimulatedDeviceSpec::Clock::realTime;
    auto& audio = fixture.core.getEngine().getDeviceManager().deviceManager;
    ASSERT_NE(SimulatedAudioIODeviceType::install(audio, {card}).open(audio, card.name), nullptr);

    fixture.ui->click(*fixture.getRow(0), {200, 30});
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return panel().getEdit() != nullptr && !fixture.getChooser().isVisible(); }));
    UiHarness::settle();
    ASSERT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

void EditWindow::clickBurgerRow(const juce::String& text)
{
    auto& burger = panel().getBurgerMenu();
    const auto& rows = burger.getRows();
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].isMenu && rows[i].item.text == text)
        {
            auto& list = burger.getListBox();
            ui().click(list, list.getRowPosition(i, true).getCentre());
            return;
        }
    FAIL() << "no row " << text;
}

bool EditWindow::waitForBox(const juce::String& message)
{
    return UiHarness::waitUntil(
        [&]
        {
            for (auto& box : fixture.dialogs.getShownBoxes())
                if (box.message == message)
                    return true;
            return false;
        });
}

void EditWindow::openMenu()
{
    ui().click(panel().getMenuButton());
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return panel().getSidePanel().isPanelShowing() && panel().getSidePanel().getX() >= 0; }));
    UiHarness::settle();
}

} // namespace halden::test

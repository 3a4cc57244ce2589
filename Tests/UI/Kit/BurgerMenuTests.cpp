/*
 * Checks how BurgerMenu turns a menu bar model into one flat list of rows and reports clicks back
 * to that model. The fixture connects a menu to TestMenus, whose recorded selections show what was
 * run. Row numbers count headers as well as items, so without sub-menus the list is 0 File, 1 New,
 * 2 Open, 3 Save, 4 Edit, 5 Cut, 6 Copy, 7 Paste. Selections and model changes arrive through the
 * message loop, so the tests wait for them before they compare.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "UI/Common/BurgerMenu.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
using Orvantis::BurgerMenu;
namespace PixelProbe = halden::test::PixelProbe;

const juce::uint32 MENU_BLUE = 0xff0071bc;

// Two menus of three items; the second menu's middle item is disabled.
struct TestMenus : public juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return names; }

    juce::PopupMenu getMenuForIndex(int index, const juce::String&) override
    {
        juce::PopupMenu menu;
        // Every index other than 0 gets the second set of items. A third name added to the model
        // therefore needs no code here and brings three more items.
        if (index == 0)
        {
            menu.addItem(1, "New");
            menu.addSeparator();
            menu.addItem(2, "Open");
            menu.addItem(3, "Save");
            if (withSubMenu)
            {
                juce::PopupMenu recent;
                recent.addItem(10, "First.vmq");
                recent.addSeparator();
                recent.addItem(11, "Second.vmq");
                menu.addSubMenu("Recent", recent);
                // The last argument gives this entry an id of its own, which makes it an item that
                // can be chosen although its sub-menu is empty.
                menu.addSubMenu("Empty", juce::PopupMenu(), true, nullptr, false, 12);
            }
        }
        else
        {
            menu.addItem(4, "Cut");
            menu.addItem(5, "Copy", false);
            menu.addItem(6, "Paste");
        }
        return menu;
    }

    // Keeps the item id together with the index of its top-level menu, in the order of the calls,
    // so a test can tell a wrong section from a wrong item.
    void menuItemSelected(int id, int topLevelIndex) override { selected.add({id, topLevelIndex}); }

    juce::StringArray names{"File", "Edit"};
    bool withSubMenu = false;
    juce::Array<std::pair<int, int>> selected;
};

class BurgerMenuTest : public testing::Test
{
protected:
    // At 40 pixels a row, 500 pixels hold the 8 normal rows (320), the 11 with sub-menus (440) and
    // the 12 with a third menu (480), so these lists need no scrolling.
    BurgerMenuTest()
    {
        menu.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(MENU_BLUE));
        menu.setSize(240, 500);
        menu.setModel(&model);
    }

    // The position is relative to the list box and takes scrolling into account. The paint tests
    // use it on a picture of the whole menu, which relies on the list starting at the menu's top
    // left.
    juce::Rectangle<int> rowBounds(int row) { return menu.getListBox().getRowPosition(row, true); }
    juce::Point<int> rowCentre(int row) { return rowBounds(row).getCentre(); }

    juce::StringArray rowTexts()
    {
        juce::StringArray texts;
        // Headers get a leading "#", so one comparison of strings covers order, text and kind of
        // row.
        for (auto& row : menu.getRows())
            texts.add((row.isMenu ? "#" : "") + row.item.text);
        return texts;
    }

    DefaultLookAndFeel lookAndFeel;
    // The menu keeps hold of the model, so the model is declared before it and destroyed after it.
    TestMenus model;
    BurgerMenu menu;
};

TEST_F(BurgerMenuTest, ListsEachMenuAsAHeaderAndItsItems)
{
    EXPECT_EQ(rowTexts(), juce::StringArray({"#File", "New", "Open", "Save", "#Edit", "Cut", "Copy", "Paste"}));
    EXPECT_EQ(menu.getListBox().getName(), "BurgerMenuListBox");
    EXPECT_EQ(menu.getListBox().getRowHeight(), 40) << "twice the 20-pixel menu font";

    UiHarness ui(menu);
    auto image = UiHarness::snapshot(menu);
    UiHarness::saveSnapshot(image, "two_menus");

    // Reads the lowest pixel line of a row, at its middle. Row 4 is the second header and has a
    // line there; row 0 is a header too but has none.
    auto lineUnder = [&](int row)
    { return image.getPixelAt(rowBounds(row).getCentreX(), rowBounds(row).getBottom() - 1); };
    EXPECT_EQ(lineUnder(4).getARGB(), BurgerMenu::HEADER_TEXT_COLOUR);
    EXPECT_EQ(lineUnder(0).getARGB(), MENU_BLUE) << "no line under the first header";
    EXPECT_EQ(PixelProbe::argbAt(image, 5, rowBounds(6).getBottom() - 1), MENU_BLUE);
}

TEST_F(BurgerMenuTest, FlattensRealSubMenusInPlace)
{
    model.withSubMenu = true;
    // Setting the flag tells the menu nothing, so the rows are rebuilt by hand. "Recent" itself
    // gets no row, its two items take its place, and separators add none either.
    menu.refresh();
    EXPECT_EQ(rowTexts(), juce::StringArray({"#File", "New", "Open", "Save", "First.vmq", "Second.vmq", "Empty",
                                             "#Edit", "Cut", "Copy", "Paste"}));
    EXPECT_EQ(menu.getRows()[6].item.itemID, 12) << "an empty sub-menu with an id is a plain row";
}

TEST_F(BurgerMenuTest, ClickingAnItemRunsItWithItsSection)
{
    UiHarness ui(menu);
    // Row 7 holds the item with id 6 in the second menu, so the model must receive 6 and 1.
    ui.click(menu.getListBox(), rowCentre(6 + 1)); // "Paste"

    ASSERT_TRUE(UiHarness::waitUntil([&] { return model.selected.size() == 1; }));
    EXPECT_EQ(model.selected[0], (std::pair<int, int>{6, 1}));
    // The row is deselected again after the click, so no row stays marked as chosen.
    EXPECT_EQ(menu.getListBox().getSelectedRow(), -1);

    ui.click(menu.getListBox(), rowCentre(2)); // "Open"
    ASSERT_TRUE(UiHarness::waitUntil([&] { return model.selected.size() == 2; }));
    EXPECT_EQ(model.selected[1], (std::pair<int, int>{2, 0}));
}

TEST_F(BurgerMenuTest, HeadersAndDisabledItemsDoNothing)
{
    UiHarness ui(menu);
    ui.click(menu.getListBox(), rowCentre(4)); // "Edit" header
    ui.click(menu.getListBox(), rowCentre(6)); // "Copy", disabled
    // This click comes last because doing nothing cannot be waited for. If one of the earlier
    // clicks had run something, it would be recorded ahead of id 4 and the check below would fail.
    ui.click(menu.getListBox(), rowCentre(5)); // "Cut", to know the others had their chance

    ASSERT_TRUE(UiHarness::waitUntil([&] { return model.selected.size() == 1; }));
    EXPECT_EQ(model.selected[0].first, 4);
}

TEST_F(BurgerMenuTest, ReleasingAfterTheSelectionMovedDoesNothing)
{
    UiHarness ui(menu);
    ui.press(menu.getListBox(), rowCentre(1));
    // Moves the selection away between press and release, so the release lands on a row that is no
    // longer the selected one.
    menu.getListBox().selectRow(3);
    ui.release(menu.getListBox(), rowCentre(1));
    // Lets a wrongly posted selection arrive now; it would then be counted along with the click
    // that follows.
    UiHarness::settle();

    ui.click(menu.getListBox(), rowCentre(5));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !model.selected.isEmpty(); }));
    EXPECT_EQ(model.selected.size(), 1);
    EXPECT_EQ(model.selected[0].first, 4);
}

TEST_F(BurgerMenuTest, PaintsHoveredAndPressedRows)
{
    UiHarness ui(menu);
    struct Case
    {
        const char* label;
        int row;
        bool press;
        juce::uint32 fill;
    };
    for (auto c : {Case{"hovered_item", 2, false, BurgerMenu::HOVERED_ROW_COLOUR},
                   Case{"pressed_item", 3, true, BurgerMenu::SELECTED_ROW_COLOUR},
                   Case{"hovered_disabled", 6, false, MENU_BLUE}, Case{"hovered_header", 4, false, MENU_BLUE}})
    {
        if (c.press)
            ui.press(menu.getListBox(), rowCentre(c.row));
        else
            ui.moveMouse(menu.getListBox(), rowCentre(c.row));

        auto image = UiHarness::snapshot(menu);
        UiHarness::saveSnapshot(image, c.label);
        // Probes 3 pixels in from the row's corner, clear of the text. Disabled items and headers
        // must keep the plain menu colour under the mouse.
        EXPECT_EQ(PixelProbe::argbAt(image, 3, rowBounds(c.row).getY() + 3), c.fill) << c.label;

        if (c.press)
        {
            ui.release(menu.getListBox(), rowCentre(c.row));
            // The release runs the item. Waiting for it here keeps that work from running during
            // the next case's snapshot.
            UiHarness::waitUntil([&] { return !model.selected.isEmpty(); });
        }
    }
    ui.moveMouseAway();
}

TEST_F(BurgerMenuTest, FollowsTheModelsChanges)
{
    model.names.add("View");
    model.menuItemsChanged();
    // The model announces changes asynchronously. Three menus of one header and three items make
    // 12 rows, with the third header at row 8.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return menu.getRows().size() == 12; }));
    EXPECT_TRUE(menu.getRows()[8].isMenu);

    menu.setModel(nullptr);
    EXPECT_TRUE(menu.getRows().isEmpty());
}

TEST_F(BurgerMenuTest, TheWheelScrollsALongList)
{
    model.withSubMenu = true;
    menu.refresh();
    menu.getListBox().updateContent();
    // Eleven rows need 440 pixels, so a height of 200 leaves something to scroll.
    menu.setSize(240, 200);
    UiHarness ui(menu);

    ui.wheel(menu.getListBox(), {100, 100}, -1.0f);
    EXPECT_GT(menu.getListBox().getViewport()->getViewPositionY(), 0);
}

} // namespace

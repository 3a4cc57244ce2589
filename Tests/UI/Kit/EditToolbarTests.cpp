/*
 * Drives the toolbar through an ApplicationCommandManager whose first target records the ids it is
 * asked to perform, so a click can be followed to the command it sends. The fixture builds that
 * chain, and a test calls layOut before it clicks or reads positions. Besides clicks, the tests
 * measure the row itself: order and separators, centring or scrolling at several widths, and the
 * scroll steps.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/UiHarness.h"

#include "Core/AssetUtility.h"
#include "UI/Common/IconStore.h"
#include "UI/Edit/EditCommandTable.h"
#include "UI/Edit/EditToolbar.h"

#include <gtest/gtest.h>

namespace
{
using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
using namespace Orvantis;

/** Answers every edit command as enabled and notes the ones performed. */
class RecordingTarget : public juce::ApplicationCommandTarget
{
public:
    // Null ends the target chain at this object.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& ids) override
    {
        ids.addArray(EditCommandTable::getAllCommandIDs());
    }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        // All nine facts are true, so commands are announced as possible and a test can switch a
        // tool off by hand.
        EditCommandTable::State everythingPossible{true, true, true, true, true, true, true, true, true};
        EditCommandTable::fillInfo(id, everythingPossible, info);
    }
    bool perform(const InvocationInfo& info) override
    {
        performed.add(info.commandID);
        // True tells the manager that the command was handled.
        return true;
    }

    juce::Array<int> performed;
};

class EditToolbarTest : public testing::Test
{
protected:
    EditToolbarTest()
    {
        // The members are built before this body runs, so the toolbar already exists when its
        // commands are registered. Registering asks the target for its ids and then for the info
        // of each.
        commandManager.registerAllCommandsForTarget(&target);
        commandManager.setFirstCommandTarget(&target);
    }

    void layOut(int width)
    {
        toolbar.setBounds(0, 0, width, 51);
        // setBounds calls resized() by itself only when the size changes; this call lays the row
        // out even at an unchanged size.
        toolbar.resized();
    }

    // Multi Select is the last tool, so its right edge is the width of the row. Only meaningful
    // after layOut.
    int getRowWidth() { return toolbar.getTool(EditCommandIDs::multiSelect)->getRight(); }

    // The order of these members matters: the toolbar takes the manager and the icon store, so it
    // is declared after them and destroyed before them.
    DefaultLookAndFeel lookAndFeel;
    ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    IconStore icons;
    RecordingTarget target;
    juce::ApplicationCommandManager commandManager;
    EditToolbar toolbar{commandManager, icons};
};

TEST_F(EditToolbarTest, ToolsInvokeTheirCommandsAndDisabledOnesNothing)
{
    layOut(1400);
    UiHarness ui(toolbar);
    UiHarness::saveSnapshot(toolbar, "all_tools");

    // The order on the toolbar, not by id: Split (23) stands before Combine (22), and Delete (26)
    // before Remove (25).
    const int toolCommands[] = {14, 15, 23, 22, 16, 17, 24, 26, 25, 20, 21, 19};
    juce::Array<int> expected;
    for (auto id : toolCommands)
    {
        ui.click(*toolbar.getTool(id));
        expected.add(id);
        // Waits for each command before the next click, so the recorded order is the order of the
        // clicks.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return target.performed.size() == expected.size(); })) << id;
    }
    EXPECT_EQ(target.performed, expected);

    toolbar.getTool(EditCommandIDs::undo)->setEnabled(false);
    // dontSendNotification changes the look for the snapshot without telling the button's
    // listeners.
    toolbar.getTool(EditCommandIDs::multiSelect)->setToggleState(true, juce::dontSendNotification);
    UiHarness::saveSnapshot(toolbar, "undo_disabled_multi_select_on");
    ui.click(*toolbar.getTool(EditCommandIDs::undo));
    // Redo shows that clicks still get through: once it arrives the list holds 13 ids, and a stray
    // Undo would appear as a wrong or extra id.
    ui.click(*toolbar.getTool(EditCommandIDs::redo));
    expected.add(EditCommandIDs::redo);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return target.performed.size() == expected.size(); }));
    UiHarness::settle();
    EXPECT_EQ(target.performed, expected) << "the disabled Undo invoked nothing";
}

TEST_F(EditToolbarTest, TheRowKeepsItsOrderAndSeparatorsWithinTheHeight)
{
    layOut(1400);
    const int order[] = {14, 15, 23, 22, 16, 17, 24, 26, 25, 20, 21, 19};
    int lastRight = 0;
    for (auto id : order)
    {
        auto* tool = toolbar.getTool(id);
        // A tool may touch the one before it or leave a gap, but not overlap it.
        EXPECT_GE(tool->getX(), lastRight) << id;
        EXPECT_EQ(tool->getWidth(), tool->getIdealWidth()) << id;
        EXPECT_EQ(tool->getHeight(), 51);
        lastRight = tool->getRight();
    }
    EXPECT_LE(getRowWidth(), EditToolbar::MAXIMUM_ROW_WIDTH);

    ASSERT_EQ(toolbar.getSeparators().size(), 4);
    for (auto* separator : toolbar.getSeparators())
    {
        // The drawable's bounds are taken before its transform, so the transform is applied to get
        // the drawn place. From 8 to 43 in a height of 51 leaves 8 pixels above and below.
        auto area = separator->getDrawableBounds().transformedBy(separator->getTransform());
        EXPECT_FLOAT_EQ(area.getY(), 8.0f);
        EXPECT_FLOAT_EQ(area.getBottom(), 43.0f);
        EXPECT_FLOAT_EQ(area.getWidth(), 1.5f);
    }
}

struct WidthCase
{
    const char* name;
    int extraWidth; // beyond the row's width
    bool scrollButtonsShown;
};

class EditToolbarWidths : public EditToolbarTest, public testing::WithParamInterface<WidthCase>
{
};

TEST_P(EditToolbarWidths, CentreTheRowOrScrollIt)
{
    // The first layout measures the row with room to spare; the second sets a width relative to
    // it, so the cases do not depend on the tools' exact sizes.
    layOut(1400);
    const auto rowWidth = getRowWidth();
    layOut(rowWidth + GetParam().extraWidth);

    EXPECT_EQ(toolbar.getScrollLeftButton().isVisible(), GetParam().scrollButtonsShown);
    EXPECT_EQ(toolbar.getScrollRightButton().isVisible(), GetParam().scrollButtonsShown);
    EXPECT_EQ(toolbar.getViewport().getViewPositionX(), 0) << "the row shows from its start";
    // At the start of the row there is nothing to the left, so a visible left button must be
    // disabled.
    EXPECT_FALSE(toolbar.getScrollLeftButton().isEnabled() && GetParam().scrollButtonsShown);
    // The spare width is halved with integer division: 301 extra pixels put the viewport at 150,
    // and 2 put it at 1.
    if (!GetParam().scrollButtonsShown)
        EXPECT_EQ(toolbar.getViewport().getX(), GetParam().extraWidth / 2);
    else
        EXPECT_EQ(toolbar.getScrollRightButton().isEnabled(), toolbar.getViewport().getViewWidth() < rowWidth);
}

// The change lies between 1 and 2 spare pixels: with 1 the scroll buttons still show, with 2 the
// row is centred.
INSTANTIATE_TEST_SUITE_P(Cases, EditToolbarWidths,
                         testing::Values(WidthCase{"ExactlyTheRow", 0, true}, WidthCase{"OnePixelMore", 1, true},
                                         WidthCase{"TwoPixelsMore", 2, false}, WidthCase{"MuchWider", 301, false},
                                         WidthCase{"Narrower", -400, true}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST_F(EditToolbarTest, ScrollButtonsMoveTheRowOneStepAtATime)
{
    layOut(600);
    UiHarness ui(toolbar);
    EXPECT_FALSE(toolbar.getScrollLeftButton().isEnabled());
    EXPECT_TRUE(toolbar.getScrollRightButton().isEnabled());
    UiHarness::saveSnapshot(toolbar, "narrow_at_start");

    ui.click(toolbar.getScrollRightButton());
    // One click moves 200 pixels. A viewport does not scroll past its content, so the row must
    // exceed the visible part by at least that much at a width of 600.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return toolbar.getViewport().getViewPositionX() == 200; }));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return toolbar.getScrollLeftButton().isEnabled(); }));
    UiHarness::saveSnapshot(toolbar, "narrow_scrolled");

    ui.click(toolbar.getScrollLeftButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return toolbar.getViewport().getViewPositionX() == 0; }));
    EXPECT_TRUE(UiHarness::waitUntil([&] { return !toolbar.getScrollLeftButton().isEnabled(); }));
}

} // namespace

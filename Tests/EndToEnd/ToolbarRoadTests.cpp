/*
 * Deletes a recorded take with a toolbar tool, then undoes and redoes it by key and by tool in
 * turn. After each step expectHistory() checks the clip count and how Undo and Redo are drawn on
 * screen. The steps depend on their order, since each one moves the same history one place back or
 * forward. The first key press follows a tool click directly, which shows that the tool did not
 * keep the keyboard focus.
 */
#include "EndToEnd/RoadFixture.h"

#include "Support/ToolOnScreen.h"

#include "UI/Edit/EditCommandIDs.h"
#include "UI/Timeline/ClipComponent.h"
#include "UI/Timeline/EditComponent.h"

namespace halden::test
{
namespace
{

namespace Ids = Orvantis::EditCommandIDs;

class EditingByToolAndKey : public RoadTest
{
protected:
    Orvantis::EditToolButton& tool(int commandId) { return *edit().getToolbar().getTool(commandId); }

    /** Waits until the edit holds that many clips and Undo and Redo look as the history allows. */
    void expectHistory(int clips, bool undoLooksEnabled, bool redoLooksEnabled, const juce::String& step)
    {
        // The clip count is settled first, so that the looks checked afterwards belong to the
        // history after this step.
        ASSERT_TRUE(LiveInput::waitUntil([&] { return countAudioClips() == clips; }))
            << step << ": " << countAudioClips() << " clips";
        // The pointer off the toolbar, so no tool is lit by it.
        ASSERT_TRUE(input().moveTo(edit().getTimeLabel(), {2, 2}));
        EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::undo), undoLooksEnabled, false))
            << step << ": Undo should look " << (undoLooksEnabled ? "enabled" : "greyed");
        EXPECT_TRUE(ToolOnScreen::waitUntilLooks(tool(Ids::redo), redoLooksEnabled, false))
            << step << ": Redo should look " << (redoLooksEnabled ? "enabled" : "greyed");
        screens->take(step);
    }
};

TEST_F(EditingByToolAndKey, TheKeysWorkRightAfterAToolAndTheToolsFollowTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(createProject("Tool Show"));
    ASSERT_NO_FATAL_FAILURE(recordTake(2.0));
    // The number of clips depends on the inputs recorded, so the counts below are relative to it:
    // one fewer with the take deleted, the same with it restored.
    const auto recorded = countAudioClips();
    auto* timeline = edit().getEditComponent();
    ASSERT_NE(timeline, nullptr);
    // The timeline creates its clip components separately from the clips, so all of them are
    // awaited before the first is used.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return timeline->getClipComponents().size() == recorded; }));

    auto* take = timeline->getClipComponents()[0];
    // The click selects the take, which gives the delete tool something to act on.
    ASSERT_TRUE(input().click(*take, {10, take->getHeight() / 2}));
    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::deleteRange));
    ASSERT_NO_FATAL_FAILURE(expectHistory(recorded - 1, true, false, "take deleted by the tool"));

    // Straight after the tool, with no click on the window in between.
    ASSERT_TRUE(input().pressKey("z", {"Control_L"}));
    // Undo stays enabled although the deletion has been undone, because earlier steps, such as the
    // recording, are still in the history.
    ASSERT_NO_FATAL_FAILURE(expectHistory(recorded, true, true, "undone by Ctrl+Z"));

    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::redo));
    ASSERT_NO_FATAL_FAILURE(expectHistory(recorded - 1, true, false, "redone by the tool"));

    ASSERT_NO_FATAL_FAILURE(clickTool(Ids::undo));
    ASSERT_NO_FATAL_FAILURE(expectHistory(recorded, true, true, "undone by the tool"));

    ASSERT_TRUE(input().pressKey("z", {"Control_L", "Shift_L"}));
    ASSERT_NO_FATAL_FAILURE(expectHistory(recorded - 1, true, false, "redone by Ctrl+Shift+Z"));
}

} // namespace
} // namespace halden::test

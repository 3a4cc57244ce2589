/*
 * Drives EditCommandActions by command id, as a menu or key press would, and checks the edit, the
 * clipboard and the reported state afterwards. The return value of perform() tells whether the
 * command belongs to this class, not whether it changed anything. Commands take their target from
 * the selection, the selected range and the transport position, so the tests set these first. The
 * clipboard is one shared instance and is emptied before each test.
 */
#include "EditFixture.h"

#include "Support/ScriptedDialogService.h"
#include "UI/Edit/EditCommandActions.h"

namespace halden::test
{
namespace
{
using Orvantis::EditCommandActions;
using Orvantis::EditHelper;
namespace Ids = Orvantis::EditCommandIDs;

// Four tracks as layout() prints them; the last two are empty, which gives the trailing
// separators.
const juce::String initialLayout = "a 0.00-4.00+0.00 | c 2.00-8.00+0.00 |  | ";

class EditCommandActionsTest : public testing::Test, public EditFixture
{
protected:
    void SetUp() override
    {
        // The clipboard outlives a single test, so content left by an earlier one would show up in
        // the state and in pastes.
        engine::Clipboard::getInstance()->clear();
        addClip(0, "a", 0.0, 4.0);
        addClip(1, "c", 2.0, 8.0);
        // Must come after the clips are added, or an undo in a test could take them away and miss
        // initialLayout.
        forgetHistory();
    }

    // Leaves the range empty again, so that the next command is not steered by it. The source
    // track stays selected, so callers select their destination afterwards.
    void copyRangeOfTrack(int trackIndex, double start, double end)
    {
        selection->selectOnly(&track(trackIndex));
        EditHelper::setSelectedRange(*edit, start, end);
        EXPECT_TRUE(actions.perform(Ids::copy));
        EditHelper::setSelectedRange(*edit, 0.0, 0.0);
    }

    ScriptedDialogService dialogs;
    // Declared after dialogs because it is constructed with it; the edit and selection come from
    // the base class and exist by then.
    EditCommandActions actions{*edit, *selection, dialogs};
};

TEST_F(EditCommandActionsTest, StateFollowsTheEditSelectionAndClipboard)
{
    auto state = actions.getState();
    EXPECT_TRUE(state.editOpen);
    EXPECT_FALSE(state.canUndo);
    EXPECT_FALSE(state.canRedo);
    EXPECT_FALSE(state.clipboardHasContent);
    EXPECT_FALSE(state.hasSelection);
    EXPECT_FALSE(state.selectedRangeNotEmpty);

    selection->selectOnly(&track(0));
    EditHelper::setSelectedRange(*edit, 1.0, 2.0);
    // The state is a snapshot, so it has to be fetched again after the selection changes.
    state = actions.getState();
    EXPECT_TRUE(state.hasSelection);
    EXPECT_TRUE(state.selectedRangeNotEmpty);
    EXPECT_TRUE(state.hasEditTargetClips);
}

TEST_F(EditCommandActionsTest, PasteAndInsertLandAtThePlayPosition)
{
    copyRangeOfTrack(1, 2.0, 4.0);
    selection->selectOnly(&track(0));
    edit->getTransport().setCurrentPosition(3.0);

    // The clipboard holds 2 s of c. Clip a is cut at 3.0 and its last second moves from 3.0 to
    // 5.0, keeping offset 3.
    ASSERT_TRUE(actions.perform(Ids::insert));
    EXPECT_EQ(layout(), "a 0.00-3.00+0.00 c 3.00-5.00+0.00 a 5.00-6.00+3.00 | c 2.00-8.00+0.00 |  | ");

    ASSERT_TRUE(actions.perform(Ids::undo));
    EXPECT_EQ(layout(), initialLayout);
    // Selected anew, so the paste target does not depend on what insert and undo leave selected.
    selection->selectOnly(&track(0));
    ASSERT_TRUE(actions.perform(Ids::paste));
    // Paste moves nothing: the new clip covers 3.0 to 5.0 and swallows the last second of a.
    EXPECT_EQ(layout(), "a 0.00-3.00+0.00 c 3.00-5.00+0.00 | c 2.00-8.00+0.00 |  | ");
}

TEST_F(EditCommandActionsTest, SplitCutsAtThePlayPositionAndUndoRedoFollowTheHistory)
{
    ASSERT_TRUE(actions.perform(Ids::undo)) << "nothing to undo: handled, and nothing happens";
    EXPECT_EQ(layout(), initialLayout);

    edit->getTransport().setCurrentPosition(3.0);
    ASSERT_TRUE(actions.perform(Ids::split));
    // Nothing is selected, so both tracks are cut. The right part of c begins one second into its
    // clip, hence offset 1.
    const auto splitLayout = "a 0.00-3.00+0.00 a 3.00-4.00+3.00 | c 2.00-3.00+0.00 c 3.00-8.00+1.00 |  | ";
    EXPECT_EQ(layout(), splitLayout);

    actions.perform(Ids::undo);
    EXPECT_EQ(layout(), initialLayout);
    actions.perform(Ids::redo);
    EXPECT_EQ(layout(), splitLayout);
    actions.perform(Ids::redo);
    EXPECT_EQ(layout(), splitLayout) << "nothing more to redo";
}

// One command with the layout and clipboard state it must leave. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct RangeCommandCase
{
    const char* name;
    int commandID;
    const char* expectedLayout;
    bool clipboardFilled;
};

// The base already derives from testing::Test, so only the parameter interface is added; SetUp()
// is inherited.
class EditCommandRangeTest : public EditCommandActionsTest, public testing::WithParamInterface<RangeCommandCase>
{
};

TEST_P(EditCommandRangeTest, RemoveCopiesAndClosesTheGapDeleteLeavesIt)
{
    selection->selectOnly(&track(0));
    // Cutting 1.0 to 3.0 out of a leaves 0 to 1 and 3 to 4. Remove pulls the second part back by 2
    // s to start at 1.0, delete leaves it at 3.0.
    EditHelper::setSelectedRange(*edit, 1.0, 3.0);
    ASSERT_TRUE(actions.perform(GetParam().commandID));
    EXPECT_EQ(layout(), GetParam().expectedLayout);
    EXPECT_EQ(!engine::Clipboard::getInstance()->isEmpty(), GetParam().clipboardFilled);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EditCommandRangeTest,
    testing::Values(RangeCommandCase{"Remove", Ids::remove,
                                     "a 0.00-1.00+0.00 a 1.00-2.00+3.00 | c 2.00-8.00+0.00 |  | ", true},
                    RangeCommandCase{"Delete", Ids::deleteRange,
                                     "a 0.00-1.00+0.00 a 3.00-4.00+3.00 | c 2.00-8.00+0.00 |  | ", false}),
    [](const testing::TestParamInfo<RangeCommandCase>& info) { return std::string(info.param.name); });

TEST_F(EditCommandActionsTest, RangeCommandsWithoutTargetClipsDoNothing)
{
    selection->selectOnly(&track(2)); // a track without clips
    EditHelper::setSelectedRange(*edit, 1.0, 3.0);
    for (int id : std::initializer_list<int>{Ids::remove, Ids::deleteRange, Ids::copy})
    {
        // Still answered with true: the command is known, it just finds no clips. Copy leaves the
        // clipboard empty too.
        ASSERT_TRUE(actions.perform(id));
        EXPECT_EQ(layout(), initialLayout) << id;
    }
    EXPECT_TRUE(engine::Clipboard::getInstance()->isEmpty());
}

TEST_F(EditCommandActionsTest, PlayStopTogglesTheTransportAndOtherCommandsAreNotItsOwn)
{
    ASSERT_TRUE(actions.perform(Ids::playStop));
    EXPECT_TRUE(edit->getTransport().isPlaying());
    ASSERT_TRUE(actions.perform(Ids::playStop));
    EXPECT_FALSE(edit->getTransport().isPlaying());

    // False means the command was not handled here, unlike an undo without history, which answers
    // true.
    for (int id :
         std::initializer_list<int>{Ids::project, Ids::save, Ids::regionMute, Ids::multiSelect, Ids::zoomUp, 99})
        EXPECT_FALSE(actions.perform(id)) << id;
}

} // namespace
} // namespace halden::test

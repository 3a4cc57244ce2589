/*
 * Checks the edit command table against a hand-written copy of what it should announce: ids,
 * names, categories, default keys and the rule that can disable a command. One test walks that
 * copy row by row, a parameterised group feeds rules and states to isDisabled, and the others look
 * at the flags of the filled info and at the menus. Apart from the plain State{}, a state starts
 * with its facts all true and a case takes away at most one, so a failure points at a single
 * condition.
 */
#include "UI/Edit/EditCommandTable.h"

#include <gtest/gtest.h>

namespace Orvantis
{
namespace
{
using Rule = EditCommandTable::Rule;
using State = EditCommandTable::State;

struct CommandRow
{
    int id;
    const char* name;
    const char* category;
    juce::StringArray keys; // as the framework spells them on this platform
    Rule rule;
};

// The order of the rows is checked too, so a new command needs its row at the place where
// getAllCommandIDs lists it. The ids have gaps, such as 18 between Paste and Multi Select.
const CommandRow expectedCommands[] = {
    {1, "Project", "Project", {}, Rule::never},
    {2, "Save", "File", {"ctrl + S"}, Rule::never},
    {4, "Export", "File", {}, Rule::never},
    {5, "Audio Interface", "Settings", {}, Rule::never},
    {6, "Marlune - Save Config", "Settings", {}, Rule::never},
    {7, "Marlune - Load Config", "Settings", {}, Rule::never},
    {8, "Sound Pad Settings", "Settings", {}, Rule::never},
    {12, "Open Help", "Help", {}, Rule::never},
    {13, "About", "Help", {}, Rule::never},
    {14, "Undo", "Edit", {"ctrl + Z"}, Rule::needsUndo},
    {15, "Redo", "Edit", {"ctrl + shift + Z"}, Rule::needsRedo},
    {16, "Copy", "Edit", {"ctrl + C"}, Rule::needsTargetClips},
    {17, "Paste", "Edit", {"ctrl + shift + V"}, Rule::needsClipboardAndSelection},
    {19, "Multi Select", "Edit", {}, Rule::never},
    {20, "Region Mute", "Edit", {"ctrl + M"}, Rule::needsRangeAndTargetClips},
    {21, "Region Play", "Edit", {"ctrl + shift + M"}, Rule::needsRangeAndTargetClips},
    {22, "Combine", "Edit", {"ctrl + U"}, Rule::needsCombine},
    {23, "Split", "Edit", {"ctrl + E"}, Rule::needsSplit},
    {24, "Insert", "Edit", {"ctrl + V"}, Rule::needsClipboardAndSelection},
    {25, "Remove", "Edit", {"ctrl + X"}, Rule::needsTargetClips},
    {26, "Delete", "Edit", {"ctrl + shift + X", "delete", "backspace"}, Rule::needsTargetClips},
    {27, "Play/Stop", "Edit", {"spacebar"}, Rule::never},
    {28, "Zoom Down", "Edit", {"ctrl + cursor left"}, Rule::never},
    {29, "Zoom Up", "Edit", {"ctrl + cursor right"}, Rule::never},
};

// Turns key presses into text for comparison with the keys column. The order is kept, so Delete
// must offer ctrl + shift + X first, then delete, then backspace.
juce::StringArray describe(const juce::Array<juce::KeyPress>& keys)
{
    juce::StringArray texts;
    for (auto& key : keys)
        texts.add(key.getTextDescription());
    return texts;
}

TEST(EditCommandTable, AnnouncesEveryCommandInOrderWithNameCategoryAndKeys)
{
    juce::Array<juce::CommandID> expectedIDs;
    for (auto& row : expectedCommands)
        expectedIDs.add(row.id);
    // Compares whole arrays, so a missing, extra or moved id fails here.
    EXPECT_EQ(EditCommandTable::getAllCommandIDs(), expectedIDs);

    for (auto& row : expectedCommands)
    {
        // Adds the row's name to failure messages, since all rows run through the same lines.
        SCOPED_TRACE(row.name);
        // Starts with id 0, which no row uses, so the commandID check passes only if fillInfo
        // writes the id itself.
        juce::ApplicationCommandInfo info(0);
        // Ends the test if the id is refused, because the lines below read the filled info and
        // dereference the result of find().
        ASSERT_TRUE(EditCommandTable::fillInfo(row.id, State{}, info));
        EXPECT_EQ(info.commandID, row.id);
        EXPECT_EQ(info.shortName, row.name);
        EXPECT_EQ(info.categoryName, row.category);
        EXPECT_TRUE(info.description.isEmpty());
        EXPECT_EQ(describe(info.defaultKeypresses), row.keys);
        EXPECT_EQ(EditCommandTable::find(row.id)->rule, row.rule);
        EXPECT_EQ(info.flags & juce::ApplicationCommandInfo::isTicked, 0);
    }
}

TEST(EditCommandTable, UnusedNumbersAreNoCommands)
{
    // The holes in the numbering plus both ends: 0 lies before the first id, 1, and 30 after the
    // last, 29.
    for (int unused : {0, 3, 9, 10, 11, 18, 30})
    {
        juce::ApplicationCommandInfo info(unused);
        EXPECT_FALSE(EditCommandTable::fillInfo(unused, State{}, info)) << unused;
    }
}

State openEditWithEverything()
{
    // The nine values fill State by position, so a field added to State keeps its default here
    // until a value is added for it.
    return {true, true, true, true, true, true, true, true, true};
}

struct RuleCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Rule rule;
    State state;
    bool disabled;
};

State with(std::function<void(State&)> change)
{
    // Works on a fresh copy, so one case cannot affect another.
    auto state = openEditWithEverything();
    change(state);
    return state;
}

// Rules with two conditions get a case for each missing half: the region rule disables with clips
// but an empty range, and also with a range but no clips. UndoWithoutEdit leaves canUndo true, so
// a closed edit alone must disable Undo.
const RuleCase ruleCases[] = {
    {"NeverWithoutEdit", Rule::never, State{}, false},
    {"UndoWithoutEdit", Rule::needsUndo, with([](State& s) { s.editOpen = false; }), true},
    {"UndoWithHistory", Rule::needsUndo, openEditWithEverything(), false},
    {"UndoWithNothingToUndo", Rule::needsUndo, with([](State& s) { s.canUndo = false; }), true},
    {"RedoWithNothingToRedo", Rule::needsRedo, with([](State& s) { s.canRedo = false; }), true},
    {"CopyWithoutTargetClips", Rule::needsTargetClips, with([](State& s) { s.hasEditTargetClips = false; }), true},
    {"PasteWithEmptyClipboard", Rule::needsClipboardAndSelection, with([](State& s) { s.clipboardHasContent = false; }),
     true},
    {"PasteWithNothingSelected", Rule::needsClipboardAndSelection, with([](State& s) { s.hasSelection = false; }),
     true},
    {"RegionWithEmptyRangeAndClips", Rule::needsRangeAndTargetClips,
     with([](State& s) { s.selectedRangeNotEmpty = false; }), true},
    {"RegionWithRangeWithoutClips", Rule::needsRangeAndTargetClips,
     with([](State& s) { s.hasEditTargetClips = false; }), true},
    {"RegionWithRangeAndClips", Rule::needsRangeAndTargetClips, openEditWithEverything(), false},
    {"CombineRefused", Rule::needsCombine, with([](State& s) { s.canCombine = false; }), true},
    {"SplitRefused", Rule::needsSplit, with([](State& s) { s.canSplit = false; }), true},
    {"SplitWithoutEdit", Rule::needsSplit, with([](State& s) { s.editOpen = false; }), true},
};

class EditCommandRules : public testing::TestWithParam<RuleCase>
{
};

TEST_P(EditCommandRules, DisableTheCommandExactlyWhenTheirFactIsMissing)
{
    EXPECT_EQ(EditCommandTable::isDisabled(GetParam().rule, GetParam().state), GetParam().disabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditCommandRules, testing::ValuesIn(ruleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(EditCommandTable, InfoCarriesTheDisabledFlagOfTheCurrentState)
{
    // The same info is filled twice on purpose: the second call must clear the isDisabled bit set
    // by the first, not merely add flags.
    juce::ApplicationCommandInfo info(0);
    EditCommandTable::fillInfo(EditCommandIDs::undo, State{}, info);
    EXPECT_NE(info.flags & juce::ApplicationCommandInfo::isDisabled, 0);
    EditCommandTable::fillInfo(EditCommandIDs::undo, openEditWithEverything(), info);
    EXPECT_EQ(info.flags & juce::ApplicationCommandInfo::isDisabled, 0);
}

TEST(EditCommandTable, MenusListTheirCommandsInOrder)
{
    // A position in this list is the index for getMenuCommands: 1 is File, which yields 2 and 4,
    // Save and Export.
    EXPECT_EQ(EditCommandTable::getMenuNames(), juce::StringArray({"", "File", "Settings", "Help"}));
    EXPECT_EQ(EditCommandTable::getMenuCommands(0), juce::Array<juce::CommandID>({1}));
    EXPECT_EQ(EditCommandTable::getMenuCommands(1), juce::Array<juce::CommandID>({2, 4}));
    EXPECT_EQ(EditCommandTable::getMenuCommands(2), juce::Array<juce::CommandID>({5, 6, 7, 8}));
    EXPECT_EQ(EditCommandTable::getMenuCommands(3), juce::Array<juce::CommandID>({12, 13}));
    // Four names give the indices 0 to 3, so 4 is the first one past the end and must yield an
    // empty list.
    EXPECT_TRUE(EditCommandTable::getMenuCommands(4).isEmpty());
}

} // namespace
} // namespace Orvantis

/*
 * Runs a table of edit operations, each on the same starting layout, and compares the layout text
 * afterwards. Every case must also return to the start with a single undo, including cases made of
 * several calls and those that change nothing. Split, delete, paste and insert act on the
 * selection, or on all tracks when nothing is selected, as the split and remove cases show. A case
 * sets up selection, range and clipboard itself, since the fixture only supplies the clips.
 */
#include "EditFixture.h"

namespace halden::test
{

using Orvantis::EditHelper;

namespace
{
// Also the expected result of the cases that must change nothing.
const juce::String initialLayout = "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | ";

// Answers the first match, or null if there is none. Names stop being unique after a split, so
// cases call it before cutting.
engine::Clip* clipNamed(const EditFixture& f, const juce::String& name)
{
    for (auto* clip : EditHelper::getAllClipsFromTracks<engine::Clip>(*f.edit))
        if (clip->getName() == name)
            return clip;

    return nullptr;
}

// Copies without changing the layout, then empties the range so it cannot steer the paste that
// follows. The source track stays selected; callers choose the target next.
void copyRangeOfTrack(EditFixture& f, int trackIndex, double start, double end)
{
    f.selection->selectOnly(&f.track(trackIndex));
    EditHelper::setSelectedRange(*f.edit, start, end);
    EditHelper::doCopy(*f.edit, *f.selection);
    EditHelper::setSelectedRange(*f.edit, 0.0, 0.0);
}

// Replaces the selection instead of adding to it, which drops the source track left selected by
// copyRangeOfTrack().
void selectTracks(EditFixture& f, std::initializer_list<int> indices)
{
    f.selection->deselectAll();

    for (auto i : indices)
        f.selection->addToSelection(&f.track(i));
}

struct EditOperationCase
{
    const char* name;
    std::function<void(EditFixture&)> act;
    const char* expectedLayout;
};

// Found by GoogleTest through the argument's namespace; failures then print the case name instead
// of raw bytes.
void PrintTo(const EditOperationCase& c, std::ostream* os)
{
    *os << c.name;
}

// Some rows keep a pointer into initialLayout, so that string must be defined above the table in
// this file, stay unchanged and live as long.
const EditOperationCase editOperationCases[] = {
    {"SplitWithNothingSelectedCutsEveryClipAcrossThePosition",
     [](EditFixture& f) { EditHelper::doSplit(*f.edit, *f.selection, 3.0); },
     "a 0.00-3.00+0.00 a 3.00-4.00+3.00 b 6.00-10.00+0.00 | c 2.00-3.00+0.00 c 3.00-8.00+1.00 | d 0.00-3.00+0.00 | "},
    {"SplitOnAClipBoundaryLeavesThatClipWhole",
     [](EditFixture& f) { EditHelper::doSplit(*f.edit, *f.selection, 6.0); },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-6.00+0.00 c 6.00-8.00+4.00 | d 0.00-3.00+0.00 | "},
    {"SplitCutsOnlyTheSelectedClip",
     [](EditFixture& f) {
         f.selection->selectOnly(clipNamed(f, "a"));
         // Clip c also crosses 3.0 but is not selected and stays whole.
         EditHelper::doSplit(*f.edit, *f.selection, 3.0);
     },
     "a 0.00-3.00+0.00 a 3.00-4.00+3.00 b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"SplitCutsTheClipsOfTheSelectedTrack",
     [](EditFixture& f) {
         selectTracks(f, {1});
         EditHelper::doSplit(*f.edit, *f.selection, 3.0);
     },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-3.00+0.00 c 3.00-8.00+1.00 | d 0.00-3.00+0.00 | "},
    {"RemoveFromASelectedTrackClosesTheGap",
     [](EditFixture& f) {
         selectTracks(f, {0});
         EditHelper::setSelectedRange(*f.edit, 1.0, 3.0);
         // With both flags true the 2 s gap is closed: the rest of a moves from 3.0 to 1.0 and b
         // from 6.0 to 4.0. Tracks that are not selected keep their timing.
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
     },
     "a 0.00-1.00+0.00 a 1.00-2.00+3.00 b 4.00-8.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"DeleteFromASelectedTrackLeavesTheGap",
     [](EditFixture& f) {
         selectTracks(f, {0});
         EditHelper::setSelectedRange(*f.edit, 1.0, 3.0);
         // With both flags false nothing moves, so the rest of a stays at 3.0.
         EditHelper::_doDelete(*f.edit, *f.selection, false, false);
     },
     "a 0.00-1.00+0.00 a 3.00-4.00+3.00 b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"RemoveWithNothingSelectedCutsEveryTrack",
     [](EditFixture& f) {
         // No selection means all tracks. Clip c loses its first second (2 to 3), so 3 to 8
         // remains with offset 1 and moves back by 2 s to 1 to 6. Clip d keeps only 0 to 1.
         EditHelper::setSelectedRange(*f.edit, 1.0, 3.0);
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
     },
     "a 0.00-1.00+0.00 a 1.00-2.00+3.00 b 4.00-8.00+0.00 | c 1.00-6.00+1.00 | d 0.00-1.00+0.00 | "},
    {"DeleteInsideASelectedClipSplitsIt",
     [](EditFixture& f) {
         f.selection->selectOnly(clipNamed(f, "c"));
         // The range lies inside c, so two parts remain. The second starts at 5.0, three seconds
         // after the clip's start at 2.0, hence offset 3.
         EditHelper::setSelectedRange(*f.edit, 4.0, 5.0);
         EditHelper::_doDelete(*f.edit, *f.selection, false, false);
     },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-4.00+0.00 c 5.00-8.00+3.00 | d 0.00-3.00+0.00 | "},
    {"RemoveInsideASelectedClipPullsItsRemainderIn",
     [](EditFixture& f) {
         f.selection->selectOnly(clipNamed(f, "c"));
         EditHelper::setSelectedRange(*f.edit, 4.0, 5.0);
         // The same cut with the gap closed: the remainder moves from 5.0 to 4.0, and its offset
         // of 3 shows that it still plays the same audio.
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
     },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-4.00+0.00 c 4.00-7.00+3.00 | d 0.00-3.00+0.00 | "},
    {"ASliverShorterThanATenthOfAMillisecondIsRemoved",
     [](EditFixture& f) {
         selectTracks(f, {0});
         // This would leave 0.00005 s of a, which is 0.05 ms. The piece must vanish rather than
         // stay as a clip too short to see.
         EditHelper::setSelectedRange(*f.edit, 0.0, 3.99995);
         EditHelper::_doDelete(*f.edit, *f.selection, false, false);
     },
     "b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"ARangePastTheEndRemovesNothing",
     [](EditFixture& f) {
         // The last clip ends at 10.0, so the range touches nothing.
         EditHelper::setSelectedRange(*f.edit, 20.0, 30.0);
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
     },
     initialLayout.toRawUTF8()},
    {"WithoutRangeOrSelectionNothingIsRemoved",
     [](EditFixture& f) { EditHelper::_doDelete(*f.edit, *f.selection, true, true); }, initialLayout.toRawUTF8()},
    {"ARemoveOfAnEmptyStretchOfASelectedTrackMovesNothing",
     [](EditFixture& f) {
         selectTracks(f, {0});
         // The range falls in the gap between a, ending at 4.0, and b, starting at 6.0. Without a
         // clip to cut, b is not pulled forward to 5.0.
         EditHelper::setSelectedRange(*f.edit, 4.5, 5.5);
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
     },
     initialLayout.toRawUTF8()},
    {"PasteOverwritesWhatLiesUnderIt",
     [](EditFixture& f) {
         copyRangeOfTrack(f, 1, 2.0, 4.0);
         selectTracks(f, {0});
         // The 2 s from the clipboard cover 3.0 to 5.0, so a ends at 3.0 and loses its last
         // second. Clip b starts later and is untouched.
         EditHelper::doPaste(*f.edit, *f.selection, 3.0);
     },
     "a 0.00-3.00+0.00 c 3.00-5.00+0.00 b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"InsertMovesWhatFollowsOutOfTheWay",
     [](EditFixture& f) {
         copyRangeOfTrack(f, 1, 2.0, 4.0);
         selectTracks(f, {0});
         // Here a is cut at 3.0 and all that follows moves by the 2 s inserted: its tail to 5.0
         // and b to 8.0.
         EditHelper::doInsert(*f.edit, *f.selection, 3.0);
     },
     "a 0.00-3.00+0.00 c 3.00-5.00+0.00 a 5.00-6.00+3.00 b 8.00-12.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | "},
    {"OneTracksClipPastesOntoEverySelectedTrack",
     [](EditFixture& f) {
         copyRangeOfTrack(f, 1, 2.0, 4.0);
         // The target tracks differ from the source track, and each of them receives its own copy.
         selectTracks(f, {3, 0});
         EditHelper::doPaste(*f.edit, *f.selection, 12.0);
     },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 c 12.00-14.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | c 12.00-14.00+0.00"},
    {"APasteBeforeTheStartLandsAtZero",
     [](EditFixture& f) {
         copyRangeOfTrack(f, 1, 2.0, 4.0);
         selectTracks(f, {3});
         // The position is raised to 0 while the length stays 2 s; the clip is moved, not trimmed.
         EditHelper::doPaste(*f.edit, *f.selection, -5.0);
     },
     "a 0.00-4.00+0.00 b 6.00-10.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | c 0.00-2.00+0.00"},
    {"CutThenPasteMovesTheRangeElsewhere",
     [](EditFixture& f) {
         selectTracks(f, {0});
         EditHelper::setSelectedRange(*f.edit, 1.0, 3.0);
         // With both flags true the removed audio also goes to the clipboard. The paste below
         // yields 2 s with offset 1, the part of a from 1.0 to 3.0.
         EditHelper::_doDelete(*f.edit, *f.selection, true, true);
         EditHelper::setSelectedRange(*f.edit, 0.0, 0.0);
         selectTracks(f, {3});
         // The single undo in the test has to take back this paste and the cut together.
         EditHelper::doPaste(*f.edit, *f.selection, 0.0);
     },
     "a 0.00-1.00+0.00 a 1.00-2.00+3.00 b 4.00-8.00+0.00 | c 2.00-8.00+0.00 | d 0.00-3.00+0.00 | a 0.00-2.00+1.00"},
};

class EditOperationTest : public testing::TestWithParam<EditOperationCase>, public EditFixture
{
protected:
    void SetUp() override
    {
        // The clipboard is shared across tests, so leftovers from an earlier case are dropped
        // first.
        engine::Clipboard::getInstance()->clear();
        addClip(0, "a", 0.0, 4.0);
        addClip(0, "b", 6.0, 10.0);
        addClip(1, "c", 2.0, 8.0);
        // Two channels, to match the stereo track 2.
        addClip(2, "d", 0.0, 3.0, 2);
        // Without this, the undo in the test could remove clips added above when the case itself
        // changes nothing.
        forgetHistory();
    }
};
} // namespace

TEST_P(EditOperationTest, GivesTheExpectedLayoutAndUndoesAsOneStep)
{
    // Stops before the operation if the starting point is wrong, as no expected layout would then
    // mean anything.
    ASSERT_EQ(layout(), initialLayout);

    GetParam().act(*this);
    EXPECT_EQ(layout(), GetParam().expectedLayout);

    undo();
    EXPECT_EQ(layout(), initialLayout);
}

INSTANTIATE_TEST_SUITE_P(Edit, EditOperationTest, testing::ValuesIn(editOperationCases),
                         [](const testing::TestParamInfo<EditOperationCase>& info) { return info.param.name; });

} // namespace halden::test

/*
 * Exercises clip editing in the engine without any window: deleting regions, splitting, moving,
 * clamping, duplicating and inserting. Most tests place clips on a track, apply one operation and
 * compare the resulting start, end and source offset of the track's clips with a list written by
 * hand. Where undo matters, the edit's XML before and after is compared as well, and the
 * transaction has to be ended first so that undo takes back the operation and not the setup.
 */
#include "EditTestFixture.h"

namespace halden::test
{

using namespace engine;

namespace
{
struct Span
{
    // Start and end are seconds on the timeline, while offset is where in the source the clip
    // begins to play. Trimming a left edge must move start and offset by the same amount to keep
    // the sound in place.
    double start, end, offset;
};

std::vector<Span> spansOf(const ClipTrack& track)
{
    std::vector<Span> spans;

    // Follows the track's own order, which is by start time, so expected lists have to be written
    // in that order too.
    for (auto* c : track.getClips())
        spans.push_back({c->getPosition().getStart(), c->getPosition().getEnd(), c->getPosition().getOffset()});

    return spans;
}

void expectSpans(const ClipTrack& track, const std::vector<Span>& expected, const char* what)
{
    auto actual = spansOf(track);
    // Stops this helper before it indexes past the shorter list. The calling test still carries
    // on.
    ASSERT_EQ(actual.size(), expected.size()) << what;

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].start, expected[i].start, 1.0e-9) << what << ", clip " << i;
        EXPECT_NEAR(actual[i].end, expected[i].end, 1.0e-9) << what << ", clip " << i;
        EXPECT_NEAR(actual[i].offset, expected[i].offset, 1.0e-9) << what << ", clip " << i;
    }
}
} // namespace

struct RegionCase
{
    const char* what;
    EditTimeRange range;
    // What is left of the clip, in order of start. Deleting 5 to 12 cuts two seconds off its left,
    // so it starts at 12 with offset 1 + 2 = 3. Deleting 12 to 15 splits it, and the right piece
    // starts five seconds into the clip with offset 1 + 5 = 6.
    std::vector<Span> remaining;
};

// One clip at 10...20 s playing its source from 1 s.
const RegionCase regionCases[] = {
    {"covering the whole clip", {5.0, 25.0}, {}},
    {"exactly the clip", {10.0, 20.0}, {}},
    {"over the left edge", {5.0, 12.0}, {{12.0, 20.0, 3.0}}},
    {"over the right edge", {18.0, 25.0}, {{10.0, 18.0, 1.0}}},
    {"strictly inside", {12.0, 15.0}, {{10.0, 12.0, 1.0}, {15.0, 20.0, 6.0}}},
    {"before the clip", {0.0, 5.0}, {{10.0, 20.0, 1.0}}},
    {"touching the end", {20.0, 25.0}, {{10.0, 20.0, 1.0}}},
};

TEST_F(EditTest, DeletingARegionOfAClipTrimsSplitsOrRemovesItAndUndoes)
{
    for (const auto& c : regionCases)
    {
        auto clip = addClip(audioTrack(0), "clip", 10.0, 10.0, 1.0);
        // Closes the step that added the clip. Without this, the undo below could take the clip
        // away along with the deletion.
        endTransaction();
        auto before = editXml();

        deleteRegionOfClip(clip, c.range);
        expectSpans(audioTrack(0), c.remaining, c.what);
        auto after = editXml();

        if (!c.remaining.empty())
        {
            // The first piece left is the original clip, recognised by its ID, even when the
            // region cut it in two.
            EXPECT_EQ(audioTrack(0).getClips()[0]->itemID, clip->itemID) << c.what;
        }

        // Regions that miss the clip or just touch its end change nothing and so have nothing of
        // their own to undo. An undo there would reach back to the adding of the clip.
        if (after != before)
        {
            edit->undoOrRedo(true);
            EXPECT_EQ(editXml(), before) << c.what;
            edit->undoOrRedo(false);
            EXPECT_EQ(editXml(), after) << c.what;
        }

        // Loops over a copy, since removing a clip changes the track's own list. The clips are
        // taken from the track because a case may have left none, one or two.
        for (auto* remaining : juce::Array<Clip*>(audioTrack(0).getClips()))
            remaining->removeFromParentTrack();
    }
}

struct SelectedRegionCase
{
    const char* what;
    CloseGap closeGap;
    // Matters for clips after the gap that are not selected. With the gap closed, the piece at 4
    // to 10 moves to 2 to 8 and keeps offset 4; the other clip moves from 12 to 10 just when this
    // is true.
    bool moveAllSubsequentClips;
    std::vector<Span> remaining;
};

TEST_F(EditTest, DeletingARegionOfSelectedClipsClosesTheGapAsAsked)
{
    // The selected clip 0...10, an unselected one after it at 12...14; delete 2...4.
    const SelectedRegionCase cases[] = {
        {"leaving the gap", CloseGap::no, false, {{0.0, 2.0, 0.0}, {4.0, 10.0, 4.0}, {12.0, 14.0, 0.0}}},
        {"closing it", CloseGap::yes, false, {{0.0, 2.0, 0.0}, {2.0, 8.0, 4.0}, {12.0, 14.0, 0.0}}},
        {"closing and moving the rest", CloseGap::yes, true, {{0.0, 2.0, 0.0}, {2.0, 8.0, 4.0}, {10.0, 12.0, 0.0}}},
    };

    for (const auto& c : cases)
    {
        auto selected = addClip(audioTrack(1), "selected", 0.0, 10.0);
        addClip(audioTrack(1), "other", 12.0, 2.0);
        SelectionManager selection(testEngine.get());
        selection.selectOnly(selected.get());

        deleteRegionOfSelectedClips(selection, {2.0, 4.0}, c.closeGap, c.moveAllSubsequentClips);
        expectSpans(audioTrack(1), c.remaining, c.what);

        for (auto* remaining : juce::Array<Clip*>(audioTrack(1).getClips()))
            remaining->removeFromParentTrack();
    }
}

TEST_F(EditTest, DeletingATrackRegionDeselectsTheClipsItRemoves)
{
    // This clip lies wholly inside the region 0 to 5. The next one, at 4 to 8, loses its first
    // second and remains at 5 to 8 with offset 1.
    auto removed = addClip(audioTrack(0), "removed", 1.0, 2.0);
    auto trimmed = addClip(audioTrack(0), "trimmed", 4.0, 4.0);
    SelectionManager selection(testEngine.get());
    selection.addToSelection(removed.get());
    selection.addToSelection(trimmed.get());

    audioTrack(0).deleteRegion({0.0, 5.0}, &selection);

    EXPECT_EQ(removed->getTrack(), nullptr);
    EXPECT_FALSE(selection.isSelected(removed.get()));
    EXPECT_TRUE(selection.isSelected(trimmed.get()));
    expectSpans(audioTrack(0), {{5.0, 8.0, 1.0}}, "after the region");
}

TEST_F(EditTest, SplittingKeepsTheLeftIdAndStartsTheRightPartAtTheCut)
{
    auto clip = addClip(audioTrack(0), "talk", 2.0, 8.0, 0.5);
    clip->setFadeIn(1.0);
    clip->setFadeOut(2.0);

    // A cut exactly on the clip's start or end would leave an empty piece, so it gives null, as
    // does a track that does not hold the clip.
    EXPECT_EQ(audioTrack(0).splitClip(*clip, 2.0), nullptr);
    EXPECT_EQ(audioTrack(0).splitClip(*clip, 10.0), nullptr);
    EXPECT_EQ(audioTrack(1).splitClip(*clip, 5.0), nullptr);

    // The cut lies three seconds into the clip, so the right part begins at offset 0.5 + 3 = 3.5.
    auto* right = dynamic_cast<AudioClipBase*>(audioTrack(0).splitClip(*clip, 5.0));
    ASSERT_NE(right, nullptr);
    EXPECT_NE(right->itemID, clip->itemID);
    expectSpans(audioTrack(0), {{2.0, 5.0, 0.5}, {5.0, 10.0, 3.5}}, "after the split");
    // The fades stay with the outer edges: the left part keeps the fade-in, the right part takes
    // the fade-out, and the new edges at the cut have none.
    EXPECT_EQ(clip->getFadeIn(), 1.0);
    EXPECT_EQ(clip->getFadeOut(), 0.0);
    EXPECT_EQ(right->getFadeIn(), 0.0);
    EXPECT_EQ(right->getFadeOut(), 2.0);
    EXPECT_EQ(right->getCurrentSourceFile(), clip->getCurrentSourceFile());

    auto other = addClip(audioTrack(1), "music", 0.0, 4.0);
    // The list is cut at 3 seconds. The clips at 2 to 5 and 0 to 4 contain that point and are
    // split, while the part at 5 to 10 does not and is left whole.
    splitClips(SelectableList(juce::Array<Clip*>{clip.get(), right, other.get()}), 3.0);
    expectSpans(audioTrack(0), {{2.0, 3.0, 0.5}, {3.0, 5.0, 1.5}, {5.0, 10.0, 3.5}}, "after splitting the list");
    expectSpans(audioTrack(1), {{0.0, 3.0, 0.0}, {3.0, 4.0, 3.0}}, "the other track");
}

struct ClampCase
{
    const char* what;
    std::function<void(AudioClipBase&)> set;
    Span expected;
};

TEST_F(EditTest, ClipSettersNeverStoreImpossiblePositions)
{
    // All cases start from a clip at 10 to 14 with offset 1. In setStart the second argument moves
    // the offset with the start, so going to 12 gives 1 + 2 = 3, and the third keeps the length,
    // so -5 is clamped to 0 and the clip ends at 4. Positions stop at 172800 seconds, which is 48
    // hours; a start beyond that leaves a clip of no length. A start that is not a number is
    // ignored.
    const ClampCase cases[] = {
        {"negative start", [](AudioClipBase& c) { c.setStart(-5.0, false, true); }, {0.0, 4.0, 1.0}},
        {"start beyond the maximum", [](AudioClipBase& c) { c.setStart(200000.0, false, true); }, {172800.0, 172800.0, 1.0}},
        {"trim with sync", [](AudioClipBase& c) { c.setStart(12.0, true, false); }, {12.0, 14.0, 3.0}},
        {"start past the end", [](AudioClipBase& c) { c.setStart(20.0, false, false); }, {20.0, 20.0, 1.0}},
        {"negative length", [](AudioClipBase& c) { c.setLength(-1.0, false); }, {10.0, 10.0, 1.0}},
        {"end beyond the maximum", [](AudioClipBase& c) { c.setEnd(1.0e9, false); }, {10.0, 172800.0, 1.0}},
        {"end before the start", [](AudioClipBase& c) { c.setEnd(3.0, false); }, {10.0, 10.0, 1.0}},
        {"negative offset", [](AudioClipBase& c) { c.setOffset(-2.0); }, {10.0, 14.0, 0.0}},
        {"not a number", [](AudioClipBase& c) { c.setStart(std::nan(""), false, true); }, {10.0, 14.0, 1.0}},
        {"whole position", [](AudioClipBase& c) { c.setPosition({{-3.0, -1.0}, -4.0}); }, {0.0, 0.0, 0.0}},
    };

    for (const auto& c : cases)
    {
        auto clip = addClip(audioTrack(0), "clip", 10.0, 4.0, 1.0);
        c.set(*clip);
        expectSpans(audioTrack(0), {c.expected}, c.what);
        // Clears the track, because expectSpans() compares all of its clips and the next case
        // expects one.
        clip->removeFromParentTrack();
    }

    auto clip = addClip(audioTrack(0), "levels", 0.0, 6.0);
    clip->setGainDB(50.0f);
    EXPECT_EQ(clip->getGainDB(), 24.0f);
    clip->setGainDB(-500.0f);
    EXPECT_EQ(clip->getGainDB(), -100.0f);
    clip->setSpeedRatio(100.0);
    EXPECT_EQ(clip->getSpeedRatio(), 10.0);
    clip->setSpeedRatio(0.01);
    EXPECT_EQ(clip->getSpeedRatio(), 0.1);
    clip->setSpeedRatio(0.0);
    // Infinity is ignored, not clamped: clamping would have given the upper limit of 10 instead of
    // leaving 0.1.
    clip->setSpeedRatio(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clip->getSpeedRatio(), 0.1);
    // A changed speed alone does not call for a stretched proxy; a time-stretch mode has to be
    // chosen as well.
    EXPECT_FALSE(clip->usesTimeStretchedProxy());
    clip->setTimeStretchMode(TimeStretcher::soundtouchBetter);
    EXPECT_TRUE(clip->usesTimeStretchedProxy());
    expectSpans(audioTrack(0), {{0.0, 6.0, 0.0}}, "speed changes only the ratio");

    clip->setFadeIn(-1.0);
    EXPECT_EQ(clip->getFadeIn(), 0.0);
    // The fades would take 6 + 3 = 9 seconds of a six-second clip, so both are scaled by 6 / 9,
    // giving 4 and 2.
    clip->setFadeIn(6.0);
    clip->setFadeOut(3.0);
    EXPECT_NEAR(clip->getFadeIn(), 4.0, 1.0e-9);
    EXPECT_NEAR(clip->getFadeOut(), 2.0, 1.0e-9);
}

TEST_F(EditTest, MovingAClipKeepsItsObjectAndUndoBringsItBack)
{
    auto clip = addClip(audioTrack(0), "guest", 3.0, 2.0);
    endTransaction();
    auto before = editXml();

    clip->moveToTrack(audioTrack(2));
    EXPECT_EQ(clip->getTrack(), &audioTrack(2));
    EXPECT_EQ(audioTrack(2).getClips()[0], clip.get());
    EXPECT_TRUE(audioTrack(0).getClips().isEmpty());
    expectSpans(audioTrack(2), {{3.0, 5.0, 0.0}}, "moved");

    // A marker track does not take audio clips, so the clip stays where it was. The single undo
    // below still reaches the first state, so the refused move leaves no step of its own.
    clip->moveToTrack(*edit->getMarkerTrack());
    EXPECT_EQ(clip->getTrack(), &audioTrack(2));

    edit->undoOrRedo(true);
    EXPECT_EQ(editXml(), before);
    ASSERT_EQ(audioTrack(0).getClips().size(), 1);
    EXPECT_EQ(audioTrack(0).getClips()[0]->itemID, clip->itemID);
}

TEST_F(EditTest, ARemovedClipStaysSafeAndUndoMakesANewObjectWithItsId)
{
    auto clip = addClip(audioTrack(0), "gone", 0.0, 2.0);
    endTransaction();
    clip->removeFromParentTrack();

    EXPECT_EQ(clip->getTrack(), nullptr);
    // Setters on a clip without a track have no effect, so the start and name read back below are
    // the old ones.
    clip->setStart(5.0, false, true);
    clip->setName("changed");
    EXPECT_EQ(clip->getPosition().getStart(), 0.0);
    EXPECT_EQ(clip->getName(), "gone");
    EXPECT_EQ(duplicateClip(*clip), nullptr);

    edit->undoOrRedo(true);
    ASSERT_EQ(audioTrack(0).getClips().size(), 1);
    auto* restored = audioTrack(0).getClips()[0];
    // The test still holds the removed object, so the restored clip cannot have been given the
    // same address by chance.
    EXPECT_NE(restored, clip.get());
    EXPECT_EQ(restored->itemID, clip->itemID);
}

TEST_F(EditTest, ClipsAreListedByStartAndDuplicatesGetNewIds)
{
    auto late = addClip(audioTrack(0), "late", 8.0, 1.0);
    auto early = addClip(audioTrack(0), "early", 1.0, 1.0);
    EXPECT_EQ(audioTrack(0).getClips()[0], early.get());

    // Changing a start re-sorts the track: the clip at 9 now comes after the one at 8.
    early->setStart(9.0, false, true);
    EXPECT_EQ(audioTrack(0).getClips()[0], late.get());

    auto copy = duplicateClip(*late);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->itemID, late->itemID);
    EXPECT_EQ(copy->getTrack(), &audioTrack(0));
    EXPECT_EQ(copy->getPosition().time, late->getPosition().time);
    EXPECT_EQ(audioTrack(0).getClips().indexOf(copy.get()), 1); // ties keep tree order
    EXPECT_EQ(audioTrack(0).findClipForID(copy->itemID), copy.get());
}

TEST_F(EditTest, NewMarkersAreNumberedAfterTheHighestInUse)
{
    auto& markers = *edit->getMarkerTrack();
    SelectionManager selection(testEngine.get());

    auto* first = markers.insertNewClip(TrackItem::Type::marker, {5.0, 5.0}, &selection);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "Marker 1");
    EXPECT_TRUE(dynamic_cast<MarkerClip*>(first) != nullptr);
    EXPECT_TRUE(selection.isSelected(first));

    // The next number is taken from the names in use and not from a count of markers, so renaming
    // this one to 7 makes the next one 8.
    first->setName("Marker 7");
    auto* second = markers.insertNewClip(TrackItem::Type::marker, {2.0, 2.0}, &selection);
    EXPECT_EQ(second->getName(), "Marker 8");
    // Inserting with a selection manager replaces the selection, so the first marker is no longer
    // selected.
    EXPECT_EQ(selection.getNumObjectsSelected(), 1);
    EXPECT_EQ(markers.getClips()[0], second);

    // Tracks refuse clips of the wrong type by returning null: no markers on an audio track, no
    // wave clips on the marker track.
    EXPECT_EQ(audioTrack(0).insertNewClip(TrackItem::Type::marker, {1.0, 1.0}, nullptr), nullptr);
    EXPECT_EQ(markers.insertNewClip(TrackItem::Type::wave, {1.0, 2.0}, nullptr), nullptr);
}

TEST_F(EditTest, InsertingAWaveClipCanCutWhatLiesUnderIt)
{
    addClip(audioTrack(0), "bed", 0.0, 10.0);
    auto file = recording("over");
    // The last argument clears the range first. The bed is cut at 4 and 6, and its right part
    // keeps its place in the source with offset 6, so the edit is still 10 seconds long.
    auto over = audioTrack(0).insertWaveClip("over", file, {{4.0, 6.0}, 0.0}, true);

    ASSERT_NE(over, nullptr);
    expectSpans(audioTrack(0), {{0.0, 4.0, 0.0}, {4.0, 6.0, 0.0}, {6.0, 10.0, 6.0}}, "overwritten");
    EXPECT_EQ(over->getName(), "over");
    EXPECT_EQ(over->getCurrentSourceFile(), file);
    EXPECT_EQ(edit->getLength(), 10.0);
}

} // namespace halden::test

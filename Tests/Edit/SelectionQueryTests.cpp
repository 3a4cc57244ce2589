/*
 * Checks the questions EditHelper answers about an edit: the stored time range, the clips an
 * operation would act on, whether split and combine are possible, and which tracks the clipboard's
 * clips came from. Each test lays out a few clips, changes selection or range step by step and
 * asks again after each step, so later checks build on the state left by earlier ones. Clips are
 * compared by name and order.
 */
#include "EditFixture.h"

namespace halden::test
{

using Orvantis::EditHelper;

namespace
{
class SelectionQueryTest : public testing::Test, public EditFixture
{
};

juce::StringArray namesOf(const juce::Array<engine::AudioClipBase*>& clips)
{
    juce::StringArray names;

    for (auto* clip : clips)
        names.add(clip->getName());

    return names;
}
} // namespace

TEST_F(SelectionQueryTest, TheRangeIsStoredOrderedNeverNegativeAndOutsideTheUndoHistory)
{
    struct Case
    {
        double a, b, start, end;
    };

    // The ends are sorted and then held at zero or above: 12 and 3 become 3 to 12, -2 and 5 become
    // 0 to 5, and -5 and -2 shrink to an empty range at 0.
    for (auto c : {Case{12, 3, 3, 12}, Case{-2, 5, 0, 5}, Case{-5, -2, 0, 0}, Case{4, 4, 4, 4}})
    {
        EditHelper::setSelectedRange(*edit, c.a, c.b);
        auto range = EditHelper::getSelectedRange(*edit);
        EXPECT_EQ(range.getStart(), c.start) << c.a << ", " << c.b;
        EXPECT_EQ(range.getEnd(), c.end) << c.a << ", " << c.b;
    }

    // The range lives in the edit's state, yet choosing one must neither add an undo step nor mark
    // the edit as changed.
    EXPECT_FALSE(edit->getUndoManager().canUndo());
    EXPECT_FALSE(edit->hasChangedSinceSaved());

    // A document may hold the ends the wrong way round.
    edit->state.setProperty(engine::IDs::selected_range_start, 10.0, nullptr);
    edit->state.setProperty(engine::IDs::selected_range_end, 4.0, nullptr);
    EXPECT_EQ(EditHelper::getSelectedRange(*edit), engine::EditTimeRange(4.0, 10.0));

    // A NaN end rejects the whole call: the valid 3.0 isn't stored either and the range stays at 4
    // to 10.
    EditHelper::setSelectedRange(*edit, std::nan(""), 3.0);
    EXPECT_EQ(EditHelper::getSelectedRange(*edit), engine::EditTimeRange(4.0, 10.0));
}

TEST_F(SelectionQueryTest, TargetsFollowSelectionAndRange)
{
    addClip(0, "a", 0.0, 2.0);
    addClip(0, "b", 4.0, 6.0);
    addClip(1, "c", 2.0, 5.0);
    auto* d = addClip(2, "d", 1.0, 3.0, 2);

    EXPECT_TRUE(EditHelper::getEditTargetClips(*edit, *selection).isEmpty()) << "no selection, no range";

    // With no selection the range alone picks clips from all tracks, by real overlap; touching an
    // edge isn't enough.
    EditHelper::setSelectedRange(*edit, 2.0, 4.0);
    EXPECT_EQ(namesOf(EditHelper::getEditTargetClips(*edit, *selection)), juce::StringArray("c", "d"))
        << "a ends and b starts on the range's edges";

    // Selected tracks narrow the range's choice, so d drops out. Track 1 is added before track 0
    // on purpose, for the order check below.
    selection->addToSelection(&track(1));
    selection->addToSelection(&track(0));
    EXPECT_EQ(namesOf(EditHelper::getEditTargetClips(*edit, *selection)), juce::StringArray("c"));

    // An empty range counts as no range, so the selected tracks contribute all their clips.
    EditHelper::setSelectedRange(*edit, 0.0, 0.0);
    EXPECT_EQ(namesOf(EditHelper::getEditTargetClips(*edit, *selection)), juce::StringArray("a", "b", "c"))
        << "selected tracks come in edit order";

    selection->selectOnly(d);
    EXPECT_EQ(namesOf(EditHelper::getEditTargetClips(*edit, *selection)), juce::StringArray("d"));
    EXPECT_EQ(EditHelper::getSelectedAudioTracksOrParentAudioTracksOfSelectedClips(*edit, *selection),
              juce::Array<engine::AudioTrack*>(&track(2)));
}

TEST_F(SelectionQueryTest, SplitNeedsThePositionStrictlyInsideATarget)
{
    auto* a = addClip(0, "a", 0.0, 2.0);
    addClip(1, "c", 2.0, 5.0);

    // With nothing selected, split considers the clips of the whole edit, whereas
    // getEditTargetClips returns none in that state.
    EXPECT_TRUE(EditHelper::canSplit(*edit, *selection, 1.0));
    EXPECT_FALSE(EditHelper::canSplit(*edit, *selection, 2.0)) << "a ends and c starts there";
    EXPECT_FALSE(EditHelper::canSplit(*edit, *selection, 7.0));

    selection->selectOnly(a);
    // The position lies inside c, but only the selected a is a target.
    EXPECT_FALSE(EditHelper::canSplit(*edit, *selection, 3.0));

    selection->selectOnly(&track(1));
    EXPECT_TRUE(EditHelper::canSplit(*edit, *selection, 3.0));
    EXPECT_FALSE(EditHelper::canSplit(*edit, *selection, 1.0));
}

TEST_F(SelectionQueryTest, CombineNeedsTwoClipsOfOneTrack)
{
    auto* a = addClip(0, "a", 0.0, 2.0);
    auto* b = addClip(0, "b", 3.0, 4.0);
    auto* c = addClip(1, "c", 0.0, 2.0);

    EXPECT_FALSE(EditHelper::canCombine(*edit, *selection));

    selection->addToSelection(a);
    selection->addToSelection(c);
    EXPECT_FALSE(EditHelper::canCombine(*edit, *selection)) << "one clip on each of two tracks";

    // Track 0 now has two selected clips, which is enough; the lone c on track 1 doesn't prevent
    // it.
    selection->addToSelection(b);
    EXPECT_TRUE(EditHelper::canCombine(*edit, *selection));

    // A selected track stands for its clips: track 1 has one, track 0 has two.
    selection->selectOnly(&track(1));
    EXPECT_FALSE(EditHelper::canCombine(*edit, *selection));
    selection->selectOnly(&track(0));
    EXPECT_TRUE(EditHelper::canCombine(*edit, *selection));
}

TEST_F(SelectionQueryTest, TheClipboardNamesTheTracksItCameFrom)
{
    addClip(1, "c", 0.0, 2.0);
    addClip(3, "e", 0.0, 2.0);
    // Track 3 is selected first, yet the parent tracks are expected in edit order, 1 before 3.
    selection->addToSelection(&track(3));
    selection->addToSelection(&track(1));
    EditHelper::doCopy(*edit, *selection);

    auto* content = engine::Clipboard::getInstance()->getContentWithType<engine::Clipboard::Clips>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(EditHelper::getParentTracks(*edit, content->clips),
              juce::Array<engine::AudioTrack*>(&track(1), &track(3)));

    // Works on a copy so that the clipboard's own list stays intact. The front clip is the one
    // from track 1, so only track 3 remains once its index points outside the edit.
    auto stale = content->clips;
    stale.front().sourceTrackIndex += 100;
    EXPECT_EQ(EditHelper::getParentTracks(*edit, stale), juce::Array<engine::AudioTrack*>(&track(3)))
        << "an index outside the edit is skipped";
}

} // namespace halden::test

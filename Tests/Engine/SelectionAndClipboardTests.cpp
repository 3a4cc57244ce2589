/*
 * Exercises how selection, insert point and clipboard work together on an edit. Selected clips are
 * copied into a content object as states cut to a range; a paste then asks the insert point, and
 * through it the selection, for the target track and time, and leaves the pasted clips selected.
 * Change messages arrive through the message loop, so tests that count them have to run it first.
 * The clipboard is a single shared instance, and tests that fill it clear it again.
 */
#include "EditTestFixture.h"

namespace halden::test
{

using namespace engine;

namespace
{
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// The caller owns the content and may paste it directly or hand it to the clipboard. The range is
// in edit time and decides which part of the clips is kept.
std::unique_ptr<Clipboard::Clips> copyClips(const juce::Array<Clip*>& clips, EditTimeRange range)
{
    auto content = std::make_unique<Clipboard::Clips>();
    content->addSelectedClips(SelectableList(clips), range, AutomationLocking::yes);
    return content;
}
} // namespace

TEST_F(EditTest, ASelectionKeepsItsOrderAndHoldsOneClassAtATime)
{
    auto a = addClip(audioTrack(0), "a", 0.0, 1.0);
    auto b = addClip(audioTrack(1), "b", 0.0, 1.0);
    SelectionManager selection(testEngine.get());
    ChangeCounter changes;
    selection.addChangeListener(&changes);

    // Added in the reverse of track order, and one of them twice: the selection keeps the order of
    // adding and ignores the duplicate.
    selection.addToSelection(b.get());
    selection.addToSelection(a.get());
    selection.addToSelection(a.get());
    ASSERT_EQ(selection.getNumObjectsSelected(), 2);
    EXPECT_EQ(selection.getSelectedObjects()[0], b.get());
    EXPECT_EQ(selection.getItemsOfType<Clip>().getLast(), a.get());

    // A track is of another class than the selected clips, so adding it replaces them instead of
    // joining them.
    selection.addToSelection(&audioTrack(2));
    EXPECT_EQ(selection.getNumObjectsSelected(), 1);
    EXPECT_TRUE(selection.isSelected(&audioTrack(2)));
    EXPECT_TRUE(selection.getItemsOfType<Clip>().isEmpty());

    // Plug-ins have no registered class here: ignored.
    selection.addToSelection(audioTrack(0).getVolumePlugin());
    EXPECT_EQ(selection.getNumObjectsSelected(), 1);

    selection.selectOnly(a.get());
    EXPECT_EQ(selection.getItemsOfType<Track>().size(), 0);
    runMessageLoopUntil([&] { return changes.count > 0; });
    EXPECT_GT(changes.count, 0);

    // A deleted object leaves the selection at once.
    a->removeFromParentTrack();
    // The local reference would keep the clip alive after its removal from the track, so it is
    // dropped before the selection is checked.
    a = nullptr;
    EXPECT_EQ(selection.getNumObjectsSelected(), 0);
    // The counter is declared after the selection and therefore destroyed before it, so it must be
    // detached by hand.
    selection.removeChangeListener(&changes);
}

// One way of selecting things and the index of the audio track the insert point should then
// choose; the text labels a failure.
struct InsertPointCase
{
    const char* what;
    std::function<void(EditTest&, SelectionManager&, juce::Array<Clip::Ptr>&)> select;
    int expectedAudioTrack;
};

TEST_F(EditTest, TheInsertPointChoosesTheTrackFromTheSelection)
{
    juce::Array<Clip::Ptr> clips;

    for (int i = 0; i < 4; ++i)
        clips.add(addClip(audioTrack(i), "c" + juce::String(i), 1.0, 1.0).get());

    // The uppermost track wins, whatever the order of selection: tracks 3 and 1 give 1, and clips
    // on tracks 3 and 2 give 2. With nothing selected, the first audio track is used.
    const InsertPointCase cases[] = {
        {"nothing selected", [](EditTest&, SelectionManager&, juce::Array<Clip::Ptr>&) {}, 0},
        {"tracks selected out of order",
         [](EditTest& t, SelectionManager& s, juce::Array<Clip::Ptr>&) {
             s.addToSelection(&t.audioTrack(3));
             s.addToSelection(&t.audioTrack(1));
         },
         1},
        {"clips selected",
         [](EditTest&, SelectionManager& s, juce::Array<Clip::Ptr>& c) {
             s.addToSelection(c[3].get());
             s.addToSelection(c[2].get());
         },
         2},
    };

    for (const auto& c : cases)
    {
        SelectionManager selection(testEngine.get());
        c.select(*this, selection, clips);

        EditInsertPoint insertPoint(*edit);
        // Passing no track leaves that choice to the selection. The time still comes from here,
        // not from the selected clips, which start at 1.0.
        insertPoint.setNextInsertPoint(7.5, nullptr);
        Track::Ptr track;
        // A negative start value makes the check below fail if the time is never filled in.
        double time = -1.0;
        insertPoint.chooseInsertPoint(track, time, &selection);

        EXPECT_EQ(track.get(), &audioTrack(c.expectedAudioTrack)) << c.what;
        EXPECT_EQ(time, 7.5) << c.what;
    }

    EditInsertPoint given(*edit);
    given.setNextInsertPoint(2.0, &audioTrack(3));
    // Once locked, the insert point ignores the next call, so track 3 at 2.0 is still what it
    // returns.
    given.lockInsertPoint(true);
    given.setNextInsertPoint(9.0, &audioTrack(0));
    Track::Ptr track;
    double time = 0.0;
    given.chooseInsertPoint(track, time, nullptr);
    EXPECT_TRUE(given.isInsertPointLocked());
    EXPECT_EQ(track.get(), &audioTrack(3));
    EXPECT_EQ(time, 2.0);
}

TEST_F(EditTest, CopiedClipsKeepOnlyTheRangeAndPasteOntoTheTracksBelowTheInsertPoint)
{
    auto upper = addClip(audioTrack(0), "upper", 2.0, 4.0, 1.0); // 2...6
    upper->setFadeIn(0.5);
    upper->setFadeOut(0.5);
    auto lower = addClip(audioTrack(1), "lower", 3.0, 1.0); // 3...4
    lower->setFadeIn(0.25);

    // Cutting 2...6 to the range 3...5 leaves two seconds. Times are stored relative to the range,
    // so the clip runs from 0 to 2, and the second cut from its front moves the offset from 1 to
    // 2. Both fades go because both of its ends were cut away.
    auto content = copyClips({upper.get(), lower.get()}, {3.0, 5.0});
    ASSERT_EQ(content->clips.size(), 2u);
    const auto& first = content->clips[0];
    EXPECT_EQ(first.trackOffset, 0);
    EXPECT_EQ(first.sourceTrackIndex, audioTrack(0).getIndexInEditTrackList());
    EXPECT_EQ(content->clips[1].trackOffset, 1);
    auto firstPosition = Clip::readPosition(first.state);
    EXPECT_EQ(firstPosition.getStart(), 0.0);
    EXPECT_EQ(firstPosition.getEnd(), 2.0);
    EXPECT_EQ(firstPosition.getOffset(), 2.0);
    EXPECT_EQ((double) first.state[IDs::fadeIn], 0.0);
    EXPECT_EQ((double) first.state[IDs::fadeOut], 0.0);
    EXPECT_EQ((double) content->clips[1].state[IDs::fadeIn], 0.25); // its start was inside the range
    // Copied states hold an absolute source path, while the pasted clip further down is back to a
    // path relative to the project.
    EXPECT_TRUE(juce::File::isAbsolutePath(first.state[IDs::source].toString()));
    EXPECT_EQ(content->getContentLength(), 2.0);

    SelectionManager selection(testEngine.get());
    selection.selectOnly(&audioTrack(2));
    EditInsertPoint insertPoint(*edit);
    insertPoint.setNextInsertPoint(20.0, nullptr);
    // Closes the undo step of the setup, so that the undo at the end takes back the pastes and
    // nothing before them.
    endTransaction();
    auto before = editXml();

    // The first entry lands on the selected track 2 and the second, with track offset 1, on the
    // track below it. Both start at 20, since both began at zero within the copied range.
    ASSERT_TRUE(content->pasteIntoEdit(*edit, insertPoint, &selection));

    ASSERT_EQ(audioTrack(2).getClips().size(), 1);
    ASSERT_EQ(audioTrack(3).getClips().size(), 1);
    auto* pasted = dynamic_cast<AudioClipBase*>(audioTrack(2).getClips()[0]);
    EXPECT_EQ(pasted->getPosition().getStart(), 20.0);
    EXPECT_EQ(pasted->getPosition().getOffset(), 2.0);
    EXPECT_NE(pasted->itemID, upper->itemID);
    EXPECT_EQ(pasted->state[IDs::source].toString(), "Podcast/upper.wav");
    EXPECT_EQ(audioTrack(3).getClips()[0]->getPosition().getStart(), 20.0);
    EXPECT_EQ(selection.getNumObjectsSelected(), 2);
    EXPECT_TRUE(selection.isSelected(pasted));

    // From the last track the second entry has nowhere to go; a second paste joins the same step.
    insertPoint.setNextInsertPoint(30.0, &audioTrack(3));
    // Still reports success although only one of the two entries was placed, and no track is added
    // to make room for the other.
    EXPECT_TRUE(content->pasteIntoEdit(*edit, insertPoint, &selection));
    EXPECT_EQ(audioTrack(3).getClips().size(), 2);
    EXPECT_EQ(getAudioTracks(*edit).size(), 4);
    EXPECT_EQ(selection.getNumObjectsSelected(), 1);

    // A single undo has to remove both pastes and restore the edit's XML exactly.
    edit->undoOrRedo(true);
    EXPECT_EQ(editXml(), before);
}

TEST_F(EditTest, PastingIntoAnotherProjectKeepsTheSourceAbsolute)
{
    auto clip = addClip(audioTrack(0), "take", 0.0, 3.0);
    Clipboard::getInstance()->setContent(copyClips({clip.get()}, {0.0, 3.0}));
    // The source edit is gone before the paste, so the clipboard content has to work from what it
    // copied.
    edit.reset();

    auto otherFolder = wavs.getFolder().getChildFile("Other");
    auto otherEdit = testEngine.makeEdit(TestEngine::makeProjectTree(testEngine.get()).getChildWithName(IDs::EDIT),
                                         otherFolder.getChildFile("Other.vmq"));
    otherEdit->ensureNumberOfAudioTracks(1);

    auto* content = Clipboard::getInstance()->getContentWithType<Clipboard::Clips>();
    ASSERT_NE(content, nullptr);
    EditInsertPoint insertPoint(*otherEdit);
    insertPoint.setNextInsertPoint(1.0, nullptr);
    ASSERT_TRUE(content->pasteIntoEdit(*otherEdit, insertPoint, nullptr));

    auto* pasted = dynamic_cast<AudioClipBase*>(getAudioTracks(*otherEdit)[0]->getClips()[0]);
    // The new project lives in another folder, so the clip must still resolve to the file in the
    // first project's folder.
    EXPECT_EQ(pasted->getCurrentSourceFile(), projectFolder.getChildFile("Podcast/take.wav"));
    EXPECT_TRUE(pasted->getAudioFile().isValid());

    // The clipboard outlives the test, so what was put there is removed for the tests that follow.
    Clipboard::getInstance()->clear();
    EXPECT_TRUE(Clipboard::getInstance()->isEmpty());
    EXPECT_EQ(Clipboard::getInstance()->getContentWithType<Clipboard::Clips>(), nullptr);
    otherEdit.reset();
    reopenEdit();
}

TEST_F(EditTest, InsertPastingOpensRoomAtTheCursor)
{
    auto bed = addClip(audioTrack(0), "bed", 0.0, 10.0);
    auto later = addClip(audioTrack(0), "later", 12.0, 2.0);
    auto untouched = addClip(audioTrack(1), "untouched", 0.0, 10.0);
    auto jingle = addClip(audioTrack(3), "jingle", 0.0, 3.0);
    auto content = copyClips({jingle.get()}, {0.0, 3.0});

    SelectionManager selection(testEngine.get());
    selection.selectOnly(&audioTrack(0));
    EditInsertPoint insertPoint(*edit);
    insertPoint.setNextInsertPoint(4.0, nullptr);

    // Pasting 3 s at 4.0 splits the bed: 0...4 stays in place, and the remaining 6 s move to
    // 7...13 with offset 4, so the audio carries on where it was cut. The later clip moves from 12
    // to 15.
    ASSERT_TRUE(content->pasteInsertingAtCursorPos(*edit, insertPoint, selection));

    auto clips = audioTrack(0).getClips();
    ASSERT_EQ(clips.size(), 4);
    // The original clip object remains as the left part of the split; the right part is the new
    // one.
    EXPECT_EQ(clips[0], bed.get());
    EXPECT_EQ(clips[0]->getPosition().getEnd(), 4.0);
    EXPECT_EQ(clips[1]->getName(), "jingle");
    EXPECT_EQ(clips[1]->getPosition().time, EditTimeRange(4.0, 7.0));
    EXPECT_EQ(clips[2]->getPosition().time, EditTimeRange(7.0, 13.0));
    EXPECT_EQ(clips[2]->getPosition().getOffset(), 4.0);
    EXPECT_EQ(clips[3], later.get());
    EXPECT_EQ(later->getPosition().getStart(), 15.0);
    // Room is opened on the selected track alone, so a clip on another track that also spans the
    // cursor keeps its place.
    EXPECT_EQ(untouched->getPosition().time, EditTimeRange(0.0, 10.0));
    EXPECT_TRUE(selection.isSelected(clips[1]));
}

TEST_F(EditTest, TheClipboardReplacesItsContentAndTellsListeners)
{
    auto& clipboard = *Clipboard::getInstance();
    ChangeCounter changes;
    clipboard.addChangeListener(&changes);

    struct OtherContent : Clipboard::ContentType
    {
    };

    // Content is looked up by its type, so asking for clips while something else is held gives
    // null rather than a wrong cast.
    clipboard.setContent(std::make_unique<OtherContent>());
    EXPECT_FALSE(clipboard.isEmpty());
    EXPECT_EQ(clipboard.getContentWithType<Clipboard::Clips>(), nullptr);
    EXPECT_NE(clipboard.getContentWithType<OtherContent>(), nullptr);
    runMessageLoopUntil([&] { return changes.count > 0; });
    EXPECT_EQ(changes.count, 1);

    clipboard.clear();
    // The listener is a local of this test while the clipboard lives on, so it must be detached
    // before the test returns.
    clipboard.removeChangeListener(&changes);
}

} // namespace halden::test

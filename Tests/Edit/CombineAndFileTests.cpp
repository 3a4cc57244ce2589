/*
 * Exercises the EditHelper calls that merge clips into one file and that put audio files onto
 * tracks, using real WAV files and an edit of four tracks. Combining runs in three steps: clips
 * are grouped per track, each group of two or more gets a destination file, and once that file
 * holds audio it replaces the group. Most results are compared as the text from layout(), where an
 * empty track leaves an empty field between the separators. Calls that must refuse their input are
 * checked for leaving the layout and the undo history as they were.
 */
#include "EditFixture.h"

namespace halden::test
{

using Orvantis::EditHelper;

namespace
{
class CombineAndFileTest : public testing::Test, public EditFixture
{
protected:
    juce::File stereoWav(const juce::String& name, double seconds)
    {
        WavSpec spec;
        spec.numChannels = 2;
        spec.lengthSeconds = seconds;
        return wavs.write(name, spec);
    }
};

juce::StringArray namesOf(const EditHelper::ClipGroup& group)
{
    juce::StringArray names;

    for (auto* clip : group)
        names.add(clip->getName());

    return names;
}
} // namespace

TEST_F(CombineAndFileTest, AGroupSpansEverythingBetweenTheSelectedClipsOfATrack)
{
    auto* a = addClip(0, "a", 0.0, 1.0);
    addClip(0, "b", 2.0, 3.0);
    auto* c = addClip(0, "c", 4.0, 5.0);
    addClip(0, "late", 6.0, 7.0);
    auto* single = addClip(1, "single", 0.0, 1.0);

    // Selected out of time order on purpose: the group still comes back as a, b, c. Clip b joins
    // although it is not selected, because it lies between a and c, while "late" starts after c
    // and stays out.
    selection->addToSelection(c);
    selection->addToSelection(a);
    selection->addToSelection(single);
    auto groups = EditHelper::getClipGroupsToCombine(*edit, *selection);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(namesOf(groups[0]), juce::StringArray("a", "b", "c"));
    EXPECT_EQ(namesOf(groups[1]), juce::StringArray("single"));

    auto infos = EditHelper::createClipsCombineInfos(*edit, groups);
    ASSERT_EQ(infos.size(), 1) << "a group of one clip is not combined";
    EXPECT_EQ(infos[0].track.get(), &track(0));
    EXPECT_EQ(infos[0].clips.size(), 3);
    // The file is already on disk before anything is rendered, which reserves its name.
    EXPECT_TRUE(infos[0].file.existsAsFile());
    EXPECT_EQ(infos[0].file.getParentDirectory(), podcastFolder());

    // A selected track stands for all its clips, so "late" is included now, and track 1 gives no
    // group.
    selection->selectOnly(&track(0));
    groups = EditHelper::getClipGroupsToCombine(*edit, *selection);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(namesOf(groups[0]), juce::StringArray("a", "b", "c", "late"));
}

TEST_F(CombineAndFileTest, GivenClipsAreGroupedByTrack)
{
    auto* a = addClip(0, "a", 0.0, 1.0);
    auto* b = addClip(0, "b", 2.0, 3.0);
    auto* c = addClip(1, "c", 0.0, 1.0);
    // The input is unsorted and holds a twice; the result is in track and time order with a listed
    // once.
    auto groups = EditHelper::getClipGroupsToCombine(juce::Array<engine::Clip*>{b, c, a, a});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(namesOf(groups[0]), juce::StringArray("a", "b"));
    EXPECT_EQ(namesOf(groups[1]), juce::StringArray("c"));
}

TEST_F(CombineAndFileTest, EachCombineGetsItsOwnFileAndNoneWithoutAProjectFolder)
{
    auto* a = addClip(0, "a", 0.0, 1.0);
    auto* b = addClip(0, "b", 2.0, 3.0);
    const juce::Array<EditHelper::ClipGroup> groups{EditHelper::ClipGroup{a, b}};

    // Nothing is rendered between the two calls. The names still differ because the first call
    // leaves its file in the folder, so the second has to move on to another name.
    auto first = EditHelper::createClipsCombineInfos(*edit, groups);
    auto second = EditHelper::createClipsCombineInfos(*edit, groups);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0].file, second[0].file);
    // The source of clip a is already a.wav in the same folder, so the first free name is
    // a(2).wav.
    EXPECT_EQ(first[0].file.getFileName(), "a(2).wav") << "named after the first clip's file, made unique";

    // An edit made with an empty juce::File has no folder to put a result in, and the answer is an
    // empty File.
    auto loose = testEngine.makeEdit(engine::createEmptyEdit(testEngine.get()), juce::File());
    EXPECT_EQ(EditHelper::createDestinationFile(*loose, "a"), juce::File());
}

TEST_F(CombineAndFileTest, TheRenderedFileReplacesTheGroupFromItsEarliestStart)
{
    auto* a = addClip(0, "a", 1.0, 2.0);
    auto* b = addClip(0, "b", 3.0, 4.0);
    auto infos = EditHelper::createClipsCombineInfos(*edit, {EditHelper::ClipGroup{a, b}});
    ASSERT_EQ(infos.size(), 1);

    // A file without audio must not cost the user the clips: the call answers false and both stay
    // on the track.
    EXPECT_FALSE(EditHelper::replaceClipsWithCombinedFile(infos[0])) << "the file is still empty";
    EXPECT_EQ(track(0).getClips().size(), 2);

    // Stands in for the render. The group runs from 1.0 to 4.0 including the gap, hence 3 s.
    WavSpec spec;
    spec.lengthSeconds = 3.0;
    ASSERT_TRUE(TestWavFiles::writeWav(infos[0].file, spec));
    EXPECT_TRUE(EditHelper::replaceClipsWithCombinedFile(infos[0]));
    // The new clip starts at 1.0, where a began, ends at 1.0 + 3.0 and takes its name from the
    // file.
    EXPECT_EQ(layout(), "a(2) 1.00-4.00+0.00 |  |  | ");
}

TEST_F(CombineAndFileTest, TimeStretchNeedsACombineUnlessEachTrackHoldsOneClipAtZero)
{
    EXPECT_FALSE(EditHelper::needCombineTracksFortimeStretch(*edit));
    addClip(0, "a", 0.0, 1.0);
    addClip(2, "d", 0.0, 5.0);
    // Different lengths do not matter, only that each used track has a single clip starting at 0.
    EXPECT_FALSE(EditHelper::needCombineTracksFortimeStretch(*edit));

    auto* late = addClip(1, "c", 0.5, 1.0);
    EXPECT_TRUE(EditHelper::needCombineTracksFortimeStretch(*edit));

    // The late clip has to go first, so that the second clip on track 0 is the only reason left
    // for a combine.
    late->removeFromParentTrack();
    addClip(0, "b", 2.0, 3.0);
    EXPECT_TRUE(EditHelper::needCombineTracksFortimeStretch(*edit));
}

TEST_F(CombineAndFileTest, AnInsertedFileOverwritesWhatLiesUnderIt)
{
    addClip(3, "under", 0.0, 10.0);
    auto file = stereoWav("jingle.wav", 2.0);

    // The 2 s file covers 4.0 to 6.0. The long clip is cut around it, and its right part starts at
    // 6.0 with offset 6.0, so its audio keeps its place in time.
    EXPECT_TRUE(EditHelper::insertAudioFileToTrack(*edit, *selection, &track(3), file, 4.0, true));
    EXPECT_EQ(layout(), " |  |  | under 0.00-4.00+0.00 jingle 4.00-6.00+0.00 under 6.00-10.00+6.00");
    ASSERT_EQ(selection->getNumObjectsSelected(), 1);
    EXPECT_EQ(dynamic_cast<engine::Clip*>(selection->getSelectedObjects()[0])->getName(), "jingle");
}

TEST_F(CombineAndFileTest, FilesThatAreNotAudioChangeNothing)
{
    auto* clip = addClip(0, "a", 0.0, 1.0);
    // The extension is that of a WAV file, so refusing it takes a look at the content.
    auto text = wavs.getFolder().getChildFile("notes.wav");
    ASSERT_TRUE(text.replaceWithText("not audio"));
    auto missing = wavs.getFolder().getChildFile("missing.wav");
    auto stereo = stereoWav("s.wav", 1.0);
    // Adding the clip left undo steps. They are dropped here so that canUndo() at the end speaks
    // only for the refused calls.
    forgetHistory();
    const auto before = layout();

    for (auto& file : {text, missing})
    {
        EXPECT_FALSE(EditHelper::insertAudioFileToTrack(*edit, *selection, &track(1), file, 0.0, true));
        EXPECT_FALSE(EditHelper::setAudioSourceFileToClip(*edit, *clip, file));
    }

    // The file is a valid one, so the refusal can only come from the marker track.
    EXPECT_FALSE(EditHelper::insertAudioFileToTrack(*edit, *selection, edit->getMarkerTrack(), stereo, 0.0, true))
        << "only audio tracks take files";
    EXPECT_EQ(layout(), before);
    EXPECT_FALSE(edit->getUndoManager().canUndo());
}

TEST_F(CombineAndFileTest, AClipCanBePointedAtAnotherFile)
{
    auto* clip = addClip(0, "a", 1.0, 2.0);
    auto file = podcastFolder().getChildFile("muted.wav");
    WavSpec spec;
    ASSERT_TRUE(TestWavFiles::writeWav(file, spec));

    EXPECT_TRUE(EditHelper::setAudioSourceFileToClip(*edit, *clip, file));
    ASSERT_EQ(track(0).getClips().size(), 1);
    // Read from the track again, so the checks do not depend on the old clip object still being
    // the one in use.
    auto* replaced = dynamic_cast<engine::AudioClipBase*>(track(0).getClips().getFirst());
    EXPECT_EQ(replaced->getCurrentSourceFile(), file);
    // The path is stored relative to the folder of the project file, while name, position and
    // offset of the clip stay.
    EXPECT_EQ(replaced->state[engine::IDs::source].toString(), "Podcast/muted.wav");
    EXPECT_EQ(layout(), "a 1.00-2.00+0.00 |  |  | ");
}

TEST_F(CombineAndFileTest, SplitOnAnEmptyEditOrTrackChangesNothing)
{
    // With nothing selected the split addresses all tracks, and then only the empty track 2.
    // Neither may leave an undo step; the fixture's constructor has already emptied the history.
    EditHelper::doSplit(*edit, *selection, 1.0);
    selection->selectOnly(&track(2));
    EditHelper::doSplit(*edit, *selection, 1.0);
    EXPECT_FALSE(EditHelper::canSplit(*edit, *selection, 1.0));
    EXPECT_FALSE(edit->getUndoManager().canUndo());
}

} // namespace halden::test

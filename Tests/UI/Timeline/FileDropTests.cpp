/*
 * Checks what insertFilesToTrack does with several dropped files: which are placed, on which
 * tracks, and which are copied into the project's podcast folder. Sources are written to a
 * separate "Outside" folder, so the podcast folder's file count reflects copies alone. Most cases
 * call the function directly through drop(); the last goes through a TrackComponent, to cover its
 * file-drag methods and the step from pixel to time. Message boxes go to a scripted dialog
 * service, which the test answers itself.
 */
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "Core/IDs.h"
#include "UI/Timeline/EditViewState.h"
#include "UI/Timeline/TrackComponent.h"
#include "UI/Timeline/TrackFileInsertion.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ScriptedDialogService;
using halden::test::TimelineProject;
using halden::test::UiHarness;
using halden::test::WavSpec;
using namespace Orvantis;

/** Drops onto the standard project: tracks 0 to 3 mono, 4 to 11 stereo. */
class FileDropTest : public testing::Test
{
protected:
    juce::String sourceFile(const juce::String& name, int channels, double seconds = 2.0) const
    {
        // At 8000 Hz the default two seconds come to 16000 frames per channel, which keeps the
        // files small.
        WavSpec spec;
        spec.numChannels = channels;
        spec.lengthSeconds = seconds;
        spec.sampleRate = 8000.0;
        return project.wavs.write("Outside/" + name + ".wav", spec).getFullPathName();
    }

    void drop(int trackIndex, const juce::StringArray& files, double time = 5.0)
    {
        // Usable files go to successive tracks, starting at trackIndex. The selection and the
        // dialogs are the fixture's own, so a test can inspect both afterwards.
        insertFilesToTrack(project.getEdit(), *project.selection, &project.track(trackIndex), files, time, dialogs);
    }

    juce::StringArray clipNames(int trackIndex) const
    {
        juce::StringArray names;
        for (auto* clip : project.track(trackIndex).getClips())
            names.add(clip->getName());
        return names;
    }

    int podcastFileCount() const
    {
        return project.podcastFolder().getNumberOfChildFiles(juce::File::findFiles, "*.wav");
    }

    TimelineProject project;
    ScriptedDialogService dialogs;
};

TEST_F(FileDropTest, AStereoFileOnAMonoTrackRefusesTheWholeDrop)
{
    // The first file alone would fit mono track 0, but the second would land on mono track 1. One
    // misfit refuses both, and must leave neither a clip nor a copied file behind.
    drop(0, {sourceFile("mono", 1), sourceFile("stereo", 2)});

    ASSERT_TRUE(UiHarness::waitUntil([this] { return dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes().back().message, "Stereo files cannot be inserted / pasted into Mono tracks.");
    EXPECT_TRUE(dialogs.answerPendingBox("OK"));
    EXPECT_TRUE(clipNames(0).isEmpty());
    EXPECT_TRUE(clipNames(1).isEmpty());
    EXPECT_EQ(podcastFileCount(), 0);
}

TEST_F(FileDropTest, EachFileIsCheckedAgainstTheTrackItLandsOn)
{
    // The second file lands on track 4, which is stereo, so it is welcome there.
    drop(3, {sourceFile("mono", 1), sourceFile("stereo", 2)});

    EXPECT_EQ(dialogs.getNumPendingBoxes(), 0);
    EXPECT_EQ(clipNames(3), juce::StringArray("mono"));
    EXPECT_EQ(clipNames(4), juce::StringArray("stereo"));
    auto* placed = dynamic_cast<engine::AudioClipBase*>(project.track(4).getClips().getFirst());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(engine::AudioFile(project.testEngine.get(), placed->getCurrentSourceFile()).getNumChannels(), 2);
}

TEST_F(FileDropTest, AMonoFileOnAStereoTrackBecomesAStereoCopy)
{
    drop(5, {sourceFile("voice", 1)});

    auto* placed = dynamic_cast<engine::AudioClipBase*>(project.track(5).getClips().getFirst());
    ASSERT_NE(placed, nullptr);
    // The clip must refer to the converted copy, not to the mono source, so both its folder and
    // its channel count are checked.
    EXPECT_EQ(placed->getCurrentSourceFile().getParentDirectory(), project.podcastFolder());
    EXPECT_EQ(engine::AudioFile(project.testEngine.get(), placed->getCurrentSourceFile()).getNumChannels(), 2);
    EXPECT_DOUBLE_EQ(placed->getPosition().getStart(), 5.0);
    EXPECT_TRUE(project.selection->isSelected(placed));
}

TEST_F(FileDropTest, FilesBeyondTheLastTrackAreNeitherPlacedNorCopied)
{
    // Tracks 10 and 11 are the last two, so the third file would need a track 12. It must not
    // leave an unused copy in the folder either.
    drop(10, {sourceFile("one", 2), sourceFile("two", 2), sourceFile("three", 2)});

    EXPECT_EQ(clipNames(10), juce::StringArray("one"));
    EXPECT_EQ(clipNames(11), juce::StringArray("two"));
    EXPECT_EQ(podcastFileCount(), 2);
}

TEST_F(FileDropTest, FilesThatAreNotAudioAreSkippedAndTheOthersPlaced)
{
    const auto text = project.wavs.getFolder().getChildFile("Outside/notes.txt");
    text.replaceWithText("not audio");
    // The text file sits between the audio files to show that a skipped file uses up no track:
    // "second" lands on 5, not 6.
    drop(4, {sourceFile("first", 2), text.getFullPathName(), sourceFile("second", 2)});

    EXPECT_EQ(clipNames(4), juce::StringArray("first"));
    EXPECT_EQ(clipNames(5), juce::StringArray("second"));
    EXPECT_EQ(podcastFileCount(), 2);
}

TEST_F(FileDropTest, ADroppedFileCutsWhatLiesUnderIt)
{
    project.addClip(4, "Under", 0.0, 20.0, 2);
    // Four seconds dropped at 8 s cover 8 to 12 s, so the clip from 0 to 20 s is split into 0 to 8
    // and 12 to 20.
    drop(4, {sourceFile("over", 2, 4.0)}, 8.0);

    auto clips = project.track(4).getClips();
    ASSERT_EQ(clips.size(), 3);
    EXPECT_DOUBLE_EQ(clips[0]->getPosition().getEnd(), 8.0);
    EXPECT_EQ(clips[1]->getName(), "over");
    EXPECT_DOUBLE_EQ(clips[2]->getPosition().getStart(), 12.0);
}

TEST_F(FileDropTest, TheLaneTakesFilesFromOutsideAtTheDropTime)
{
    EditViewState view(project.getEdit(), *project.selection, nullptr);
    TrackComponent lane(view, &project.track(4), dialogs);
    lane.setSize(1200, 73);

    const auto text = project.wavs.getFolder().getChildFile("Outside/notes.txt");
    text.replaceWithText("not audio");
    const auto audio = sourceFile("drop", 2);
    // One audio file among others is enough for the lane to take the drag.
    EXPECT_TRUE(lane.isInterestedInFileDrag({text.getFullPathName(), audio}));
    EXPECT_FALSE(lane.isInterestedInFileDrag({text.getFullPathName()}));

    // With 60 s in view on a 1200-pixel lane, x = 300 means 300 / 1200 * 60 = 15 s.
    lane.filesDropped({text.getFullPathName(), audio}, 300, 20);
    ASSERT_EQ(clipNames(4), juce::StringArray("drop"));
    EXPECT_DOUBLE_EQ(project.track(4).getClips()[0]->getPosition().getStart(), 15.0);

    project.track(4).hidden = true;
    EXPECT_FALSE(lane.isInterestedInFileDrag({audio})) << "a folded lane refuses drops";
}

} // namespace

/*
 * Drives the time stretch and automatic buttons of the edit window and checks what becomes of the
 * clips, the track states and the source files. Clips of generated sine files are put on tracks, a
 * button is clicked, and modal boxes are answered or waited out before the results are compared.
 * The work behind the buttons can run as a background job, so a test that expects one first waits
 * for a sign that it has begun and then for its end. Looking too early would find the edit
 * unchanged and prove nothing.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Support/PoolBlocker.h"
#include "Support/SignalFiles.h"

#include "Core/ProgressDialog.h"
#include "Edit/EditHelper.h"

namespace halden::test
{
namespace
{

/** The edit window over an edit whose clips play generated sine files, by default in the
    project's "Podcast" folder. */
class StatusButtons : public EditWindow
{
protected:
    engine::Edit& edit() { return *panel().getEdit(); }
    engine::AudioTrack& track(int index) { return *engine::getAudioTracks(edit())[index]; }
    juce::File podcast()
    {
        return fixture.core.getProjectManager().getCurrentProject()->file.getSiblingFile("Podcast");
    }
    bool timeStretchMode() { return panel().getEditComponent()->getEditViewState().TimeStretchMode.get(); }

    /** Where the generated sources go: the Podcast folder unless a test chose another. */
    juce::File sourceFolder;

    /** A clip of a new sine file on the track, from `start` for `seconds`. */
    void addClip(int trackIndex, const juce::String& name, double start, double seconds)
    {
        // An empty File stands for "no folder chosen", so a test that wants another place must set
        // sourceFolder before its first clip.
        const auto file = (sourceFolder == juce::File() ? podcast() : sourceFolder).getChildFile(name + ".wav");
        SineSignal signal;
        signal.numSamples = (int) (seconds * signal.sampleRate);
        // A failed ASSERT returns from this helper alone; the calling test carries on without the
        // clip.
        ASSERT_TRUE(writeSineFile(file, signal));
        ASSERT_TRUE(Orvantis::EditHelper::insertAudioFileToTrack(edit(), panel().getSelectionManager(),
                                                                 &track(trackIndex), file, start, false));
    }

    // Sorted, because the order in which a folder lists its files is not fixed. The sort heeds
    // case and compares characters, so "host(2).wav" comes before "host.wav": '(' is lower than
    // '.'.
    juce::StringArray podcastFileNames()
    {
        juce::StringArray names;
        for (const auto& file : podcast().findChildFiles(juce::File::findFiles, false))
            names.add(file.getFileName());
        names.sort(false);
        return names;
    }

    // File names in the track's clip order. The cast is to a reference, so a clip that is not an
    // audio clip throws instead of being skipped.
    juce::StringArray clipSources(int trackIndex)
    {
        juce::StringArray sources;
        for (auto* clip : track(trackIndex).getClips())
            sources.add(dynamic_cast<engine::AudioClipBase&>(*clip).getCurrentSourceFile().getFileName());
        return sources;
    }

    // Keeps looking while nothing, or some other component, is modal. The result is null if the
    // wait runs out, so callers must check it before use.
    static Orvantis::ProgressDialog* waitForProgressDialog()
    {
        Orvantis::ProgressDialog* dialog = nullptr;
        UiHarness::waitUntil(
            [&]
            {
                dialog = dynamic_cast<Orvantis::ProgressDialog*>(juce::Component::getCurrentlyModalComponent());
                return dialog != nullptr;
            });
        return dialog;
    }

    // This is also true when nothing has become modal yet. A test that expects a dialog must
    // therefore see it first, or this returns before the work has begun.
    static bool waitUntilNothingIsModal()
    {
        return UiHarness::waitUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 120000);
    }

    // Translated while the fixture is constructed, after its base, so the text follows the
    // language mapping in force at that moment. It has to match the text of the shown box.
    const juce::String question = juce::translate(
        "Time Stretch Mode: ON\nYou can adjust the length of the selected region without changing pitch.\n- To "
        "adjust length, drag the end point of the region. \n- You can process multiple tracks at once.\n- If a track "
        "contains multiple regions, they will be combined into one for this processing.");
};

TEST_F(StatusButtons, TimeStretchSwitchesOnAtOnceWhenEveryTrackHoldsOneClipFromZero)
{
    addClip(0, "interview", 0.0, 1.0);

    ui().click(panel().getTimeStretchButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return timeStretchMode(); }));
    EXPECT_TRUE(panel().getTimeStretchButton().getToggleState());
    EXPECT_TRUE(fixture.dialogs.getShownBoxes().empty()) << "nothing to combine, nothing asked";

    ui().click(panel().getTimeStretchButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !timeStretchMode(); }));
    EXPECT_FALSE(panel().getTimeStretchButton().getToggleState());
}

TEST_F(StatusButtons, TimeStretchAsksBeforeCombiningTwoClipsOnATrack)
{
    struct Case
    {
        const char* answer;
        bool combined;
    };
    // The order matters: Cancel must leave both clips in place, and the OK round then combines
    // those same clips. The clips are made just when the track is empty.
    for (auto c : {Case{"Cancel", false}, Case{"OK", true}})
    {
        SCOPED_TRACE(c.answer);
        if (track(0).getClips().isEmpty())
        {
            addClip(0, "first", 0.5, 1.0);
            addClip(0, "second", 2.0, 1.0);
        }
        // The list of shown boxes keeps growing over both rounds, so the new box is counted
        // relative to this size.
        const auto boxesBefore = fixture.dialogs.getShownBoxes().size();
        fixture.dialogs.answerNextBox(c.answer);
        ui().click(panel().getTimeStretchButton());
        ASSERT_TRUE(waitForBox(question));
        ASSERT_EQ(fixture.dialogs.getShownBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(fixture.dialogs.getShownBoxes().back().icon, juce::MessageBoxIconType::QuestionIcon);
        ASSERT_TRUE(waitUntilNothingIsModal());

        if (!c.combined)
        {
            // Nothing signals that a cancelled click has had no effect, so pending work gets time
            // to run before the edit is checked.
            UiHarness::settle();
            EXPECT_EQ(track(0).getClips().size(), 2);
            EXPECT_FALSE(timeStretchMode());
            continue;
        }
        ASSERT_TRUE(UiHarness::waitUntil([&] { return timeStretchMode(); }, 120000));
        ASSERT_EQ(track(0).getClips().size(), 1);
        // The first clip began at 0.5 s, yet the combined one begins at 0: the silence ahead of it
        // becomes part of the new clip.
        EXPECT_EQ(track(0).getClips()[0]->getPosition().getStart(), 0.0);
        EXPECT_TRUE(panel().getTimeStretchButton().getToggleState());
        UiHarness::saveSnapshot(*fixture.main, "time_stretch_after_combine", "edit");

        edit().getUndoManager().undo();
        EXPECT_FALSE(timeStretchMode()) << "the mode is part of the combine's undo step";
    }
}

TEST_F(StatusButtons, AFailedCombineLeavesTimeStretchOff)
{
    // The sources lie beside the document; a plain file named "Podcast" leaves the combine nowhere to write.
    const auto folder = podcast().getParentDirectory();
    // Set before the clips are added, since the Podcast folder is deleted below and sources inside
    // it would go too.
    sourceFolder = folder;
    addClip(0, "first", 0.5, 1.0);
    addClip(0, "second", 2.0, 1.0);
    ASSERT_TRUE(podcast().deleteRecursively());
    ASSERT_TRUE(podcast().replaceWithText("not a folder"));

    // The pool announces every job added and removed; the combine's job may come and go between two looks.
    struct JobAnnouncements : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } announcements;
    auto& jobs = edit().engine.getBackgroundJobManager();
    jobs.addChangeListener(&announcements);

    fixture.dialogs.answerNextBox("OK");
    ui().click(panel().getTimeStretchButton());
    ASSERT_TRUE(waitForBox(question));
    // Both conditions are needed. gJob is null before the job starts as well as after it ends, so
    // the count shows that there was a job at all.
    const bool ran =
        UiHarness::waitUntil([&] { return announcements.count > 0 && Orvantis::EditHelper::gJob == nullptr; }, 120000);
    // Removed before the assert, because a failed ASSERT leaves the test and would leave the job
    // manager holding a pointer to a destroyed local.
    jobs.removeChangeListener(&announcements);
    ASSERT_TRUE(ran);
    UiHarness::settle();

    EXPECT_FALSE(timeStretchMode());
    EXPECT_FALSE(panel().getTimeStretchButton().getToggleState());
    EXPECT_EQ(track(0).getClips().size(), 2);
    EXPECT_TRUE(folder.getChildFile("first.wav").existsAsFile());
}

TEST_F(StatusButtons, AutomaticPutsEachProcessedTrackOnItsTrackFromZero)
{
    addClip(0, "host", 1.0, 1.0);
    addClip(4, "music", 0.0, 2.0);
    // A level other than the default, so that the check at the end can tell a restored volume from
    // a reset one.
    track(0).getVolumePlugin()->setVolumeDb(-6.0f);

    ui().click(panel().getAutomaticButton());
    // Seeing the dialog first proves the job began; the wait for no modal component would
    // otherwise succeed at once.
    ASSERT_NE(waitForProgressDialog(), nullptr);
    ASSERT_TRUE(waitUntilNothingIsModal());
    UiHarness::settle();

    EXPECT_EQ(podcastFileNames(), juce::StringArray({"host(2).wav", "host.wav", "music(2).wav", "music.wav"}));
    // The clip now plays the processed file, while the source stays in the folder beside it.
    EXPECT_EQ(clipSources(0), juce::StringArray({"host(2).wav"}));
    EXPECT_EQ(clipSources(4), juce::StringArray({"music(2).wav"}));
    EXPECT_EQ(track(4).getClips()[0]->getPosition().getStart(), 0.0);
    EXPECT_EQ(runSoxi(podcast().getChildFile("host(2).wav")).channels, 1) << "a microphone track stays mono";
    EXPECT_EQ(runSoxi(podcast().getChildFile("music(2).wav")).channels, 2);
    EXPECT_NEAR(track(0).getVolumePlugin()->getVolumeDb(), -6.0f, 0.01f) << "the track's state comes back";
    EXPECT_TRUE(fixture.dialogs.getShownBoxes().empty());
    UiHarness::saveSnapshot(*fixture.main, "automatic_done", "edit");
}

TEST_F(StatusButtons, CancellingAutomaticDeletesItsOutputsAndKeepsTheClips)
{
    addClip(0, "host", 0.0, 1.0);
    addClip(5, "guest", 0.0, 1.0);
    track(5).setMute(true);
    const auto filesBefore = podcastFileNames();

    // Holds the job back until release(), so the neutral states and the new files can be seen and
    // Cancel clicked before the work is over.
    PoolBlocker blocker(edit().engine.getBackgroundJobManager().pool);
    ui().click(panel().getAutomaticButton());
    auto* dialog = waitForProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(track(5).isMuted(false)) << "states are neutral while the job runs";
    // Two tracks hold clips, so two output files are expected while the job is still held.
    EXPECT_EQ(podcastFileNames().size(), filesBefore.size() + 2) << "each output is made as its name is chosen";
    // Becomes null if the dialog is deleted, so the wait below can test it without touching a dead
    // object.
    juce::Component::SafePointer<Orvantis::ProgressDialog> shown(dialog);
    // Cancel comes before the release; the other way round, the job could finish before the click.
    ui().click(dialog->content->getCancelButton());
    blocker.release();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return shown == nullptr || !shown->isVisible(); }, 120000))
        << "the dialog stays until the job has stopped";
    UiHarness::settle();

    // The lists match only if both outputs are gone and both sources remain.
    EXPECT_EQ(podcastFileNames(), filesBefore);
    EXPECT_EQ(clipSources(0), juce::StringArray({"host.wav"}));
    EXPECT_EQ(clipSources(5), juce::StringArray({"guest.wav"}));
    EXPECT_TRUE(track(5).isMuted(false));
    EXPECT_TRUE(fixture.dialogs.getShownBoxes().empty()) << "a cancel is not a failure";
}

TEST_F(StatusButtons, AutomaticWithoutClipsRestoresTheStatesAndChangesNothing)
{
    // The solo is a state that the run could lose, even with nothing to process.
    track(2).setSolo(true);
    ui().click(panel().getAutomaticButton());
    // No dialog is demanded here, so this may pass at once; the settling after it gives late
    // changes time to show.
    ASSERT_TRUE(waitUntilNothingIsModal());
    UiHarness::settle();

    EXPECT_TRUE(podcastFileNames().isEmpty());
    EXPECT_TRUE(track(2).isSolo(false));
    EXPECT_TRUE(fixture.dialogs.getShownBoxes().empty());
}

} // namespace
} // namespace halden::test

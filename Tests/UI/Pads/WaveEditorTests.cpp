/*
 * Drives the wave editor with synthetic mouse and keyboard input and checks the edit, the pad and
 * the rendered file. The tone tests share a constructor that opens a two-second tone with 2.5 s in
 * view, so x positions in the lane stand for exact times. Drags select a range, set fades or move
 * the level; buttons then cut, undo, redo and apply. The edit's length can be read straight after
 * a click, while button states are read after waitForStatus. Tests that need another sound or
 * render job open the editor themselves, and the zoom, gain table and bubble functions are tested
 * without one.
 */
#include "UI/Pads/WaveEditorFixture.h"

#include "Edit/EditHelper.h"
#include "Support/SignalFiles.h"
#include "UI/Pads/GainTable.h"
#include "UI/Pads/PadClipComponent.h"

#include <thread>

namespace halden::test
{

namespace
{
WavSpec twoSecondTone()
{
    WavSpec spec;
    spec.numChannels = 2;
    spec.bitsPerSample = 16;
    spec.sampleRate = 48000.0;
    spec.lengthSeconds = 2.0;
    spec.frequencyHz = 440.0f;
    return spec;
}

double fadeIn(engine::Edit& edit)
{
    return (double) edit.state.getProperty(engine::IDs::fadeIn, 0.0);
}

double fadeOut(engine::Edit& edit)
{
    return (double) edit.state.getProperty(engine::IDs::fadeOut, 0.0);
}

/** Writes text where the sound should go and reports success, as a render that went wrong
    without noticing would. */
class NotAudioJob : public Orvantis::ProgressableJob
{
public:
    explicit NotAudioJob(juce::File targetFile) : ProgressableJob("NotAudio"), target(std::move(targetFile)) {}

    // Replaces the target's content with plain text, then reports ok before returning, so the
    // job's own result gives no hint that the file cannot be read as audio.
    JobStatus runJob() override
    {
        target.replaceWithText("not audio");
        reportCompletion(juce::Result::ok());
        return jobHasFinished;
    }

    float getCurrentTaskProgress() override { return 0.0f; }

private:
    const juce::File target;
};
} // namespace

// Opens the tone in the constructor, so each test body starts with a loaded editor at a known
// scale. The lane shows 2.5 s at 2.5 ms per pixel: x 200 is 0.5 s, x 400 is 1.0 s and the sound
// ends at x 800. The coordinates in the tests hold only for this view; a change to it or to the
// lane's width means new numbers for them.
class WaveEditorToneTest : public WaveEditorTest
{
protected:
    WaveEditorToneTest()
    {
        addSound("tone.wav", twoSecondTone());
        openEditor("tone.wav");
        // Read before setView so that it holds the zoom the editor picked for itself, which the
        // opening test checks.
        zoomAtOpening = pane().getZoomSlider().getValue();
        setView(2.5);
        // EXPECT is used because an ASSERT macro contains a return that a constructor does not
        // allow. The cast gives null while there is no such clip component yet, and the poll then
        // simply goes on.
        EXPECT_TRUE(UiHarness::waitUntil(
            [this]
            {
                auto* clip = dynamic_cast<Orvantis::PadClipComponent*>(lane().getClipComponent(0));
                return clip != nullptr && clip->isThumbnailFullyLoaded();
            }));
    }

    /** A drag in eight steps, pressed as pressWhereThePointerIsNot does. */
    void dragInLane(juce::Point<int> from, juce::Point<int> to)
    {
        pressWhereThePointerIsNot(from);

        // The offset is multiplied before it is divided, so rounding does not pile up and step 8
        // lands on the target: from x 8 to 100 the moves go to 19, 31, 42 and on to 100.
        for (int step = 1; step <= 8; ++step)
            ui->moveWithButtonHeld(lane(), from + (to - from) * step / 8);

        ui->release(lane(), to);
    }

    /** Presses without first moving the system's pointer there: the pointer's own motion event
        could arrive after the press, and with no button held it would end the drag. */
    void pressWhereThePointerIsNot(juce::Point<int> position)
    {
        auto& peer = *lane().getPeer();
        const auto peerPosition = peer.getComponent().getLocalPoint(&lane(), position).toFloat();
        // The global modifiers are set together with the event's own, so code that asks either one
        // finds the left button held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peerPosition,
                              juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                              juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        UiHarness::settle();
    }

    double zoomAtOpening = 0.0;
};

TEST_F(WaveEditorToneTest, OpensWithTheWholeSoundInViewAndNothingToUndoOrApply)
{
    EXPECT_EQ(lane().getNumClipComponents(), 1);
    EXPECT_EQ(lane().getHeight(), 104);
    EXPECT_DOUBLE_EQ(edit().getLength(), 2.0);
    // The quotient is about 35.7 for a 2 s sound, and rounding down keeps the whole sound in view:
    // 60 / 1.1^35 is about 2.14 s, while step 36 would show only 1.94 s.
    EXPECT_EQ(zoomAtOpening, 35.0) << "floor(log10(60 / 2) / log10(1.1))";
    EXPECT_TRUE(edit().playInStopEnabled.get());
    EXPECT_NE(edit().getProjectItemID(), project->edit->getProjectItemID());
    EXPECT_FALSE(pane().getUndoButton().isEnabled());
    EXPECT_FALSE(pane().getRedoButton().isEnabled());
    EXPECT_FALSE(pane().getApplyButton().isEnabled());
    EXPECT_FALSE(pane().getCutButton().isEnabled()) << "nothing to cut without a range";
    EXPECT_TRUE(pane().getPlayButton().isEnabled());

    UiHarness::saveSnapshot(UiHarness::snapshot(pane()), "wave-editor", UiHarness::getScreensFolder("pads"));
}

TEST_F(WaveEditorToneTest, CutUndoRedoAndApplyWriteTheTrimmedSoundForThePad)
{
    dragInLane({200, 60}, {400, 60});
    const auto range = Orvantis::EditHelper::getSelectedRange(edit());
    ASSERT_NEAR(range.getStart(), 0.5, 1e-9);
    ASSERT_NEAR(range.getEnd(), 1.0, 1e-9);

    click(pane().getCutButton());
    EXPECT_DOUBLE_EQ(edit().getLength(), 1.5);
    ASSERT_TRUE(waitForStatus());
    EXPECT_TRUE(pane().getUndoButton().isEnabled());
    EXPECT_TRUE(pane().getApplyButton().isEnabled());

    click(pane().getUndoButton());
    EXPECT_DOUBLE_EQ(edit().getLength(), 2.0);
    ASSERT_TRUE(waitForStatus());
    EXPECT_TRUE(pane().getRedoButton().isEnabled());

    click(pane().getRedoButton());
    EXPECT_DOUBLE_EQ(edit().getLength(), 1.5);
    ASSERT_TRUE(waitForStatus());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return lane().getNumClipComponents() == 2; }));

    click(pane().getApplyButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !pane().isRendering(); }, 60000));
    EXPECT_EQ(pad->filename.get(), "tone(2).wav");
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    ASSERT_TRUE(waitForStatus());
    EXPECT_FALSE(pane().getApplyButton().isEnabled()) << "applied: nothing new to apply";
    EXPECT_TRUE(soundPadFolder().getChildFile("tone.wav").existsAsFile()) << "the old sound stays";

    const auto applied = soundPadFolder().getChildFile("tone(2).wav");
    const auto info = runSoxi(applied);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.numSamples, 72000);

    // The first half second, then the sound from 1 s on: the source's own samples.
    const auto source = readAudioFile(soundPadFolder().getChildFile("tone.wav"));
    const auto result = readAudioFile(applied);
    // This has to be fatal: with exactly 72000 samples the highest source index read below is
    // 71999 + 24000 = 95999, the last sample of a 2 s source at 48000 Hz. A longer result would
    // lead past its end.
    ASSERT_EQ(result.samples.getNumSamples(), 72000);
    constexpr int splice = 24000, removed = 24000;
    float worst = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < result.samples.getNumSamples(); ++i)
        {
            // Leaves out the seven samples from 23997 to 24003, where the two pieces join.
            if (std::abs(i - splice) < 4)
                continue;

            // Sample 10000 is compared with source sample 10000, but 30000 lies after the splice
            // and is compared with 54000, because 24000 samples were cut out before it.
            const auto from = i < splice ? i : i + removed;
            worst = std::max(worst,
                             std::abs(result.samples.getSample(channel, i) - source.samples.getSample(channel, from)));
        }

    EXPECT_LT(worst, 0.002f);
}

TEST_F(WaveEditorToneTest, ApplyRendersAtUnityAndKeepsTheLevelOutOfTheUndoHistory)
{
    dragInLane({100, 22}, {100, 34}); // the level line, to the -6 dB step
    ASSERT_FLOAT_EQ(masterLevel(), -6.0f);
    EXPECT_NEAR(pad->volume.get(), -6.0f, 1e-3);

    dragInLane({200, 60}, {400, 60});
    click(pane().getCutButton());
    ASSERT_DOUBLE_EQ(edit().getLength(), 1.5);

    bool padWasAtUnity = false;
    // Watches the pad's state during the render, since the volume is back at -6 dB by the time the
    // wait ends and a later read could not show the visit to 0 dB.
    struct VolumeWatch : juce::ValueTree::Listener
    {
        explicit VolumeWatch(bool& flag) : seenUnity(flag) {}
        void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (property == engine::IDs::volume && std::abs((float) tree[property]) < 1e-3f)
                seenUnity = true;
        }
        bool& seenUnity;
    } watch(padWasAtUnity);
    pad->state.addListener(&watch);

    click(pane().getApplyButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !pane().isRendering(); }, 60000));
    // The listener is a local of this test and the pad's tree keeps a pointer to it, so it has to
    // be taken off before it goes out of scope.
    pad->state.removeListener(&watch);

    EXPECT_TRUE(padWasAtUnity) << "the pad reads 0 dB while its sound renders";
    EXPECT_FLOAT_EQ(masterLevel(), -6.0f);
    EXPECT_NEAR(pad->volume.get(), -6.0f, 1e-3);
    const auto result = readAudioFile(soundPadFolder().getChildFile("tone(2).wav"));
    // Had the -6 dB been rendered in, the peak of the first half second would be about 0.25,
    // because -6 dB is a factor of about 0.501.
    EXPECT_NEAR(result.samples.getMagnitude(0, 0, 24000), 0.5f, 0.01f) << "the pad's level is not rendered";

    click(pane().getUndoButton());
    EXPECT_DOUBLE_EQ(edit().getLength(), 2.0) << "Undo takes back the cut";
    EXPECT_FLOAT_EQ(masterLevel(), -6.0f) << "and leaves the level";
}

// The drags run in one editor, each replacing the range of the one before. The last ends at x 950,
// or 2.375 s, and its range is cut back to the sound's end at 2.0 s; the leftward one must still
// come out with the start before the end.
TEST_F(WaveEditorToneTest, RangeDragsEndAtTheSoundAndReadTheSameBothWays)
{
    struct Drag
    {
        const char* name;
        int fromX, toX;
        double start, end;
    };
    const Drag drags[] = {
        {"rightwards", 200, 400, 0.5, 1.0}, {"leftwards", 400, 200, 0.5, 1.0}, {"pastTheEnd", 600, 950, 1.5, 2.0}};

    for (const auto& drag : drags)
    {
        dragInLane({drag.fromX, 60}, {drag.toX, 60});
        const auto range = Orvantis::EditHelper::getSelectedRange(edit());
        EXPECT_NEAR(range.getStart(), drag.start, 1e-9) << drag.name;
        EXPECT_NEAR(range.getEnd(), drag.end, 1e-9) << drag.name;
    }

    EXPECT_FALSE(edit().hasChangedSinceSaved()) << "a selection is no change of the sound";
}

// The drags run in order, each starting from the fades the last one left. A fade takes the
// pointer's own time, not the distance moved: from x 8 to x 100 gives 0.25 s, not 0.23 s. The
// third drag asks for a fade-in of 1.9 s, which leaves 0.1 s of the 2 s sound, so the fade-out
// shrinks from 0.25 s. Dragging the fade-in back to 0 does not give that length back.
TEST_F(WaveEditorToneTest, FadeHandlesSetTheFadesUndoablyAndYieldToEachOther)
{
    struct Step
    {
        const char* name;
        juce::Point<int> from, to;
        double fadeIn, fadeOut;
    };
    // One pixel is 2.5 ms; the sound ends at x 800. Each step starts on its handle.
    const Step steps[] = {
        {"fadeInRight", {8, 9}, {100, 9}, 0.25, 0.0},
        {"fadeOutLeft", {790, 9}, {700, 9}, 0.25, 0.25},
        {"fadeInPastTheFadeOut", {108, 9}, {760, 9}, 1.9, 0.1},
        {"fadeInLeftOfTheStart", {768, 9}, {-50, 9}, 0.0, 0.1},
    };

    for (const auto& step : steps)
    {
        dragInLane(step.from, step.to);
        EXPECT_NEAR(fadeIn(edit()), step.fadeIn, 1e-9) << step.name;
        EXPECT_NEAR(fadeOut(edit()), step.fadeOut, 1e-9) << step.name;
    }

    ASSERT_TRUE(waitForStatus());
    EXPECT_TRUE(pane().getApplyButton().isEnabled()) << "fades change the sound";
    EXPECT_TRUE(pane().getUndoButton().isEnabled());
    UiHarness::saveSnapshot(UiHarness::snapshot(pane()), "wave-editor-fades", UiHarness::getScreensFolder("pads"));

    // The number of undo steps the drags made is not assumed. The loop clicks until the history is
    // empty, so it ends only if the clicks take steps off.
    while (edit().getUndoManager().canUndo())
        click(pane().getUndoButton());

    EXPECT_EQ(fadeIn(edit()), 0.0);
    EXPECT_EQ(fadeOut(edit()), 0.0);
}

TEST_F(WaveEditorToneTest, CutKeepsTheFadesWithinTheShortenedSound)
{
    dragInLane({8, 9}, {600, 9});   // fade-in 1.5 s
    dragInLane({790, 9}, {680, 9}); // fade-out 0.3 s
    ASSERT_NEAR(fadeIn(edit()), 1.5, 1e-9);
    ASSERT_NEAR(fadeOut(edit()), 0.3, 1e-9);

    dragInLane({100, 60}, {500, 60}); // 0.25 s to 1.25 s
    click(pane().getCutButton());

    // The cut takes 1 s out of 2 s. A fade-in of 1.5 s no longer fits and is cut to the whole 1.0
    // s, which leaves 0 for the fade-out.
    EXPECT_DOUBLE_EQ(edit().getLength(), 1.0);
    EXPECT_NEAR(fadeIn(edit()), 1.0, 1e-9);
    EXPECT_NEAR(fadeOut(edit()), 0.0, 1e-9) << "the fade-out yields to the fade-in";
}

// Table steps are 2 px apart, so a step's line lies at y 104 - 2 * index: index 41 (0 dB) at 22,
// index 26 (-15 dB) at 52, index 0 at 104. Upwards the drag stops at index 47 (+6 dB, y 10),
// though the table itself goes on to +10 dB at index 51.
TEST_F(WaveEditorToneTest, LevelDragMovesInTableStepsWithoutAnUndoStep)
{
    struct Step
    {
        const char* name;
        int y;
        float dB;
        const char* bubble;
        int lineY;
    };
    // The lane is 104 high; 0 dB is index 41, drawn at y 22. One drag goes through every step.
    const Step steps[] = {
        {"toMinus15", 52, -15.0f, "-15.0dB", 52},
        {"aboveTheTop", -40, 6.0f, "6.0dB", 10},          // the fader's top; its law ends at +6 dB
        {"belowTheBottom", 120, -150.0f, "-inf dB", 104}, // still inside the window
        {"backToUnity", 22, 0.0f, "0.0dB", 22},
    };

    ASSERT_EQ(lane().getLevelLineY(), 22);
    pressWhereThePointerIsNot({100, 22}); // on the line, away from the handle and its bubble
    ASSERT_NE(lane().getVolumeBubble(), nullptr);
    EXPECT_TRUE(lane().getVolumeBubble()->isVisible());

    for (const auto& step : steps)
    {
        ui->moveWithButtonHeld(lane(), {100, step.y});

        EXPECT_NEAR(masterLevel(), step.dB, 1e-3) << step.name;
        EXPECT_NEAR(pad->volume.get(), step.dB, 1e-3) << step.name;
        EXPECT_EQ(Orvantis::VolumeBubbleComponent::formatLevel(lane().getVolumeBubble()->valueDb), step.bubble)
            << step.name;
        EXPECT_EQ(lane().getLevelLineY(), step.lineY) << step.name;
    }

    ui->release(lane(), {100, 22});
    ui->moveMouseAway();
    EXPECT_FALSE(lane().getVolumeBubble()->isVisible()) << "the bubble goes with the mouse";
    lane().showVolumeBubble(1);
    EXPECT_TRUE(lane().getVolumeBubble()->isVisible());
    EXPECT_TRUE(UiHarness::waitUntil([this] { return !lane().getVolumeBubble()->isVisible(); }))
        << "shown after a release, it hides itself";
    // Waits first, so that a late refresh of the buttons cannot turn Apply on after the check.
    ASSERT_TRUE(waitForStatus());
    EXPECT_FALSE(edit().getUndoManager().canUndo());
    EXPECT_FALSE(pane().getApplyButton().isEnabled()) << "the level is the pad's volume, not its sound";
}

TEST_F(WaveEditorToneTest, ThePadsVolumeAndTheLevelFollowEachOther)
{
    pad->volume = -3.3f;
    UiHarness::settle();
    EXPECT_NEAR(masterLevel(), -3.3f, 1e-3) << "set without snapping";
    // -3.3 dB lies between two steps and has index -1; the 2 px spacing would put that at y 106,
    // just below the 104 px lane.
    EXPECT_GT(lane().getLevelLineY(), lane().getHeight()) << "no step: the line lies below the lane";
    EXPECT_FALSE(edit().getUndoManager().canUndo());

    // The join makes sure the write is over, but the level follows it later and has to be polled
    // for. The pad must still read -12 dB afterwards, so the level's change may not write a
    // different value back.
    std::thread([this] { pad->volume = -12.0f; }).join(); // as a card job writes it
    EXPECT_TRUE(UiHarness::waitUntil([this] { return std::abs(masterLevel() + 12.0f) < 1e-3f; }));
    EXPECT_NEAR(pad->volume.get(), -12.0f, 1e-6);
}

TEST_F(WaveEditorToneTest, SpacePlaysAndStopsAndPlaybackStopsAtTheEnd)
{
    ui->click(lane(), {300, 60}); // the pane takes the keyboard
    ASSERT_FALSE(transport().isPlaying());

    ui->pressKey(juce::KeyPress(juce::KeyPress::spaceKey));
    ASSERT_TRUE(UiHarness::waitUntil([this] { return transport().isPlaying(); }));
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pane().getPlayButton().getToggleState(); }));
    EXPECT_EQ(pane().getPlayButton().getButtonText(), "Stop");
    ASSERT_TRUE(card->step(20));
    EXPECT_GT(transport().getCurrentPosition(), 0.1);

    ui->pressKey(juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_FALSE(transport().isPlaying()) << "Space with Shift stops too";
    EXPECT_TRUE(UiHarness::waitUntil([this] { return !pane().getPlayButton().getToggleState(); }));
    EXPECT_EQ(pane().getPlayButton().getButtonText(), "Play");

    click(pane().getSkipBackButton());
    EXPECT_EQ(transport().getCurrentPosition(), 0.0);

    click(pane().getPlayButton());
    ASSERT_TRUE(transport().isPlaying());
    // This is longer than the sound, so playback has to stop by itself at 2.0 s, which is x 800 in
    // this view.
    ASSERT_TRUE(card->step(250)); // 2.5 s of blocks
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !transport().isPlaying(); }));
    EXPECT_DOUBLE_EQ(transport().getCurrentPosition(), 2.0) << "the playhead stays at the end";
    EXPECT_TRUE(UiHarness::waitUntil([this] { return pane().getPlayhead()->getPlayheadX() == 800; }));
}

TEST_F(WaveEditorToneTest, ZoomButtonsStepTheSliderAndScrollingMovesTheView)
{
    const auto zoom = pane().getZoomSlider().getValue();
    click(pane().getZoomInButton());
    EXPECT_TRUE(UiHarness::waitUntil([&] { return pane().getZoomSlider().getValue() == zoom + 1; }));
    EXPECT_NEAR(pane().getVisibleLength(), 60.0 / std::pow(1.1, zoom + 1), 1e-9);
    EXPECT_NEAR(pane().getViewState()->getViewLength(), pane().getVisibleLength(), 1e-9);

    click(pane().getZoomOutButton());
    click(pane().getZoomOutButton());
    EXPECT_TRUE(UiHarness::waitUntil([&] { return pane().getZoomSlider().getValue() == zoom - 1; }));

    pane().getZoomSlider().setValue(Orvantis::WaveEditPane::MAX_ZOOM, juce::sendNotificationSync);
    click(pane().getZoomInButton());
    EXPECT_EQ(pane().getZoomSlider().getValue(), 60.0) << "the slider keeps to its range";

    // At zoom 60 about 0.197 s is in view, so a view that starts at 1.7 s still ends within the 2
    // s sound.
    pane().getScrollBar().setCurrentRangeStart(1.7, juce::sendNotificationSync);
    EXPECT_NEAR(pane().getViewState()->viewX1.get(), 1.7, 1e-9);
    pane().setSize(WIDTH - 100, HEIGHT);
    EXPECT_NEAR(pane().getScrollBar().getCurrentRangeStart(), 1.0, 1e-9) << "the thumb starts at whole seconds";
    EXPECT_NEAR(pane().getViewState()->viewX1.get(), 1.7, 1e-9) << "while the view stays";
}

TEST_F(WaveEditorTest, ASoundThatIsMissingOrNotAudioOpensEmptyAtTheClosestZoom)
{
    soundPadFolder().createDirectory();
    soundPadFolder().getChildFile("text.wav").replaceWithText("not audio");

    for (auto* name : {"missing.wav", "text.wav"})
    {
        openEditor(name);
        EXPECT_EQ(edit().getLength(), 0.0) << name;
        EXPECT_EQ(lane().getNumClipComponents(), 0) << name;
        // A length of 0 leads to the upper zoom limit of 60. The slider may get it some time after
        // the editor opens, so it is polled.
        EXPECT_TRUE(UiHarness::waitUntil([this] { return pane().getZoomSlider().getValue() == 60.0; })) << name;
        EXPECT_NEAR(pane().getVisibleLength(), 60.0 / std::pow(1.1, 60.0), 1e-9) << name;
        EXPECT_FALSE(pane().getCutButton().isEnabled()) << name;
        UiHarness::settle();
        ui.reset();
        editor.reset();
    }
}

TEST(WaveEditorZoom, FitsTheSoundAndKeepsToTheSlidersRange)
{
    struct Case
    {
        double seconds;
        int zoom;
    };
    // The result is floor(log(60 / seconds) / log(1.1)), kept between -80 and 60. 3 s gives 31.4
    // and so 31; 1e-9 s would give about 260 and 1e9 s about -175, and both are held at the
    // limits. Zero and negative lengths have no usable logarithm and take the closest zoom, 60.
    const Case cases[] = {{3.0, 31}, {60.0, 0}, {2.0, 35}, {0.0, 60}, {-1.0, 60}, {1e-9, 60}, {1e9, -80}};

    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::WaveEditPane::getZoomToFit(c.seconds), c.zoom) << c.seconds;
}

TEST_F(WaveEditorTest, ApplyWithoutAJobShowsNoWindowAndChangesNothing)
{
    addSound("tone.wav", twoSecondTone());
    // The factory hands back an empty pointer. Apply must leave no window open and no rendering
    // state set, as there is no job whose completion could clear them.
    openEditor("tone.wav",
               [](engine::Edit&, const juce::File&) { return std::shared_ptr<Orvantis::ProgressableJob>(); });
    ui->drag(lane(), {200, 60}, {400, 60}, 8);
    click(pane().getCutButton());
    ASSERT_TRUE(waitForStatus());
    ASSERT_TRUE(pane().getApplyButton().isEnabled());

    click(pane().getApplyButton());

    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0) << "no window waits for a job that never runs";
    EXPECT_FALSE(pane().statusUpdatePending) << "the page may replace the editor";
    EXPECT_FALSE(pane().isRendering());
    EXPECT_EQ(pad->filename.get(), "tone.wav");
    EXPECT_TRUE(pane().getApplyButton().isEnabled());
}

TEST_F(WaveEditorTest, ApplyAssignsOnlyAFileThatOpensAsAudio)
{
    addSound("tone.wav", twoSecondTone());
    openEditor("tone.wav",
               [](engine::Edit&, const juce::File& target) { return std::make_shared<NotAudioJob>(target); });
    ui->drag(lane(), {200, 60}, {400, 60}, 8);
    click(pane().getCutButton());

    // The job reports success, so the outcome rests on opening the file it wrote. As that fails,
    // the pad keeps its old name and Apply stays enabled for another try.
    click(pane().getApplyButton());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !pane().isRendering(); }, 60000));

    EXPECT_EQ(pad->filename.get(), "tone.wav") << "the pad keeps its sound";
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    ASSERT_TRUE(waitForStatus());
    EXPECT_TRUE(pane().getApplyButton().isEnabled()) << "the edit is still to be applied";
}

TEST(WaveEditorGainTable, StepsAndConversions)
{
    struct Step
    {
        int index;
        float dB;
    };
    // The pairs show where the spacing changes: steps average 8 dB between -120 and -56 dB, 4 dB
    // from there to -32, 2 dB to -20 and 1 dB up to +10. The lowest step alone spans 30 dB.
    const Step steps[] = {{0, -150.0f}, {1, -120.0f}, {9, -56.0f},  {10, -52.0f}, {15, -32.0f}, {16, -30.0f},
                          {21, -20.0f}, {22, -19.0f}, {26, -15.0f}, {35, -6.0f},  {41, 0.0f},   {51, 10.0f}};
    const auto& levels = Orvantis::GainTable::getLevels();

    for (const auto& step : steps)
    {
        EXPECT_EQ(levels[(size_t) step.index], step.dB) << step.index;
        EXPECT_EQ(Orvantis::GainTable::findIndex(step.dB + 0.0009), step.index) << step.index;
    }

    // Levels between steps have no index and give -1, while snapDown takes the next lower step and
    // holds values outside the table at its ends.
    EXPECT_EQ(Orvantis::GainTable::findIndex(-3.3), -1);
    EXPECT_EQ(Orvantis::GainTable::snapDown(-7.5f), -8.0f);
    EXPECT_EQ(Orvantis::GainTable::snapDown(-200.0f), -150.0f);
    EXPECT_EQ(Orvantis::GainTable::snapDown(12.0f), 10.0f);
    EXPECT_NEAR(Orvantis::GainTable::levelToFaderPosition(0.0f), 0.7408182f, 1e-7f);
    EXPECT_NEAR(Orvantis::GainTable::faderPositionToLevel(0.7408182f, -100.0), 0.0, 1e-5);
    EXPECT_EQ(Orvantis::GainTable::faderPositionToLevel(0.0f, -100.0), -100.0);
}

TEST(WaveEditorBubble, ReadsTheLevelWithOneDecimal)
{
    struct Case
    {
        float dB;
        const char* text;
    };
    // -150 dB, the table's lowest step, reads as minus infinity, and so does -200, while -149.9
    // still shows a number. A tiny negative value rounds to zero and must lose its sign, giving
    // 0.0dB and not -0.0dB.
    const Case cases[] = {{-6.0f, "-6.0dB"},    {10.0f, "10.0dB"},     {-150.0f, "-inf dB"},
                          {-200.0f, "-inf dB"}, {-149.9f, "-149.9dB"}, {-0.00004f, "0.0dB"}};

    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::VolumeBubbleComponent::formatLevel(c.dB), c.text) << c.dB;
}

} // namespace halden::test

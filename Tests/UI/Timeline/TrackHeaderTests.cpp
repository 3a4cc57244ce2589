/*
 * Drives the timeline's track headers with simulated clicks and compares what the buttons, labels
 * and sliders show with the state of the engine's tracks, selection and inputs. One fixture stands
 * on a prepared project of twelve tracks, the other on a live edit of two tracks with simulated
 * inputs. Both size the timeline, put a harness around it and wait until the headers exist, since
 * these are not there as soon as the component is built. State that a click sets directly is
 * checked at once, while what reaches a header later is polled with waitUntil.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/LiveInputEdit.h"
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "Core/EngineHelpers.h"
#include "Core/IDs.h"
#include "UI/Timeline/EditComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::LiveInputEdit;
using halden::test::ScriptedDialogService;
using halden::test::TimelineProject;
using halden::test::UiHarness;
using namespace Orvantis;

class TrackHeaderTest : public testing::Test
{
protected:
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow.
    TrackHeaderTest()
    {
        timeline.setSize(1400, 1000);
        ui = std::make_unique<UiHarness>(timeline);
        EXPECT_TRUE(UiHarness::waitUntil([this] { return timeline.getTrackHeaders().size() == 12; }));
    }

    // Looks the header up afresh on every call and does not check the index, so it must lie
    // between 0 and 11.
    TrackHeaderComponent& header(int index) { return *timeline.getTrackHeaders()[index]; }
    engine::AudioTrack& track(int index) { return project.track(index); }

    // The declaration order matters: the timeline takes the edit, the selection and the dialogs by
    // its constructor, so they come before it. Destruction runs backwards, so the harness goes
    // first and the look and feel last.
    halden::test::DefaultLookAndFeel lookAndFeel;
    TimelineProject project;
    ScriptedDialogService dialogs;
    EditComponent timeline{project.getEdit(), *project.selection, dialogs};
    std::unique_ptr<UiHarness> ui;
};

TEST_F(TrackHeaderTest, SoloAndMuteFollowTheTracksAudibility)
{
    ui->click(header(0).getSoloButton());
    EXPECT_TRUE(track(0).isSolo(false));
    // The button catches up with the solo some time after the click. The test stops here if it
    // does not, since the next click only has its meaning while mute shows on.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return header(1).getMuteButton().getToggleState(); }))
        << "a track silenced by another's solo shows mute on";

    ui->click(header(1).getMuteButton());
    EXPECT_TRUE(track(1).isSolo(false)) << "pressing it joins the solo group";
    EXPECT_FALSE(track(1).isMuted(false));
    // The button was on because of track 0's solo, not because of a mute of its own. Now that
    // track 1 is soloed too, it is heard and the button goes off.
    EXPECT_FALSE(header(1).getMuteButton().getToggleState());

    ui->click(header(0).getMuteButton());
    EXPECT_TRUE(track(0).isMuted(false));
    EXPECT_FALSE(track(0).isSolo(false)) << "mute on a soloed track clears its solo";
}

TEST_F(TrackHeaderTest, FoldingHidesTheControlsAndShrinksTheRow)
{
    ui->click(header(2).getFoldButton());

    EXPECT_TRUE(track(2).hidden.get());
    EXPECT_EQ(header(2).getFoldButton().getButtonText(), "+");
    // The flag and the button text change with the click, but the layout follows later. Waiting
    // for the height first means the visibility checks below see the folded row.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return header(2).getHeight() == EditComponent::foldedRowHeight; }));
    EXPECT_FALSE(header(2).getSoloButton().isVisible());
    EXPECT_FALSE(header(2).getVolumeSlider().isVisible());

    ui->click(header(2).getFoldButton());
    EXPECT_FALSE(track(2).hidden.get());
    EXPECT_EQ(header(2).getFoldButton().getButtonText(), "-");
}

TEST_F(TrackHeaderTest, ClicksSelectTracksAndTheVolumeSliderSetsTheFader)
{
    // The point is relative to the header and has to lie on its bare area, because JUCE gives a
    // click on a child control to that control.
    ui->click(header(3), {40, 30});
    EXPECT_TRUE(project.selection->isSelected(&track(3)));

    // With ctrl held the click adds to the selection, so track 3 has to stay selected beside track
    // 5.
    ui->click(header(5), {40, 30}, juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE(project.selection->isSelected(&track(3)));
    EXPECT_TRUE(project.selection->isSelected(&track(5)));

    auto& slider = header(3).getVolumeSlider();
    // Two pixels from the left edge asks for almost the lowest value. The check is therefore a
    // bound, below 0.1, and not an exact figure that would depend on the slider's width.
    ui->click(slider, {2, slider.getHeight() / 2});
    ASSERT_TRUE(UiHarness::waitUntil([this] { return track(3).getVolumePlugin()->volume.get() < 0.1f; }));
}

TEST_F(TrackHeaderTest, ModeShowsAsALabelOnStandardTracksAndAsAButtonOnEmptyAdditionalOnes)
{
    ASSERT_TRUE(UiHarness::waitUntil([this] { return header(0).getModeLabel().getText() == "Mono"; }));
    EXPECT_FALSE(header(0).getModeButton().isVisible());
    EXPECT_EQ(header(4).getModeLabel().getText(), "Stereo");

    // The mode button is expected once track 8 is unfolded and still has no clips. Adding a clip
    // has to take the button away again.
    track(8).hidden = false;
    ASSERT_TRUE(UiHarness::waitUntil([this] { return header(8).getModeButton().isVisible(); }));
    project.addClip(8, "Extra", 0.0, 5.0, 2);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return !header(8).getModeButton().isVisible(); }));

    // Hands the menu item's id straight to the handler, so no popup has to be opened.
    header(9).applyModeChoice(TrackHeaderComponent::monoItem);
    EXPECT_FALSE((bool) track(9).state.getProperty(IDs::stereo));
}

/** Headers over an edit whose playback context has the inputs of a simulated card. */
class TrackInputTest : public testing::Test
{
protected:
    TrackInputTest()
    {
        // The card has to be open before its inputs can be used. Track 0 then gets the first input
        // and track 1 stays without one, so the tests have a track of each kind.
        EXPECT_TRUE(live.open("Sim"));
        live.inputs()[0]->setTargetTrack(live.track(0), 0, true);
        timeline.setSize(1400, 600);
        ui = std::make_unique<UiHarness>(timeline);
        EXPECT_TRUE(UiHarness::waitUntil([this] { return timeline.getTrackHeaders().size() == 2; }));
    }

    TrackHeaderComponent& header(int index) { return *timeline.getTrackHeaders()[index]; }
    // Gives null for a track without an input, which the tests use as the sign that it has none.
    engine::InputDeviceInstance* inputOf(int track) { return EngineHelpers::getTrackInput(live.track(track), 0); }

    halden::test::DefaultLookAndFeel lookAndFeel;
    // The edit has two tracks, the number of headers the constructor waits for.
    LiveInputEdit live{{LiveInputEdit::card("Sim", 4)}, 2};
    engine::SelectionManager selection{live.getEngine()};
    ScriptedDialogService dialogs;
    EditComponent timeline{live.getEdit(), selection, dialogs};
    std::unique_ptr<UiHarness> ui;
};

TEST_F(TrackInputTest, ArmingFollowsTheInputAndPickingAnotherInputMovesTheTrack)
{
    ui->click(header(0).getArmButton());
    EXPECT_TRUE(EngineHelpers::isTrackArmed(live.track(0), 0));
    EXPECT_TRUE(header(0).getArmButton().getToggleState());

    ui->click(header(1).getArmButton());
    EXPECT_FALSE(EngineHelpers::isTrackArmed(live.track(1), 0)) << "a track without input cannot be armed";

    // Input choices count from one: 3 stands for inputs()[2]. JUCE menus report 0 when they are
    // dismissed without a choice.
    header(0).applyInputChoice(3);
    ASSERT_NE(inputOf(0), nullptr);
    EXPECT_EQ(inputOf(0), live.inputs()[2]);
    // inputOf() gives a single input, so it could not show that the first one still feeds the
    // track as well. Counting over all the inputs does: the sum must be 1.
    int targeting = 0;
    for (auto* input : live.inputs())
        targeting += input->getTargetTracks().contains(&live.track(0)) ? 1 : 0;
    EXPECT_EQ(targeting, 1) << "no other input feeds the track";

    // The same choice a second time acts as a switch-off. The track was armed at the start of the
    // test, and that has to end with its input.
    header(0).applyInputChoice(3);
    EXPECT_EQ(inputOf(0), nullptr) << "picking the ticked input leaves the track without one";
    EXPECT_FALSE(EngineHelpers::isTrackArmed(live.track(0), 0));
}

/** Clicks the popup's row at this index (separators count as rows) through the popup's window. */
void chooseRow(UiHarness& ui, int index)
{
    // An ASSERT that fails here ends only this function, not the test that called it, and it needs
    // the function to return void.
    auto* popup = UiHarness::waitForPopupMenu();
    ASSERT_NE(popup, nullptr) << "the menu did not open";
    ASSERT_GT(popup->getNumChildComponents(), index);
    auto& row = *popup->getChildComponent(index);
    // The row's centre is in the row's own coordinates, while the mouse calls expect a point
    // relative to the popup.
    const auto centre = popup->getLocalPoint(&row, row.getLocalBounds().getCentre());
    ui.moveMouse(*popup, centre);
    ui.click(*popup, centre);
    // The popup has to be gone before the caller opens another, or the next search could find this
    // one. Settling then delivers what the choice has posted.
    ASSERT_TRUE(UiHarness::waitUntil([] { return UiHarness::findShownPopupMenu() == nullptr; }));
    UiHarness::settle();
}

TEST_F(TrackInputTest, TheInputPopupMovesTheTrackToTheInputChosenInIt)
{
    // Monitoring, a separator, then the card's inputs.
    ui->click(header(0).getInputButton());
    // Row 0 is monitoring and row 1 the separator, so the inputs start at row 2. Row 2 + 2 = 4 is
    // therefore the third input, inputs()[2].
    chooseRow(*ui, 2 + 2);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return inputOf(0) == live.inputs()[2]; }));
    EXPECT_FALSE(live.inputs()[0]->getTargetTracks().contains(&live.track(0))) << "the old input lets go";

    // Without an input the menu starts with the inputs.
    ASSERT_EQ(inputOf(1), nullptr);
    // On a mono track the rows stand for single inputs, so row 1 below is inputs()[1]. The null
    // pointer means that the change is not recorded for undo.
    live.track(1).state.setProperty(IDs::stereo, false, nullptr);
    ui->click(header(1).getInputButton());
    // The snapshot needs the popup before chooseRow() does. The menu stays open, and chooseRow()
    // then finds the same one.
    auto* popup = UiHarness::waitForPopupMenu();
    ASSERT_NE(popup, nullptr);
    UiHarness::saveSnapshot(*popup, "input-popup");
    chooseRow(*ui, 1);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return inputOf(1) == live.inputs()[1]; }));

    ui->click(header(0).getInputButton());
    // Remembers the state before the choice, so the test holds whichever way monitoring was set.
    // Row 0 is monitoring here because track 0 has an input.
    const auto monitoring = EngineHelpers::isInputMonitoringEnabled(live.track(0), 0);
    chooseRow(*ui, 0);
    EXPECT_TRUE(
        UiHarness::waitUntil([&] { return EngineHelpers::isInputMonitoringEnabled(live.track(0), 0) != monitoring; }));
}

TEST_F(TrackInputTest, MonitoringTogglesFromTheFirstItem)
{
    const auto before = EngineHelpers::isInputMonitoringEnabled(live.track(0), 0);
    header(0).applyInputChoice(TrackHeaderComponent::monitoringItem);
    EXPECT_NE(EngineHelpers::isInputMonitoringEnabled(live.track(0), 0), before);
}

TEST_F(TrackInputTest, SwitchingToStereoJoinsTheInputIntoAPair)
{
    // Starts from mono, so that the choice of stereo is a real change.
    live.track(0).state.setProperty(IDs::stereo, false, nullptr);
    header(0).applyModeChoice(TrackHeaderComponent::stereoItem);

    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            // Looks the input up again on each poll, since joining may put another instance in its
            // place, and accepts that there is none for a while. Only wave inputs can be stereo
            // pairs, hence the cast.
            auto* input = inputOf(0);
            auto* device = input != nullptr ? dynamic_cast<engine::WaveInputDevice*>(&input->owner) : nullptr;
            return device != nullptr && device->isStereoPair();
        }));
}

} // namespace

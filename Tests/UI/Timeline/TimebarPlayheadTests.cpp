/*
 * Tests the time ruler and the playhead line through simulated mouse input, snapshots and a
 * simulated audio card. RulerHost lays both over one EditViewState, so a change of the view, the
 * transport or the size must show in the playhead's x. TimebarTest works on a project with the
 * transport stopped, while PlayheadFollowTest plays blocks on the card to see the view follow. The
 * playhead catches up with the transport only after a while, so its position is polled and not
 * read at once. Most expected numbers come from 60 s shown on 1000 pixels, or 0.06 s a pixel.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/LiveInputEdit.h"
#include "Support/SimulatedAudioIODevice.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "Edit/EditHelper.h"
#include "UI/Timeline/PlayheadComponent.h"
#include "UI/Timeline/TimebarComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::LiveInputEdit;
using halden::test::TimelineProject;
using halden::test::UiHarness;
using namespace Orvantis;

constexpr int width = 1000;

/** A ruler with the playhead over it and a strip of "lanes" below, as the timeline lays them. */
struct RulerHost : public juce::Component
{
    // The view is declared ahead of the two components that keep using it, so it is built first
    // and destroyed last. The playhead is added after the ruler and so lies in front of it.
    RulerHost(engine::Edit& edit, engine::SelectionManager& selection)
        : view(edit, selection, nullptr), timebar(edit, view), playhead(edit, view)
    {
        addAndMakeVisible(timebar);
        addAndMakeVisible(playhead);
        setSize(width, 200);
    }

    void resized() override
    {
        timebar.setBounds(0, 0, getWidth(), timeRulerHeight);
        // The playhead covers the whole host, because its line runs through the lanes as well as
        // the ruler.
        playhead.setBounds(getLocalBounds());
    }

    EditViewState view;
    TimebarComponent timebar;
    PlayheadComponent playhead;
};

// Fires after the ruler's long press would have, so a test can see that it did not.
bool waitPastALongPress()
{
    bool passed = false;
    // Twice the delay leaves a margin: a long press begun before this call would have fired well
    // before the flag is set.
    juce::Timer::callAfterDelay(TimebarComponent::longPressMilliseconds * 2, [&passed] { passed = true; });
    return UiHarness::waitUntil([&passed] { return passed; });
}

class TimebarTest : public testing::Test
{
protected:
    juce::Array<double> markerTimes() const
    {
        juce::Array<double> times;

        for (auto* marker : project.getEdit().getMarkerTrack()->getClips())
            times.add(marker->getPosition().getStart());

        return times;
    }

    engine::Edit& edit() { return project.getEdit(); }
    engine::TransportControl& transport() { return edit().getTransport(); }

    halden::test::DefaultLookAndFeel lookAndFeel;
    TimelineProject project;
    RulerHost host{project.getEdit(), *project.selection};
    UiHarness ui{host};
};

TEST_F(TimebarTest, AClickClearsTheRangeAndMovesTheTransport)
{
    EditHelper::setSelectedRange(edit(), 5.0, 10.0);
    // Pixel 500 of 1000 in a 60 s view is 30 s. The range is set beforehand so that its clearing
    // can be seen.
    ui.click(host.timebar, {500, 14});

    EXPECT_TRUE(EditHelper::getSelectedRange(edit()).isEmpty());
    EXPECT_DOUBLE_EQ(transport().getCurrentPosition(), 30.0);
}

// One drag along the ruler: the pixels where the button goes down and up, and the selected range
// in seconds expected from it.
struct RulerDrag
{
    const char* name;
    int fromX, toX;
    double rangeStart, rangeEnd; // an empty range: the drag was a click
};

// gtest finds this by its name and signature, and prints the case's name in failures instead of
// the struct's raw bytes.
void PrintTo(const RulerDrag& c, std::ostream* os)
{
    *os << c.name;
}

class TimebarDragTest : public TimebarTest, public testing::WithParamInterface<RulerDrag>
{
};

TEST_P(TimebarDragTest, SelectsFromTwoPixelsOn)
{
    const auto& drag = GetParam();
    ui.drag(host.timebar, {drag.fromX, 14}, {drag.toX, 14}, 4);
    auto range = EditHelper::getSelectedRange(edit());

    EXPECT_NEAR(range.getStart(), drag.rangeStart, 1e-9);
    EXPECT_NEAR(range.getEnd(), drag.rangeEnd, 1e-9);

    // A drag too short to select acts as a click at the point of release: from 300 to 301 the
    // transport goes to 301 * 0.06 = 18.06 s.
    if (range.isEmpty())
        EXPECT_NEAR(transport().getCurrentPosition(), host.view.pixelToTime(drag.toX, width), 1e-9);
    else
        EXPECT_EQ(transport().getCurrentPosition(), 0.0) << "a range drag leaves the transport";
}

// At 0.06 s a pixel, 100 to 300 selects 6 to 18 s, and 600 to 602 selects 36 to 36.12 s. The
// leftward case expects its ends in ascending order. One and two pixels stand on either side of
// the threshold. The names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Drags, TimebarDragTest,
                         testing::Values(RulerDrag{"onePixelIsAClick", 300, 301, 0.0, 0.0},
                                         RulerDrag{"rightwards", 100, 300, 6.0, 18.0},
                                         RulerDrag{"leftwards", 500, 300, 18.0, 30.0},
                                         RulerDrag{"twoPixels", 600, 602, 36.0, 36.12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimebarTest, ARightClickOnAMarkerRemovesItHalfASecondLater)
{
    project.addMarker(12.0);
    project.addMarker(30.0);

    // The two clicks pin the marker's reach: 6 pixels away is a hit, 20 is not.
    ui.rightClick(host.timebar, {520, 14}); // 20 pixels from the marker at 30 s
    ui.rightClick(host.timebar, {206, 14}); // 6 pixels from the marker at 12 s

    ASSERT_TRUE(UiHarness::waitUntil([this] { return markerTimes().size() == 1; }));
    EXPECT_EQ(markerTimes()[0], 30.0);
}

TEST_F(TimebarTest, ARangeDragFromAMarkerNeverRemovesIt)
{
    project.addMarker(30.0);

    ui.press(host.timebar, {500, 14});
    // The moves go to 520, 580, 640 and 700, so the last one already stands where the button is
    // released.
    for (int x = 520; x <= 700; x += 60)
        ui.moveWithButtonHeld(host.timebar, {x, 14});
    // The button is still down here. A long press started on the marker and not cancelled by the
    // drag would remove it during this wait.
    ASSERT_TRUE(waitPastALongPress());
    ui.release(host.timebar, {700, 14});

    EXPECT_EQ(markerTimes().size(), 1);
    EXPECT_NEAR(EditHelper::getSelectedRange(edit()).getEnd(), 42.0, 1e-9);
}

TEST_F(TimebarTest, DrawsTicksLabelsMarkersAndTheSelectedRange)
{
    project.addMarker(20.0);
    EditHelper::setSelectedRange(edit(), 30.0, 45.0);
    transport().setCurrentPosition(15.0);
    // The snapshot must not be taken before the playhead has reached 15 / 60 * 1000 = 250.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 250; }));

    auto image = UiHarness::snapshot(host);
    UiHarness::saveSnapshot(image, "ruler");

    // The marker at 20 s lies at 333.3 pixels, and the tick at 167 belongs to 10 s (166.7). The
    // range covers pixels 500 to 750, so 600 is inside it and 900 outside.
    EXPECT_EQ(image.getPixelAt(333, 14), juce::Colour(0xff0071bc)) << "the marker's diamond";
    EXPECT_EQ(image.getPixelAt(250, 100), juce::Colour(0xff044a78)) << "the playhead line";
    EXPECT_EQ(image.getPixelAt(167, timeRulerHeight - 4), juce::Colour(0xffc3c3c3)) << "a level-3 tick";
    EXPECT_NE(image.getPixelAt(600, 100), image.getPixelAt(900, 100)) << "the range is lighter";
}

TEST_F(TimebarTest, DraggingThePlayheadMovesTheTransport)
{
    transport().setCurrentPosition(15.0);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 250; }));

    // The line is grabbed below the ruler, at y = 120, and let go at 600 * 0.06 = 36 s.
    ui.drag(host.playhead, {250, 120}, {600, 120}, 5);

    EXPECT_NEAR(transport().getCurrentPosition(), 36.0, 1e-9);
    EXPECT_EQ(host.playhead.getPlayheadX(), 600);
    EXPECT_FALSE(transport().isUserDragging());
}

TEST_F(TimebarTest, WhileStoppedThePlayheadRestsAndStillFollowsEveryMoveOfPositionViewAndSize)
{
    // Starting from rest matters: each of the moves below has to reach a playhead that has gone
    // idle.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.isResting(); }));

    transport().setCurrentPosition(15.0);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 250; })) << "moved position";
    // 15 s is now 5 s into a 60 s view: 5 / 60 * 1000 = 83.3, drawn at 83. Halving the width
    // afterwards gives 41.7, drawn at 42.
    host.view.setViewRange(10.0, 70.0);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 83; })) << "scrolled view";
    host.setSize(width / 2, 200);
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 42; })) << "narrower timeline";

    EXPECT_TRUE(UiHarness::waitUntil([this] { return host.playhead.isResting(); }));
    auto image = UiHarness::snapshot(host);
    EXPECT_EQ(image.getPixelAt(42, 100), juce::Colour(0xff044a78)) << "the playhead line is drawn where it stands";
}

TEST_F(TimebarTest, AOneShotRequestBringsTheStoppedPositionIntoView)
{
    transport().setCurrentPosition(100.0);
    host.view.scrollToPlayhead = true;

    ASSERT_TRUE(UiHarness::waitUntil([this] { return !host.view.scrollToPlayheadOnce; }));
    // The position ends up a twentieth of the view from its left edge: 100 - 0.05 * 60 = 97, and
    // the 60 s length is kept up to 157.
    EXPECT_DOUBLE_EQ(host.view.viewX1.get(), 97.0);
    EXPECT_DOUBLE_EQ(host.view.viewX2.get(), 157.0);
    EXPECT_FALSE(edit().getUndoManager().canUndo());
}

class PlayheadFollowTest : public testing::Test
{
protected:
    PlayheadFollowTest()
    {
        EXPECT_TRUE(live.open("Sim"));
        card = dynamic_cast<halden::test::SimulatedAudioIODevice*>(
            live.getEngine().getDeviceManager().deviceManager.getCurrentAudioDevice());
        EXPECT_NE(card, nullptr);
        // A view of only two seconds, so that the 5 s played later lie well past its right edge.
        host.view.setViewRange(0.0, 2.0);
        // Whatever the setup recorded is dropped, so that canUndo() at the end of a test speaks
        // only for what happened since.
        live.getEdit().getUndoManager().clearUndoHistory();
    }

    // Plays about 5.3 s of the simulated card's blocks at once.
    void playPastTheView()
    {
        live.getEdit().getTransport().play(false);
        ASSERT_TRUE(card->step(1000));
        // The transport's position is updated later than the card's blocks, so it is polled.
        ASSERT_TRUE(UiHarness::waitUntil([this] { return position() > 5.0; }));
    }

    ~PlayheadFollowTest() override { live.getEdit().getTransport().stop(false, true); }

    double position() const { return live.getEdit().getTransport().getCurrentPosition(); }

    LiveInputEdit live{{LiveInputEdit::card("Sim", 2)}, 2};
    halden::test::SimulatedAudioIODevice* card = nullptr;
    engine::SelectionManager selection{live.getEngine()};
    RulerHost host{live.getEdit(), selection};
    UiHarness ui{host};
};

TEST_F(PlayheadFollowTest, TheViewJumpsSoThePlayPositionStandsNearTheLeftEdge)
{
    playPastTheView();

    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.view.viewX1.get() > 0.0; }));
    EXPECT_DOUBLE_EQ(host.view.getViewLength(), 2.0);
    // A twentieth of the 2 s view is 0.1 s, or 50 of 1000 pixels. The card is stepped no further,
    // so the position stands still and can be compared this closely.
    EXPECT_NEAR(host.view.viewX1.get(), position() - 0.1, 1e-9);
    EXPECT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() == 50; }));
    EXPECT_GT(host.view.timelineEnd, 2.0);
    EXPECT_FALSE(live.getEdit().getUndoManager().canUndo());
}

TEST_F(PlayheadFollowTest, WithFollowingOffTheViewStays)
{
    host.view.followPlayhead = false;
    playPastTheView();

    // Past 5 s in a 2 s view starting at 0, the playhead lies beyond 5 / 2 * 1000 = 2500 pixels,
    // far outside the component. Waiting for that proves it has seen the new position before the
    // view is checked.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return host.playhead.getPlayheadX() > width * 5 / 2; }));
    EXPECT_EQ(host.view.viewX1.get(), 0.0);
}

} // namespace

/*
 * Drags, clicks and long presses on a timeline, then checks the edit behind it: clip positions,
 * tracks, fades, gain and speed. The fixture's helpers turn a point inside a clip's component into
 * timeline coordinates, perform the gesture and let the interface settle. Clips are looked up
 * again by name for the checks, since an undo may replace the object. The view shows 60 s across
 * 1200 px, so 20 px are one second in all the drag distances. A change made directly on the model
 * needs `waitForLayout` before the next drag, or the drag would start from an outdated place.
 */
#include "Support/ScriptedDialogService.h"
#include "Support/TimelineOnScreen.h"
#include "Support/TimelineProject.h"
#include "Support/UiHarness.h"

#include "UI/Timeline/AudioClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ScriptedDialogService;
using halden::test::TimelineOnScreen;
using halden::test::TimelineProject;
using halden::test::UiHarness;
using namespace Orvantis;

/** The timeline on the standard project (tracks 0 to 3 mono, the others stereo) with a mono
    clip "A" on track 0 and a stereo clip "S" on track 4, both from 10 s to 20 s. */
class ClipEditingTest : public TimelineOnScreen
{
protected:
    ClipEditingTest()
    {
        project.addClip(0, "A", 10.0, 20.0, 1);
        project.addClip(4, "S", 10.0, 20.0, 2);
        // The `ASSERT` macros return from the function and so cannot be used in a constructor. A
        // failure here is recorded, and the test body still runs.
        EXPECT_TRUE(showTimeline(1000, 2));
    }

    /** The clip's current object: undoing a move to another track makes a new one. */
    engine::AudioClipBase* clipNamed(const juce::String& name) const
    {
        // The first clip with the name wins, so each clip in a test needs a name of its own.
        for (auto* track : engine::getAudioTracks(project.getEdit()))
            for (auto* clip : track->getClips())
                if (clip->getName() == name)
                    return dynamic_cast<engine::AudioClipBase*>(clip);

        return nullptr;
    }

    engine::AudioClipBase* clipA() const { return clipNamed("A"); }
    engine::AudioClipBase* clipS() const { return clipNamed("S"); }

    ClipComponent& componentOf(engine::Clip* clip) const
    {
        for (auto* component : timeline->getClipComponents())
            if (&component->getClip() == clip)
                return *component;

        ADD_FAILURE() << "no component for the clip";
        return *timeline->getClipComponents().getFirst();
    }

    // A point of the clip's component, in the timeline's coordinates (which never move).
    juce::Point<int> at(engine::Clip* clip, int x, int y) const
    {
        return timeline->getLocalPoint(&componentOf(clip), juce::Point<int>(x, y));
    }

    // Counts `x` leftwards from the clip's right edge: on a clip 200 px wide, a `fromRight` of 3
    // gives x 197.
    juce::Point<int> atRight(engine::Clip* clip, int fromRight, int y) const
    {
        return at(clip, componentOf(clip).getWidth() - fromRight, y);
    }

    void dragClip(juce::Point<int> from, juce::Point<int> delta)
    {
        ui->drag(*timeline, from, from + delta, 8);
        UiHarness::settle();
    }

    /** Waits until the lanes show the model again after a change. */
    bool waitForLayout()
    {
        // Compares each component's left edge with the pixel its clip's start maps to. Widths are
        // not compared, so a change that moves only a clip's end is not waited for.
        return UiHarness::waitUntil(
            [this]
            {
                for (auto* component : timeline->getClipComponents())
                {
                    const auto position = component->getClip().getPosition();
                    if (component->getX() != timeline->getEditViewState().timeToPixel(position.getStart(), laneWidth))
                        return false;
                }
                return true;
            });
    }

    engine::ClipPosition positionOf(engine::Clip* clip) const { return clip->getPosition(); }
    // The index counts audio tracks only, from 0. It is -1 if the clip is on no audio track.
    int trackOf(engine::Clip* clip) const
    {
        return engine::getAudioTracks(project.getEdit()).indexOf(dynamic_cast<engine::AudioTrack*>(clip->getTrack()));
    }

    // Takes back one undo step, so a test that calls it once also proves that the whole gesture
    // was recorded as a single step.
    void undo()
    {
        project.getEdit().undoOrRedo(true);
        UiHarness::settle();
    }
};

TEST_F(ClipEditingTest, ShowsOneRowPerAudioTrackAndTheClipsAtTheirTimes)
{
    EXPECT_EQ(timeline->getTrackComponents().size(), 12);
    EXPECT_EQ(timeline->getTrackComponents()[0]->getWidth(), laneWidth);
    EXPECT_EQ(timeline->getTrackComponents()[1]->getY(), EditComponent::rowHeight);
    // 10 s to 20 s at 20 px per second gives x 200 and width 200. The clip keeps 6 px free above
    // and below, hence the row height less 12.
    EXPECT_EQ(componentOf(clipA()).getBounds(), juce::Rectangle<int>(200, 6, 200, EditComponent::rowHeight - 12));

    project.track(1).hidden = true;
    // A hidden track keeps a lower row instead of vanishing: track 2 moves up by 43 px, not by a
    // whole row.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this] { return timeline->getTrackComponents()[2]->getY() == EditComponent::rowHeight * 2 - 43; }));
}

TEST_F(ClipEditingTest, MovingAClipChangesItsStartAndUndoBringsItBack)
{
    // 100 px are 5 s, so the clip goes from 10 s to 15 s. The grab point, in the middle and near
    // the top, is clear of the edges and the fade corners.
    dragClip(at(clipA(), 100, 10), {100, 0});

    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 15.0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getEnd(), 25.0);
    EXPECT_TRUE(project.selection->isSelected(clipA()));

    undo();
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 10.0);
}

TEST_F(ClipEditingTest, AMoveSnapsToThePlayheadAndStopsAtZero)
{
    project.getEdit().getTransport().setCurrentPosition(30.0); // x 600
    // The start goes from x 200 to x 591, which is 29.55 s. Without snapping the clip would stay
    // there instead of at 30 s.
    dragClip(at(clipA(), 100, 10), {391, 0});                  // the start lands 9 px before it
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 30.0);

    // `at` reads the component's present place, so the lanes must have caught up with the first
    // move.
    ASSERT_TRUE(waitForLayout());
    // From x 600 this asks for x -300, or -15 s. The start is held at 0 and the length must not
    // shrink in exchange.
    dragClip(at(clipA(), 100, 10), {-900, 0});
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 0.0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getLength(), 10.0);
}

TEST_F(ClipEditingTest, MovingAClipToAnotherTrackAndBack)
{
    // One row down is track 1, also mono, and 40 px are 2 s. The single undo below has to restore
    // both the track and the time.
    dragClip(at(clipA(), 100, 10), {40, EditComponent::rowHeight});

    EXPECT_EQ(trackOf(clipA()), 1);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 12.0);

    undo();
    EXPECT_EQ(trackOf(clipA()), 0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 10.0);
}

TEST_F(ClipEditingTest, AStereoClipIsRefusedOnAMonoTrack)
{
    // One row up from track 4 is track 3, the last of the mono tracks.
    dragClip(at(clipS(), 100, 10), {40, -EditComponent::rowHeight});

    // The message box has to be pending before it can be answered.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return dialogs.getNumPendingBoxes() == 1; }));
    EXPECT_EQ(dialogs.getShownBoxes().back().message, "Stereo regions cannot be moved to Mono tracks.");
    EXPECT_TRUE(dialogs.getShownBoxes().back().title.isEmpty());
    EXPECT_TRUE(dialogs.answerPendingBox("OK"));

    EXPECT_EQ(trackOf(clipS()), 4);
    EXPECT_DOUBLE_EQ(positionOf(clipS()).getStart(), 10.0);
    // A refused move must leave no undo step behind, or the user's next undo would seem to do
    // nothing.
    EXPECT_FALSE(project.getEdit().getUndoManager().canUndo());
    ASSERT_TRUE(UiHarness::waitUntil([this] { return timeline->getClipComponents().size() == 2; }));
    // The component, too, must be back in its own lane, not left in the one it was dragged over.
    EXPECT_EQ(componentOf(clipS()).getParentComponent(), timeline->getTrackComponents()[4]);
}

TEST_F(ClipEditingTest, AMonoClipMovedOntoAStereoTrackPlaysAStereoCopy)
{
    // Five rows down is track 5, a stereo track.
    dragClip(at(clipA(), 100, 10), {40, EditComponent::rowHeight * 5});

    ASSERT_EQ(trackOf(clipA()), 5);
    // The clip now plays a different file, a two-channel one in the project's podcast folder.
    const auto file = clipA()->getCurrentSourceFile();
    EXPECT_EQ(file.getParentDirectory(), project.podcastFolder());
    EXPECT_EQ(engine::AudioFile(project.testEngine.get(), file).getNumChannels(), 2);
}

// One edge drag: `dx` is in pixels, `start` and `end` are seconds in the edit, and `offset` is how
// many seconds into its source the clip begins.
struct TrimCase
{
    const char* name;
    bool leftEdge;
    int dx;
    double start, end, offset;
};

void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClipTrimTest : public ClipEditingTest, public testing::WithParamInterface<TrimCase>
{
};

TEST_P(ClipTrimTest, TrimsAnEdgeWithinTheClipAndTime0)
{
    const auto& c = GetParam();
    // An offset of 5 s leaves hidden audio before the clip, so the left edge has room to move
    // outwards.
    clipA()->setPosition({{10.0, 20.0}, 5.0});
    // With the set-up out of the history, the undo below can take back only the drag.
    project.forgetHistory();
    ASSERT_TRUE(waitForLayout());

    // 3 px inside the edge and 45 px down hits the trim area. Higher up, the same corner belongs
    // to the fade handle.
    dragClip(c.leftEdge ? at(clipA(), 3, 45) : atRight(clipA(), 3, 45), {c.dx, 0});

    EXPECT_NEAR(positionOf(clipA()).getStart(), c.start, 1e-9);
    EXPECT_NEAR(positionOf(clipA()).getEnd(), c.end, 1e-9);
    EXPECT_NEAR(positionOf(clipA()).getOffset(), c.offset, 1e-9);

    undo();
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 10.0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getEnd(), 20.0);
}

// Inwards by 40 px cuts 2 s, so start and offset both grow by 2. Outwards by 200 px asks for 10 s,
// but only 5 s of source lie before the clip, so it stops at 5 s with offset 0. A drag past the
// opposite edge leaves `minimumLength`. Drags of the right edge never change the offset.
INSTANTIATE_TEST_SUITE_P(Edges, ClipTrimTest,
                         testing::Values(TrimCase{"leftInwards", true, 40, 12.0, 20.0, 7.0},
                                         TrimCase{"leftOutwardsStopsAtTheSource", true, -200, 5.0, 20.0, 0.0},
                                         TrimCase{"leftPastTheEndKeepsAMinimum", true, 400,
                                                  20.0 - ClipComponent::minimumLength, 20.0,
                                                  15.0 - ClipComponent::minimumLength},
                                         TrimCase{"rightInwards", false, -40, 10.0, 18.0, 5.0},
                                         TrimCase{"rightPastTheStartKeepsAMinimum", false, -400, 10.0,
                                                  10.0 + ClipComponent::minimumLength, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipEditingTest, TheLeftEdgeNeverTrimsBeforeTime0)
{
    // The source would allow 5 s more on the left, but time 0 is only 1 s away. The drag asks for
    // 5 s and gets 1, so the offset drops from 5 to 4.
    clipA()->setPosition({{1.0, 11.0}, 5.0});
    project.forgetHistory();
    ASSERT_TRUE(waitForLayout());

    dragClip(at(clipA(), 3, 45), {-100, 0});

    EXPECT_DOUBLE_EQ(positionOf(clipA()).getStart(), 0.0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getOffset(), 4.0);
}

TEST_F(ClipEditingTest, FadeHandlesSetTheFades)
{
    ui->click(*timeline, at(clipA(), 100, 10));
    dragClip(at(clipA(), 5, 5), {40, 0});
    // The fade ends under the pointer, not at the drag distance: grabbed at 5 px and moved by 40,
    // it is 45 px long, which is 2.25 s.
    EXPECT_NEAR(clipA()->getFadeIn(), 60.0 * 45 / laneWidth, 1e-9);

    dragClip(atRight(clipA(), 5, 5), {-40, 0});
    EXPECT_NEAR(clipA()->getFadeOut(), 60.0 * 45 / laneWidth, 1e-9);

    undo();
    EXPECT_DOUBLE_EQ(clipA()->getFadeOut(), 0.0);
}

TEST_F(ClipEditingTest, ALongPressShowsTheLevelHandleWhichSetsTheGain)
{
    ui->press(*timeline, at(clipA(), 100, 10));
    // The button stays down and still while this waits, because the mode starts from the length of
    // the press.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return componentOf(clipA()).isInLevelAdjustMode(); }));
    ui->release(*timeline, at(clipA(), 100, 10));

    auto& component = componentOf(clipA());
    const auto handle = component.getAreaBounds(ClipComponent::areaLevelHandle).getCentre();
    // The area's bounds and the hit test must agree, or the handle would be shown where it cannot
    // be grabbed.
    EXPECT_EQ(component.getAreaType(handle.x, handle.y), ClipComponent::areaLevelHandle);

    dragClip(at(clipA(), handle.x, handle.y), {0, -100});
    EXPECT_FLOAT_EQ(clipA()->getGainDB(), 6.0f) << "the top of the clip";

    // Back at 0 dB the handle is where `handle` was measured, so the next drag can use the same
    // point.
    undo();
    EXPECT_FLOAT_EQ(clipA()->getGainDB(), 0.0f);

    dragClip(at(clipA(), handle.x, handle.y), {0, 200});
    EXPECT_FLOAT_EQ(clipA()->getGainDB(), -100.0f) << "the bottom of the clip";

    ui->click(*timeline, at(clipS(), 100, 10));
    EXPECT_FALSE(component.isInLevelAdjustMode()) << "a press on another clip ends the mode";
}

// `length` is the clip's length in the edit after the drag, and `speed` the ratio that fits its 10
// s of audio into it.
struct StretchCase
{
    const char* name;
    int dx;
    double length, speed;
};

void PrintTo(const StretchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClipStretchTest : public ClipEditingTest, public testing::WithParamInterface<StretchCase>
{
};

TEST_P(ClipStretchTest, TheRightEdgeStretchesWithinTheSpeedLimits)
{
    // In this mode a drag of the right edge changes the speed instead of trimming the clip.
    timeline->getEditViewState().TimeStretchMode = true;
    dragClip(atRight(clipA(), 3, 45), {GetParam().dx, 0});

    EXPECT_NEAR(positionOf(clipA()).getLength(), GetParam().length, 1e-9);
    EXPECT_NEAR(clipA()->getSpeedRatio(), GetParam().speed, 1e-9);
    EXPECT_EQ(clipA()->getTimeStretchMode(), engine::TimeStretcher::soundtouchBetter);
    EXPECT_NEAR(positionOf(clipA()).getLength() * clipA()->getSpeedRatio(), 10.0, 1e-9)
        << "the length plays all of the audio";

    // Length and speed must come back together. Restoring only one would leave a clip that no
    // longer matches its audio.
    undo();
    EXPECT_DOUBLE_EQ(clipA()->getSpeedRatio(), 1.0);
    EXPECT_DOUBLE_EQ(positionOf(clipA()).getEnd(), 20.0);
}

// 200 px add 10 s: 20 s at half speed. Taking off 195 px would leave 0.25 s and need 40 times the
// speed, so the limit of 10 holds the clip at 1 s.
INSTANTIATE_TEST_SUITE_P(Drags, ClipStretchTest,
                         testing::Values(StretchCase{"twiceAsLong", 200, 20.0, 0.5},
                                         StretchCase{"shorterStopsAtTenTimesTheSpeed", -195, 1.0, 10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipEditingTest, TheWaveformIsDrawnWhereTheAudioIsLoud)
{
    halden::test::WavSpec loud;
    loud.lengthSeconds = 10.0;
    loud.amplitude = 0.9f;
    auto* quiet = project.addClip(1, "Quiet", 30.0, 40.0,
                                  []
                                  {
                                      halden::test::WavSpec spec;
                                      spec.lengthSeconds = 10.0;
                                      spec.signal = halden::test::WavSpec::Signal::silence;
                                      return spec;
                                  }());
    auto* noisy = project.addClip(2, "Loud", 30.0, 40.0, loud);
    // The fixture's two clips and the two added here need their components before `componentOf`
    // can find them.
    ASSERT_TRUE(UiHarness::waitUntil([this] { return timeline->getClipComponents().size() == 4; }));

    auto& loudComponent = componentOf(noisy);
    auto& quietComponent = componentOf(quiet);
    const auto body = ClipComponent::getClipColour(2);
    // Counts pixels that differ from the plain clip colour. The 8 px border is skipped so that the
    // clip's edge is not taken for waveform.
    auto countWaveformPixels = [](juce::Component& component, juce::Colour background)
    {
        auto image = UiHarness::snapshot(component);
        int count = 0;
        for (int y = 8; y < image.getHeight() - 8; ++y)
            for (int x = 8; x < image.getWidth() - 8; ++x)
                count += image.getPixelAt(x, y) != background ? 1 : 0;
        return count;
    };

    // The waveform may appear some time after the clip, so the picture is taken again until an
    // average of more than 20 pixels per column are drawn.
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return countWaveformPixels(loudComponent, body) > loudComponent.getWidth() * 20; }));
    UiHarness::saveSnapshot(*timeline, "known-edit");
    EXPECT_LT(countWaveformPixels(quietComponent, ClipComponent::getClipColour(1)), quietComponent.getWidth() * 3)
        << "silence draws at most its centre line";
}

// Uses no fixture, because the component must never be shown or given a size.
TEST(EditComponentZoomTest, WithoutALaidOutPlayheadTheCentreStays)
{
    TimelineProject project;
    ScriptedDialogService dialogs;
    EditComponent timeline(project.getEdit(), *project.selection, dialogs);
    project.getEdit().getTransport().setCurrentPosition(30.0);

    // The synchronous notification makes the slider's listeners run before the checks below.
    timeline.getZoomSlider().setValue(10.0, juce::sendNotificationSync);

    const auto& view = timeline.getEditViewState();
    EXPECT_NEAR(view.viewX1.get() + view.getViewLength() / 2, 30.0, 1e-9);
    // Each slider step divides the visible length by 1.1, so ten steps turn 60 s into about 23.1
    // s, from roughly 18.4 s to 41.6 s around the centre.
    EXPECT_NEAR(view.getViewLength(), 60.0 / std::pow(1.1, 10.0), 1e-9);
}

} // namespace

/*
 * Drives the full timeline in a window: the zoom buttons and slider, the strips that combine
 * touching clips, and the drawing of a clip whose stretched audio is still being made. A test adds
 * its clips first and then calls show() with the number expected on screen. Components are looked
 * up by clip name through componentOf(), and at() turns their local points into timeline points
 * for the mouse. Zooming, combining and proxy making take effect later, so their results are
 * polled, the slow ones with a longer limit.
 */
#include "Support/TimelineOnScreen.h"

#include "UI/Timeline/AudioClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::TimelineOnScreen;
using halden::test::UiHarness;
using halden::test::WavSpec;
using namespace Orvantis;

/** The timeline on the standard project, shown in a window and driven through its peer. */
class TimelineControlsTest : public TimelineOnScreen
{
protected:
    // The zoom buttons at the bottom stay on the 1080-line screen.
    void show(int expectedClips) { ASSERT_TRUE(showTimeline(800, expectedClips)); }

    // Answers null when no component shows a clip of that name. Lanes may rebuild their
    // components, so tests look one up again after a change instead of keeping the old pointer.
    ClipComponent* componentOf(const juce::String& clipName) const
    {
        for (auto* component : timeline->getClipComponents())
            if (component->getClip().getName() == clipName)
                return component;

        return nullptr;
    }

    juce::Point<int> at(ClipComponent& component, juce::Point<int> local) const
    {
        return timeline->getLocalPoint(&component, local);
    }
};

TEST_F(TimelineControlsTest, TheZoomButtonsStepTheSliderAndTheViewWithinItsLimits)
{
    show(0);
    auto& view = timeline->getEditViewState();

    ui->click(timeline->getZoomInButton());
    // One slider step changes the length by a factor of 1.1, with 0 standing for 60 s: step 1
    // shows 54.5 s, and two steps back to -1 show 66 s.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return std::abs(view.getViewLength() - 60.0 / 1.1) < 1e-6; }));
    EXPECT_DOUBLE_EQ(timeline->getZoomSlider().getValue(), 1.0);

    ui->click(timeline->getZoomOutButton());
    ui->click(timeline->getZoomOutButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return std::abs(view.getViewLength() - 60.0 * 1.1) < 1e-6; }));
    EXPECT_DOUBLE_EQ(timeline->getZoomSlider().getValue(), -1.0);
    EXPECT_GE(view.viewX1.get(), 0.0);
    EXPECT_FALSE(project.getEdit().getUndoManager().canUndo()) << "zooming is no undo step";

    auto& slider = timeline->getZoomSlider();
    // The synchronous notification makes the view follow within this call, so the length read next
    // is already the closest one.
    slider.setValue(slider.getMaximum(), juce::sendNotificationSync);
    const auto closest = view.getViewLength();
    ui->click(timeline->getZoomInButton());
    UiHarness::settle();
    EXPECT_DOUBLE_EQ(slider.getValue(), slider.getMaximum()) << "the slider holds at its end";
    EXPECT_DOUBLE_EQ(view.getViewLength(), closest);
}

TEST_F(TimelineControlsTest, TheWholeHourSetInViewStaysThroughRepaintsAndResizesAndZoomsFromThere)
{
    project.addClip(0, "Late", 3500.0, 3530.0, 1);
    show(1);
    auto& view = timeline->getEditViewState();

    view.setViewRange(0.0, 3600.0);
    UiHarness::settle();
    UiHarness::snapshot(*timeline);
    // A resize lays the timeline out again, and that must not bring back the range the slider's
    // step stands for.
    timeline->setSize(timeline->getWidth(), timeline->getHeight() - 40);
    UiHarness::settle();
    UiHarness::saveSnapshot(*timeline, "whole-hour");

    EXPECT_DOUBLE_EQ(view.viewX1.get(), 0.0);
    EXPECT_DOUBLE_EQ(view.viewX2.get(), 3600.0);
    // 3500 s of the hour lie at 1166.7 pixels of the 1200-pixel lane.
    auto* late = componentOf("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getX(), 1167);
    // The clip's end at 3530 s lies at 1176.7, rounded to 1177, which leaves 1177 - 1167 = 10
    // pixels.
    EXPECT_EQ(late->getWidth(), 10);
    // An hour is 60 times the 60 s of step 0, and ln 60 / ln 1.1 is 42.96, so step -43 is nearest.
    // The slider moves there without changing the view, which still shows exactly 3600 s.
    EXPECT_DOUBLE_EQ(timeline->getZoomSlider().getValue(), -43.0) << "the slider's step nearest to the hour";

    // One step in goes to -42, or 60 * 1.1^42, about 3286 s.
    ui->click(timeline->getZoomInButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return std::abs(view.getViewLength() - 60.0 * std::pow(1.1, 42)) < 1e-6; }))
        << "one step in from the hour, not from the minute the timeline opened with";
    EXPECT_DOUBLE_EQ(view.viewX1.get(), 0.0);
}

TEST_F(TimelineControlsTest, TouchingClipsShowCombineStripsWhosePressCombinesThem)
{
    project.addClip(0, "A", 10.0, 20.0, 1);
    // A gap of 0.02 s still counts as touching, while the 0.1 s on track 1 does not. The pair
    // there also shows that combining leaves other tracks alone.
    project.addClip(0, "B", 20.02, 30.0, 1);
    project.addClip(1, "Apart", 10.0, 15.0, 1);
    project.addClip(1, "Later", 15.1, 20.0, 1);
    show(4);

    auto* a = componentOf("A");
    ASSERT_NE(a, nullptr);
    const auto strip = a->getAreaBounds(ClipComponent::areaCombineRight);
    // The strip is the clip's last two pixels over its full height; its neighbour B has one of the
    // same width on its left.
    EXPECT_EQ(strip, juce::Rectangle<int>(a->getWidth() - 2, 0, 2, a->getHeight()));
    EXPECT_EQ(componentOf("B")->getAreaBounds(ClipComponent::areaCombineLeft).getWidth(), 2);
    EXPECT_TRUE(componentOf("Apart")->getAreaBounds(ClipComponent::areaCombineRight).isEmpty())
        << "a gap of 0.1 s is no touch";

    // Hovering comes before the press, because the hand cursor is the user's sign that the strip
    // can be clicked.
    ui->moveMouse(*timeline, at(*a, strip.getCentre()));
    EXPECT_EQ(a->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
    UiHarness::saveSnapshot(*timeline, "touching-clips");

    // Combining takes a while, hence the limit of a minute. The result must run from A's start to
    // B's end, with 0.05 s of tolerance at the end only.
    ui->click(*timeline, at(*a, strip.getCentre()));
    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            auto clips = project.track(0).getClips();
            return clips.size() == 1 && std::abs(clips[0]->getPosition().getStart() - 10.0) < 1e-6 &&
                   std::abs(clips[0]->getPosition().getEnd() - 30.0) < 0.05;
        },
        60000))
        << "the two clips became one";
    EXPECT_EQ(project.track(1).getClips().size(), 2);
}

/** Columns of the clip's snapshot in which the waveform's near-white colour shows. */
std::vector<int> whiteColumns(const juce::Image& image)
{
    std::vector<int> columns;

    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (auto c = image.getPixelAt(x, y); c.getRed() > 0xd0 && c.getGreen() > 0xd0 && c.getBlue() > 0xd0)
            {
                // One bright pixel is enough, so a column is entered once. Columns come in
                // ascending order, which makes front() the leftmost and back() the rightmost.
                columns.push_back(x);
                break;
            }

    return columns;
}

TEST_F(TimelineControlsTest, AStretchedClipShowsUpdatingWhileItsProxyIsMade)
{
    // Long enough that its proxy takes far longer than a repaint.
    WavSpec spec;
    spec.sampleRate = 8000.0;
    spec.lengthSeconds = 600.0;
    project.addClip(0, "Long", 0.0, 40.0, spec);
    show(1);
    // The original waveform must be complete first. Otherwise the unfinished thumbnail awaited
    // below could be the one from before the stretch.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this] { return dynamic_cast<AudioClipComponent*>(componentOf("Long"))->isThumbnailFullyLoaded(); }, 60000));

    auto* clip = dynamic_cast<engine::AudioClipBase*>(&componentOf("Long")->getClip());
    // Both the stretch mode and a speed other than 1 are set before the proxy is asked for; the
    // assertion after them confirms that one is in use.
    clip->setTimeStretchMode(engine::TimeStretcher::Mode::soundtouchBetter);
    clip->setSpeedRatio(0.5);
    ASSERT_TRUE(clip->usesTimeStretchedProxy());

    // The lane rebuilds its clip for the new speed; the proxy is then still being made.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this]
        {
            // The lane may have no component for the clip during its rebuild. A dynamic_cast of
            // null gives null, so the wait simply goes on.
            auto* component = dynamic_cast<AudioClipComponent*>(componentOf("Long"));
            return component != nullptr && component->hasThumbnail() && !component->isThumbnailFullyLoaded();
        }));
    // Looked up again, since the rebuild may have replaced the component seen before the speed
    // change.
    auto* component = componentOf("Long");
    auto updating = UiHarness::snapshot(*component);
    UiHarness::saveSnapshot(updating, "updating");
    auto columns = whiteColumns(updating);
    ASSERT_FALSE(columns.empty()) << "a text is drawn";
    // The text is centred, so bright columns may lie only within 60 pixels of the middle. A
    // waveform would reach far beyond that.
    const auto centre = component->getWidth() / 2;
    EXPECT_GT(columns.front(), centre - 60) << "only the centred text, no waveform";
    EXPECT_LT(columns.back(), centre + 60);

    // Making the proxy for ten minutes of audio may be slow, so this wait is allowed two minutes.
    ASSERT_TRUE(UiHarness::waitUntil(
        [this] { return dynamic_cast<AudioClipComponent*>(componentOf("Long"))->isThumbnailFullyLoaded(); }, 120000));
    auto drawn = whiteColumns(UiHarness::snapshot(*componentOf("Long")));
    ASSERT_FALSE(drawn.empty());
    // Now the bright columns must come within 10 pixels of both ends, which the centred text alone
    // could not do.
    EXPECT_LT(drawn.front(), 10) << "the proxy's waveform spans the clip";
    EXPECT_GT(drawn.back(), componentOf("Long")->getWidth() - 10);
}

} // namespace

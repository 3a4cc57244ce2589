/*
 * Checks that the timeline follows what happens to the view: zooming by key or button, playback
 * running past the edge, a new marker, and skips to either end. The tests change the view through
 * the window's controls or directly, wait for the view's values to settle, and compare clip
 * positions with the pixel computed for their time. The ruler is checked separately by comparing
 * what the display shows with a fresh painting. That catches a ruler whose times are right but
 * which was not redrawn.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Support/CaseNames.h"
#include "Support/PixelProbe.h"
#include "Support/ShownPixels.h"

#include "UI/Timeline/TimebarComponent.h"

namespace halden::test
{
namespace
{

using Orvantis::EditComponent;

class TimelineInTheEditWindow : public EditWindow
{
protected:
    EditComponent& timeline() { return *panel().getEditComponent(); }
    Orvantis::EditViewState& view() { return timeline().getEditViewState(); }
    Orvantis::TimebarComponent& ruler() { return timeline().getTimebar(); }

    /** Waits until the display shows the ruler as it draws now, and keeps a shot of it. */
    void expectRulerShownAsPainted(const juce::String& screen)
    {
        // The text after the check is built only on failure, so the extra capture and painting
        // cost nothing when the ruler matches.
        EXPECT_TRUE(ShownPixels::waitUntilShownAsPainted(ruler()))
            << screen << ": the display still shows an older ruler ("
            << ShownPixels::countDifferences(ShownPixels::capture(ruler()), ShownPixels::paintFresh(ruler()))
            << " pixels differ)";
        UiHarness::saveSnapshot(ShownPixels::capture(timeline()), screen);
    }

    /** Until the view shows that span, within a hundredth of a second. */
    bool waitForViewLength(double seconds)
    {
        // A tolerance is needed because the length comes from repeated factors of 1.1 and is
        // seldom a round number.
        return UiHarness::waitUntil([&] { return std::abs(view().getViewLength() - seconds) < 0.01; });
    }

    /** The lane pixel of a time at the current view. */
    int laneX(double seconds) { return view().timeToPixel(seconds, ruler().getWidth()); }
};

/** A zoom step by a key of the edit window or a button of the timeline. */
struct ZoomCase
{
    const char* name;
    int keyCode;    // with Ctrl; 0: the button instead
    bool zoomingIn; // the view shows less
};

// The test framework finds this by overload and uses it to name the parameter in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const ZoomCase& step, std::ostream* out)
{
    *out << step.name;
}

class ZoomingTheTimeline : public TimelineInTheEditWindow, public testing::WithParamInterface<ZoomCase>
{
};

TEST_P(ZoomingTheTimeline, RescalesTheClipsAndRedrawsTheRuler)
{
    const auto& step = GetParam();
    auto* clip = addClip(0, 0.0, 8.0);
    ASSERT_NE(clip, nullptr);
    auto* component = waitForClipComponent(*clip);
    ASSERT_NE(component, nullptr);
    // Length and width are taken before the step, because the expected values are relative to
    // them.
    const auto lengthBefore = view().getViewLength();
    const auto widthBefore = component->getWidth();
    expectRulerShownAsPainted(juce::String(step.name) + " before");

    if (step.keyCode != 0)
    {
        // The key goes to the focused component, so the panel must hold the focus before it is
        // pressed.
        panel().grabKeyboardFocus();
        ui().pressKey(juce::KeyPress(step.keyCode, juce::ModifierKeys::ctrlModifier, 0));
    }
    else
        ui().click(step.zoomingIn ? timeline().getZoomInButton() : timeline().getZoomOutButton());

    // A step scales the span by 1.1 and the clip by its inverse. Zooming in on a 60 s view leaves
    // about 54.5 s, and a clip 100 pixels wide grows to 110.
    const auto factor = step.zoomingIn ? 1.0 / 1.1 : 1.1;
    ASSERT_TRUE(waitForViewLength(lengthBefore * factor)) << "one step of the slider: " << view().getViewLength();
    EXPECT_NEAR(component->getWidth(), widthBefore / factor, 2.0) << "the clip rescales";
    // The clip starts at time 0, so its left edge must match that time's pixel in the new view as
    // well.
    EXPECT_EQ(component->getX(), laneX(0.0)) << "the clip stays where its time is";
    expectRulerShownAsPainted(juce::String(step.name) + " after");
}

INSTANTIATE_TEST_SUITE_P(Steps, ZoomingTheTimeline,
                         testing::Values(ZoomCase{"CtrlRightZoomsIn", juce::KeyPress::rightKey, true},
                                         ZoomCase{"CtrlLeftZoomsOut", juce::KeyPress::leftKey, false},
                                         ZoomCase{"ThePlusButtonZoomsIn", 0, true},
                                         ZoomCase{"TheMinusButtonZoomsOut", 0, false}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(TimelineInTheEditWindow, ZoomUpAtTheSlidersEndLeavesTheView)
{
    auto& slider = timeline().getZoomSlider();
    // The synchronous notification updates the view before setValue returns, so the length read
    // next is already the shortest one.
    slider.setValue(slider.getMaximum(), juce::sendNotificationSync);
    const auto shortest = view().getViewLength();
    panel().grabKeyboardFocus();
    ui().pressKey(juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::ctrlModifier, 0));
    // No change is expected, so there is nothing to wait for; settling gives a wrong zoom the
    // chance to appear.
    UiHarness::settle();
    EXPECT_DOUBLE_EQ(slider.getValue(), slider.getMaximum());
    EXPECT_DOUBLE_EQ(view().getViewLength(), shortest);
}

TEST_F(TimelineInTheEditWindow, AfterTheViewJumpsWhilePlayingTheRulerShowsTheNewTimes)
{
    ASSERT_NE(addClip(0, 0.0, 20.0), nullptr);
    // Zoomed in to about two seconds, so the play position soon passes the right edge.
    timeline().getZoomSlider().setValue(36.0, juce::sendNotificationSync);
    // At slider value 0 the view spans 60 s, and each unit divides it by 1.1. As 1.1 to the power
    // of 36 is about 30.9, some 1.94 s remain.
    ASSERT_TRUE(waitForViewLength(60.0 / std::pow(1.1, 36.0)));
    expectRulerShownAsPainted("before playing");

    auto& transport = panel().getEdit()->getTransport();
    ui().click(panel().getPlayButton());
    // The view starts at 0, so a left edge above 0 means it has moved on.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return view().viewX1.get() > 0.0; }, 20000))
        << "the play position passed the right edge, so the view moved on: at " << transport.getCurrentPosition()
        << " the view shows " << view().viewX1.get() << " to " << view().viewX2.get()
        << (transport.isPlaying() ? " playing" : " stopped");
    // Playback is stopped first so that the view holds still while the ruler is compared.
    ui().click(panel().getPlayButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !transport.isPlaying(); }));
    expectRulerShownAsPainted("after the view moved on");
}

TEST_F(TimelineInTheEditWindow, AMarkerAddedToTheEditShowsOnTheRulerAtOnce)
{
    expectRulerShownAsPainted("without a marker");
    panel().getEdit()->getMarkerTrack()->insertNewClip(engine::TrackItem::Type::marker, {10.0, 11.0}, nullptr);
    expectRulerShownAsPainted("with a marker");

    // The diamond's middle, at its time on the ruler.
    const auto shown = ShownPixels::capture(ruler());
    // The colour may differ by a little, as the drawn and captured pixel need not match exactly.
    EXPECT_TRUE(PixelProbe::isNear(shown.getPixelAt(laneX(10.0), 14), juce::Colour(0xff0071bc), 8));
}

TEST_F(TimelineInTheEditWindow, SkipBackAndSkipForwardBringThePlayPositionIntoViewWhileStopped)
{
    auto* early = addClip(0, 0.0, 4.0);
    auto* late = addClip(1, 200.0, 4.0);
    ASSERT_TRUE(early != nullptr && late != nullptr);
    // This span shows neither clip: the early one ends at 4 s and the late one begins at 200 s.
    // Both skips must therefore move the view.
    view().setViewRange(100.0, 160.0);
    auto& transport = panel().getEdit()->getTransport();
    ASSERT_FALSE(transport.isPlaying());

    auto* earlyComponent = waitForClipComponent(*early);
    ASSERT_NE(earlyComponent, nullptr);
    ui().click(panel().getSkipBackButton());
    // The early clip starts at time 0, so x is 0 exactly when the view begins at 0.
    EXPECT_TRUE(UiHarness::waitUntil([&] { return earlyComponent->getX() == 0; }))
        << "the first clip comes into view from the left edge: " << earlyComponent->getX();
    expectRulerShownAsPainted("after skip back");

    ui().click(panel().getSkipForwardButton());
    // The old right edge was 160 s, so a left edge beyond it means that nothing of the former view
    // is left.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return view().viewX1.get() > 160.0; })) << "the view follows to the end";
    auto* lateComponent = waitForClipComponent(*late);
    ASSERT_NE(lateComponent, nullptr);
    const auto endX = laneX(transport.getCurrentPosition());
    // On a ruler 1000 pixels wide the play position would stand at 50, give or take 2.
    EXPECT_NEAR(endX, 0.05 * ruler().getWidth(), 2.0) << "the play position stands near the left edge";
    // The play position must fall within the last clip's bounds, its right edge included, since
    // the clip ends at that time.
    EXPECT_LE(lateComponent->getX(), endX);
    EXPECT_GE(lateComponent->getRight(), endX) << "the last clip ends under it";
    expectRulerShownAsPainted("after skip forward");
}

} // namespace
} // namespace halden::test

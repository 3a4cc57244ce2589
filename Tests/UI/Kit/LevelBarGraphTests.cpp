/*
 * Feeds readings to a level meter and checks both its numbers and its drawn pixels. Time comes
 * from a manual clock that the tests advance between calls to updateValue, so decay and hold times
 * are exact and need no waiting. The fixture starts at -60, the bottom of the range, with a bar of
 * 128 pixels and 6 more for the clip indicator.
 */
#include "Support/ManualClock.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "UI/Common/LevelBarGraph.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ManualClock;
using halden::test::UiHarness;
namespace PixelProbe = halden::test::PixelProbe;

class LevelBarGraphTest : public testing::Test
{
protected:
    LevelBarGraphTest()
    {
        meter.setSize(134, 8);
        meter.updateValue(-60.0);
    }

    // The width of the drawn bar: columns that differ from the background.
    int barLength()
    {
        auto image = UiHarness::snapshot(meter);
        // Cutting out the bar area keeps a lit clip indicator from being counted as part of the
        // bar.
        auto bar = image.getClippedImage(meter.getBarArea());
        return PixelProbe::findBoundsDifferentFrom(bar, juce::Colour(LevelBarGraph::BACKGROUND_COLOUR), 8).getWidth();
    }

    // Declared before the meter, which is built with it and must be destroyed first.
    ManualClock clock;
    LevelBarGraph meter{clock};
};

TEST_F(LevelBarGraphTest, JumpsUpAndFallsAtTheRangePerDecay)
{
    meter.updateValue(-6.0);
    EXPECT_DOUBLE_EQ(meter.getDisplayedLevel(), -6.0);

    clock.advance(0.25);
    meter.updateValue(-60.0);
    // A quarter of a second at 60 per second takes off 15, so the level falls from -6 to -21
    // although the reading is already -60.
    EXPECT_NEAR(meter.getDisplayedLevel(), -6.0 - 60.0 * 0.25, 1e-9);

    clock.advance(0.1);
    meter.updateValue(-18.0);
    // Decay alone would give -21 - 6 = -27, but the higher reading of -18 wins.
    EXPECT_NEAR(meter.getDisplayedLevel(), -18.0, 1e-9) << "never below the current reading";

    clock.advance(10.0);
    meter.updateValue(-90.0);
    EXPECT_DOUBLE_EQ(meter.getDisplayedLevel(), -60.0) << "never below the minimum";
}

TEST_F(LevelBarGraphTest, HoldsThePeakThenTakesTheCurrentReading)
{
    meter.updateValue(-10.0);
    clock.advance(0.5);
    meter.updateValue(-40.0);
    EXPECT_DOUBLE_EQ(meter.getPeakLevel(), -10.0);

    // Now 1.1 seconds after the peak, so the hold is over; at 0.5 seconds it still applied.
    clock.advance(0.6);
    meter.updateValue(-40.0);
    EXPECT_DOUBLE_EQ(meter.getPeakLevel(), -40.0);
}

TEST_F(LevelBarGraphTest, LightsTheClipIndicatorForTheHoldTime)
{
    meter.updateValue(0.0);
    EXPECT_TRUE(meter.isClipLit());
    auto lit = UiHarness::snapshot(meter);
    UiHarness::saveSnapshot(lit, "clip_lit");
    // Column 131 lies in the indicator, to the right of the 128-pixel bar.
    EXPECT_EQ(PixelProbe::argbAt(lit, 131, 4), LevelBarGraph::CLIP_COLOUR);

    clock.advance(0.9);
    meter.updateValue(-30.0);
    EXPECT_TRUE(meter.isClipLit());

    // 1.1 seconds after the clip the light is out, while at 0.9 it was still on.
    clock.advance(0.2);
    meter.updateValue(-30.0);
    EXPECT_FALSE(meter.isClipLit());
    EXPECT_EQ(PixelProbe::argbAt(UiHarness::snapshot(meter), 131, 4), LevelBarGraph::BACKGROUND_COLOUR);
}

TEST_F(LevelBarGraphTest, FillsTheBarInProportionToTheRange)
{
    meter.setRange(-60.0, 6.0);
    // The range spans 66 and -27 lies 33 above its start, which is exactly half.
    meter.updateValue(-27.0);
    UiHarness::saveSnapshot(meter, "half_of_-60_to_+6");
    EXPECT_NEAR(barLength(), 64, 1) << "half of the 128-pixel bar";
}

TEST_F(LevelBarGraphTest, DrawsThePeakMarkerOnlyAboveTheBar)
{
    meter.updateValue(-6.0);
    clock.advance(0.5);
    meter.updateValue(-60.0);
    // The level has fallen to -36 and then to the minimum, so the bar is empty and only the peak
    // of -6, now one second old, is left to see.
    clock.advance(0.5);
    meter.updateValue(-60.0);

    auto image = UiHarness::snapshot(meter);
    UiHarness::saveSnapshot(image, "peak_marker");
    // 54 / 60 * 128 is 115.2, rounded to 115, and the probe at 113 lies just inside that end.
    // Three pixels further left, at 110, the background must show.
    auto marker = juce::roundToInt(54.0 / 60.0 * 128) - 2;
    EXPECT_NE(PixelProbe::argbAt(image, marker, 4), LevelBarGraph::BACKGROUND_COLOUR);
    EXPECT_EQ(PixelProbe::argbAt(image, marker - 3, 4), LevelBarGraph::BACKGROUND_COLOUR);
}

TEST_F(LevelBarGraphTest, ARangeWithoutExtentDrawsAnEmptyBar)
{
    // A zero and a reversed extent, where dividing by the extent or decaying by it could give NaN
    // or a negative width.
    for (auto range : {std::pair{0.0, 0.0}, std::pair{6.0, -60.0}})
    {
        meter.setRange(range.first, range.second);
        clock.advance(0.1);
        meter.updateValue(3.0);
        clock.advance(0.1);
        meter.updateValue(-3.0);
        EXPECT_EQ(barLength(), 0);
        EXPECT_TRUE(std::isfinite(meter.getDisplayedLevel()));
    }
}

TEST_F(LevelBarGraphTest, AVerticalMeterGrowsFromTheBottom)
{
    meter.vertical = true;
    // Width and height swap, so the bar is still 128 long. At -30 its lower half is filled, from
    // about row 70 down, which puts row 130 inside and row 20 outside.
    meter.setSize(8, 134);
    meter.updateValue(-30.0);

    auto image = UiHarness::snapshot(meter);
    UiHarness::saveSnapshot(image, "vertical_half");
    EXPECT_EQ(meter.getClipIndicatorArea(), juce::Rectangle<int>(0, 0, 8, 6));
    EXPECT_NE(PixelProbe::argbAt(image, 4, 130), LevelBarGraph::BACKGROUND_COLOUR);
    EXPECT_EQ(PixelProbe::argbAt(image, 4, 20), LevelBarGraph::BACKGROUND_COLOUR);
}

} // namespace

/*
 * Calls the drawing methods of the application's look and feel directly and probes the pixels they
 * leave. Each picture is painted on a transparent image, so a pixel value of 0 means that nothing
 * was drawn there. This covers popup menu items, scroll bars, tree markers, bubbles and call-out
 * boxes; for tabs it also lays out a tab bar and measures the gap. A DefaultLookAndFeel is created
 * first in each test, before any component that might look it up.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
namespace PixelProbe = halden::test::PixelProbe;

template <typename Paint> juce::Image paintInto(int width, int height, Paint paint)
{
    // The last argument clears the image to transparent, which the checks for untouched pixels
    // rely on.
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    paint(g);
    return image;
}

TEST(PopupMenuItemLook, HighlightsActiveItemsAndDimsInactiveOnes)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        const char* label;
        bool active, highlighted;
        // 0 stands for no fill at all, which is also what a highlighted but inactive item must
        // show.
        juce::uint32 fill; // beside the text
    };
    std::map<std::string, int> textAlpha;
    for (auto c : {Case{"normal", true, false, 0}, Case{"highlighted", true, true, 0xffbfdff3},
                   Case{"disabled_highlighted", false, true, 0}})
    {
        auto image = paintInto(200, 24,
                               [&](juce::Graphics& g)
                               {
                                   // The flags after the area are separator, active, highlighted,
                                   // ticked and has-submenu.
                                   lookAndFeel->drawPopupMenuItem(g, {0, 0, 200, 24}, false, c.active, c.highlighted,
                                                                  false, false, "Export", "Ctrl+E", nullptr, nullptr);
                               });
        UiHarness::saveSnapshot(image, c.label);

        EXPECT_EQ(PixelProbe::argbAt(image, 3, 12), c.fill) << c.label;
        EXPECT_EQ(PixelProbe::argbAt(image, 0, 0), 0u) << "a one-pixel margin all round";

        // The text starts after the margins and the icon column: 1 + 5 + 17.
        auto text =
            PixelProbe::findBoundsDifferentFrom(image.getClippedImage({1, 1, 120, 22}), juce::Colour(c.fill), 40);
        // The clipped image starts at column 1, so 1 is added to get back to columns of the full
        // image. The two pixels of play allow for the blank space before the first letter.
        EXPECT_GE(text.getX() + 1, 23) << c.label;
        EXPECT_LE(text.getX() + 1, 25) << c.label;
        // The strongest pixel stands for the text only where there is no opaque fill, so the
        // highlighted case is recorded but not compared below.
        textAlpha[c.label] = PixelProbe::findMostOpaque(image.getClippedImage({20, 0, 80, 24})).getAlpha();
    }
    // Inactive text has half the opacity of normal text, give or take rounding.
    EXPECT_NEAR(textAlpha["disabled_highlighted"], textAlpha["normal"] / 2, 3);
}

TEST(PopupMenuItemLook, ASeparatorIsAFaintLineHalfWayDown)
{
    DefaultLookAndFeel lookAndFeel;
    auto image = paintInto(100, 9,
                           [&](juce::Graphics& g) {
                               lookAndFeel->drawPopupMenuItem(g, {0, 0, 100, 9}, true, true, false, false, false, {},
                                                              {}, nullptr, nullptr);
                           });
    // The line is one pixel thick: in a height of 9 it fills row 4, and the rows 3 and 5 next to
    // it stay empty.
    EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(50, 4), juce::Colour(0x4c696969u)));
    EXPECT_EQ(PixelProbe::argbAt(image, 50, 3), 0u);
    EXPECT_EQ(PixelProbe::argbAt(image, 50, 5), 0u);
    EXPECT_EQ(PixelProbe::argbAt(image, 2, 4), 0u) << "5 pixels free at each end";
}

TEST(ScrollBarLook, InsetsTrackAndThumbByTheBarsThickness)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        // The inset is the free space on each side of the track: 1 pixel for a bar of 8, and 6 for
        // a bar of 20.
        int thickness, inset;
    };
    for (auto c : {Case{8, 1}, Case{20, 6}})
    {
        juce::ScrollBar bar(true);
        bar.setSize(c.thickness, 200);
        auto image =
            paintInto(c.thickness, 200,
                      [&](juce::Graphics& g)
                      { lookAndFeel->drawScrollbar(g, bar, 0, 0, c.thickness, 200, true, 80, 60, false, false); });
        UiHarness::saveSnapshot(image, "vertical_" + juce::String(c.thickness));

        auto centre = c.thickness / 2;
        // The thumb starts at 80 and is 60 long, so row 30 shows the bare track and row 110 the
        // middle of the thumb.
        EXPECT_EQ(PixelProbe::argbAt(image, centre, 30), 0xffbebebeu) << c.thickness;
        EXPECT_EQ(PixelProbe::argbAt(image, centre, 110), 0xff989593u) << c.thickness;
        EXPECT_EQ(PixelProbe::argbAt(image, c.inset - 1, 30), 0u) << c.thickness;
        // The first column past the track on the right: 7 for a thickness of 8, and 14 for 20.
        // Together with the check above, this fixes both edges.
        EXPECT_EQ(PixelProbe::argbAt(image, c.thickness - c.inset, 30), 0u) << c.thickness;
    }
    EXPECT_EQ(lookAndFeel->getDefaultScrollbarWidth(), 8);
}

TEST(ScrollBarLook, TheThumbContrastsUnderTheMouse)
{
    DefaultLookAndFeel lookAndFeel;
    juce::ScrollBar bar(false);
    auto image = paintInto(200, 8,
                           [&](juce::Graphics& g)
                           { lookAndFeel->drawScrollbar(g, bar, 0, 0, 200, 8, false, 50, 60, true, false); });
    auto expected = juce::Colour(0xff989593).contrasting(0.25f);
    EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(80, 4), expected, 1));
}

TEST(TreeViewLook, MarkersContrastWithTheBackground)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        juce::uint32 background;
        bool open, over;
        juce::uint32 marker;
    };
    // The marker is white on a dark background and black on a light one. Its alpha goes from 0x4c
    // to 0x80 when it is open and under the mouse, two states that change together in these cases.
    for (auto c : {Case{0xff202020, false, false, 0x4cffffff}, Case{0xff202020, true, true, 0x80ffffff},
                   Case{0xffebebeb, false, false, 0x4c000000}, Case{0xffebebeb, true, true, 0x80000000}})
    {
        auto image = paintInto(24, 24,
                               [&](juce::Graphics& g) {
                                   lookAndFeel->drawTreeviewPlusMinusBox(g, {0.0f, 0.0f, 24.0f, 24.0f},
                                                                         juce::Colour(c.background), c.open, c.over);
                               });
        // Takes the most opaque pixel because the smoothed edges of the triangle are fainter than
        // its real colour.
        EXPECT_TRUE(PixelProbe::isNear(PixelProbe::findMostOpaque(image), juce::Colour(c.marker), 2))
            << std::hex << c.background << " " << PixelProbe::findMostOpaque(image).getARGB();

        // The shape gives the direction: a triangle pointing down is wider than it is high, and
        // one pointing right is higher than it is wide.
        auto drawn = PixelProbe::findDrawnBounds(image, 0x10);
        if (c.open)
            EXPECT_GT(drawn.getWidth(), drawn.getHeight()) << "pointing down";
        else
            EXPECT_GT(drawn.getHeight(), drawn.getWidth()) << "pointing right";
    }
}

TEST(TabLook, ShallowBarsLeaveGapsBetweenTabs)
{
    DefaultLookAndFeel lookAndFeel;
    // A negative overlap pushes tabs apart, so -15 means a gap of 15 pixels. The change comes
    // between a depth of 49 and 50.
    EXPECT_EQ(lookAndFeel->getTabButtonOverlap(49), -15);
    EXPECT_EQ(lookAndFeel->getTabButtonOverlap(50), 0);

    for (auto depth : {49, 50})
    {
        // The bar is not handed lookAndFeel, so it lays out its tabs with the default look and
        // feel in force.
        juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
        bar.addTab("One", juce::Colours::white, -1);
        bar.addTab("Two", juce::Colours::white, -1);
        bar.setSize(400, depth);
        auto gap = bar.getTabButton(1)->getX() - bar.getTabButton(0)->getRight();
        EXPECT_EQ(gap, depth < 50 ? 15 : 0) << depth;
    }
}

TEST(BubbleLook, FillsTheBubbleWithTheWindowBackground)
{
    DefaultLookAndFeel lookAndFeel;
    juce::BubbleMessageComponent bubble;
    auto image = paintInto(120, 60,
                           [&](juce::Graphics& g) {
                               // The tip is at (60, 2) and the body covers rows 15 to 54, so row 8
                               // can only be filled by the arrow, and column 2 lies left of the
                               // body.
                               lookAndFeel->drawBubble(g, bubble, {60.0f, 2.0f}, {10.0f, 15.0f, 100.0f, 40.0f});
                           });
    UiHarness::saveSnapshot(image, "bubble");
    EXPECT_EQ(PixelProbe::argbAt(image, 60, 35), 0xffe5e5e5u);
    EXPECT_GT(image.getPixelAt(60, 8).getAlpha(), 0x80) << "the arrow reaches towards the tip";
    EXPECT_EQ(PixelProbe::argbAt(image, 2, 35), 0u);
}

TEST(CallOutBoxLook, DrawsItsShadowOnceAndFillsThePath)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Component content;
    // The content needs its size before the box is built around it, and being declared first it
    // also outlives the box.
    content.setSize(100, 60);
    juce::CallOutBox box(content, {200, 200, 10, 10}, nullptr);

    juce::Path path;
    path.addRoundedRectangle(20.0f, 20.0f, 80.0f, 50.0f, 5.0f);
    // Starts as a null image; the first drawing call must fill it with the shadow.
    juce::Image cache;
    auto image = paintInto(box.getWidth(), box.getHeight(),
                           [&](juce::Graphics& g) { lookAndFeel->drawCallOutBoxBackground(box, g, path, cache); });

    ASSERT_TRUE(cache.isValid());
    EXPECT_EQ(cache.getWidth(), box.getWidth());
    EXPECT_EQ(PixelProbe::argbAt(image, 60, 45), 0xffe5e5e5u);
    // The path begins at column 20, so any colour at column 17 comes from the shadow.
    EXPECT_GT(image.getPixelAt(17, 45).getAlpha(), 0) << "the shadow around the path";

    // Refers to the same pixel data as cache. Equality of juce::Image compares that reference, so
    // the check after the second call fails if the shadow was rendered into a new image.
    auto kept = cache;
    paintInto(box.getWidth(), box.getHeight(),
              [&](juce::Graphics& g) { lookAndFeel->drawCallOutBoxBackground(box, g, path, cache); });
    EXPECT_EQ(cache, kept);
}

} // namespace

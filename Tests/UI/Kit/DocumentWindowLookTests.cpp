/*
 * Checks how the look and feel draws dialog and document windows: the card, its shadow, the title
 * band and the title bar buttons. Window tests put a real window on the desktop, take a snapshot
 * of it and compare pixels at fixed points. Since a display may or may not support transparency,
 * one helper asks for a semi-transparent peer and a separate test covers the opaque form. The
 * button and long-title tests paint straight into an image, so they depend on neither mouse nor
 * display.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "Core/OrvantisDialogWindow.h"
#include "UI/Common/OrvantisLookAndFeel_DocumentWindowButton.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
namespace PixelProbe = halden::test::PixelProbe;

const juce::uint32 CARD = 0xffe5e5e5, TITLE_BAR = 0xfff2f2f2, TEXT = 0xff696969;

// The framework makes windows semi-transparent only where it can composite them; this one is
// asked for whatever the display offers, as on a desktop with a compositor.
void makeSemiTransparent(juce::ResizableWindow& window)
{
    // The opacity is changed first because addToDesktop derives the peer's transparency flag from
    // it. The window must already have a peer, whose other style flags are carried over.
    window.setOpaque(false);
    window.addToDesktop(window.getPeer()->getStyleFlags());
    ASSERT_NE(window.getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsSemiTransparent, 0);
}

// Makes the window visible and waits until it is showing before taking the picture, then saves the
// picture under the given name and returns it for probing.
juce::Image snapshotOnDesktop(juce::Component& window, const juce::String& name)
{
    window.setVisible(true);
    UiHarness::waitUntil([&] { return window.isShowing(); });
    auto image = UiHarness::snapshot(window);
    UiHarness::saveSnapshot(image, name);
    return image;
}

TEST(DialogWindowLook, DrawsACardWithShadowAndATitleBand)
{
    DefaultLookAndFeel lookAndFeel;
    Orvantis::OrvantisDialogWindow window("Export", true, true, false);
    window.setSize(400, 300);
    makeSemiTransparent(window);
    auto image = snapshotOnDesktop(window, "titled_400x300");

    EXPECT_EQ(PixelProbe::argbAt(image, 100, 20), TITLE_BAR) << "the band across the card's top";
    // The card starts 8 pixels in from the window's edge, so a band of 50 covers y from 8 to 57.
    // This probe at 40 is inside it, and the one at 62 is below it.
    EXPECT_EQ(PixelProbe::argbAt(image, 10, 40), TITLE_BAR);
    EXPECT_EQ(PixelProbe::argbAt(image, 200, 200), CARD);
    EXPECT_EQ(PixelProbe::argbAt(image, 10, 62), CARD) << "the band ends 50 below the card's top";
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
    // Two pixels outside the card's left edge, so it shows the shadow alone: visible, but fainter
    // than 0x4c.
    auto shadow = image.getPixelAt(6, 150);
    EXPECT_GT(shadow.getAlpha(), 0);
    EXPECT_LT(shadow.getAlpha(), 0x4c);
    EXPECT_LT(image.getPixelAt(8, 8).getAlpha(), 0x80) << "the card's corner is rounded";
}

TEST(DialogWindowLook, WithoutATitleBarShowsNoBand)
{
    DefaultLookAndFeel lookAndFeel;
    // The last argument leaves out the title bar. The point at y = 20, inside the band of a titled
    // window, must then have the card's colour.
    Orvantis::OrvantisDialogWindow window("Export", true, true, true);
    window.setSize(400, 300);
    makeSemiTransparent(window);
    auto image = snapshotOnDesktop(window, "untitled_400x300");

    EXPECT_EQ(PixelProbe::argbAt(image, 200, 20), CARD);
    EXPECT_EQ(PixelProbe::argbAt(image, 200, 150), CARD);
}

// Where the desktop cannot show see-through windows, the framework makes the dialog opaque.
TEST(DialogWindowLook, WithoutSeeThroughWindowsIsASquareOpaqueCard)
{
    if (juce::Desktop::canUseSemiTransparentWindows())
        GTEST_SKIP() << "this desktop shows see-through windows";

    struct Probe
    {
        juce::Point<int> point;
        juce::uint32 titled, untitled;
        const char* where;
    };
    // Each point has one colour for a titled window and one for an untitled one. Without
    // transparency the drawing reaches the window's edges, so the top corners take the band's
    // colour when there is a title bar. The far corners are at 399 and 299, the last pixels of a
    // 400 by 300 window.
    const Probe probes[] = {{{0, 0}, TITLE_BAR, CARD, "top left corner"},
                            {{399, 0}, TITLE_BAR, CARD, "top right corner"},
                            {{0, 299}, CARD, CARD, "bottom left corner"},
                            {{399, 299}, CARD, CARD, "bottom right corner"},
                            {{3, 150}, CARD, CARD, "where the shadow would be"},
                            {{100, 20}, TITLE_BAR, CARD, "the title band"},
                            {{10, 62}, CARD, CARD, "below the band"},
                            {{200, 200}, CARD, CARD, "inside"}};

    DefaultLookAndFeel lookAndFeel;
    for (bool noTitleBar : {false, true})
    {
        Orvantis::OrvantisDialogWindow window("Export", true, true, noTitleBar);
        window.setSize(400, 300);
        // Makes sure that the window really is opaque before its pixels are judged.
        ASSERT_EQ(window.getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsSemiTransparent, 0);
        auto image = snapshotOnDesktop(window, noTitleBar ? "opaque_untitled" : "opaque_titled");

        for (const auto& probe : probes)
            EXPECT_EQ(PixelProbe::argbAt(image, probe.point.x, probe.point.y),
                      noTitleBar ? probe.untitled : probe.titled)
                << probe.where << (noTitleBar ? " without" : " with") << " a title bar";
    }
}

TEST(DialogWindowLook, AnOpaqueWindowIsFilledWithItsBackgroundOnly)
{
    DefaultLookAndFeel lookAndFeel;
    juce::DocumentWindow window("Main", juce::Colour(0xff336699), juce::DocumentWindow::closeButton, true);
    window.setUsingNativeTitleBar(true);
    window.setSize(300, 200);
    auto image = snapshotOnDesktop(window, "opaque");

    // The corner has to match the centre: a window with an opaque background gets no margin,
    // shadow or rounded corner.
    EXPECT_EQ(PixelProbe::argbAt(image, 0, 0), 0xff336699u);
    EXPECT_EQ(PixelProbe::argbAt(image, 150, 100), 0xff336699u);
}

TEST(DialogWindowLook, PlacesTitleBarButtonsFromTheBarsEdge)
{
    DefaultLookAndFeel lookAndFeel;
    juce::DocumentWindow window("Tools", juce::Colours::transparentBlack, juce::DocumentWindow::allButtons, false);
    window.setTitleBarHeight(50);
    window.setSize(400, 300);

    auto* close = window.getCloseButton();
    ASSERT_NE(close, nullptr);
    // Takes the left border's thickness off both sides, which gives the width that the title bar
    // spans.
    auto bar = window.getLocalBounds().reduced(window.getBorderThickness().getLeft(), 0);
    // A bar of 50 less 4 pixels above and below leaves 42. With a border of b, the close button
    // runs from 346 - b to 396 - b. The maximise and minimise buttons follow to its left without
    // gaps.
    EXPECT_EQ(close->getHeight(), 42);
    EXPECT_EQ(close->getWidth(), 50);
    EXPECT_EQ(close->getY(), window.getBorderThickness().getTop() + 4);
    EXPECT_EQ(close->getRight(), bar.getRight() - 4);
    EXPECT_EQ(window.getMaximiseButton()->getRight(), close->getX());
    EXPECT_EQ(window.getMinimiseButton()->getRight(), window.getMaximiseButton()->getX());
    EXPECT_EQ(close->getName(), "close");
}

TEST(DialogWindowLook, CloseButtonSwapsColoursUnderTheMouseAndFadesWhenPressed)
{
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Button> made(lookAndFeel->createDocumentWindowButton(juce::DocumentWindow::closeButton));
    // The cast throws if the look and feel returns another kind of button. The pointer above still
    // owns the button; the window just holds it as a child and, being declared later, is destroyed
    // first.
    auto& button = dynamic_cast<Orvantis::OrvantisLookAndFeel_DocumentWindowButton&>(*made);
    juce::DocumentWindow window("Tools", juce::Colours::white, 0, false);
    window.setSize(200, 100);
    // Calls the Component version by name because ResizableWindow hides it with its own, which is
    // meant to steer callers to a content component.
    window.Component::addAndMakeVisible(button);
    button.setBounds(0, 0, 50, 42);

    struct Case
    {
        const char* label;
        bool highlighted, down;
        juce::uint32 background, glyph;
    };
    for (auto c : {Case{"normal", false, false, TITLE_BAR, TEXT}, Case{"over", true, false, TEXT, TITLE_BAR},
                   Case{"down", false, true, TITLE_BAR, 0x99696969}})
    {
        juce::Image image(juce::Image::ARGB, 50, 42, true);
        juce::Graphics g(image);
        // The mouse states are passed in directly, so no mouse has to be moved and the three cases
        // cannot affect each other.
        button.paintButton(g, c.highlighted, c.down);
        UiHarness::saveSnapshot(image, juce::String("close_") + c.label);

        EXPECT_EQ(PixelProbe::argbAt(image, 2, 2), c.background) << c.label;
        // The cross's centre; a pressed glyph at alpha 0x99 over the bar's colour.
        auto expectedGlyph = juce::Colour(c.background).overlaidWith(juce::Colour(c.glyph));
        EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(25, 21), expectedGlyph, 3))
            << c.label << std::hex << " " << image.getPixelAt(25, 21).getARGB();
    }
}

TEST(DialogWindowLook, TitleTextLongerThanItsSpaceStartsAtTheSpace)
{
    DefaultLookAndFeel lookAndFeel;
    juce::DocumentWindow window(juce::String::repeatedString("Long title ", 20), juce::Colours::white, 0, false);
    juce::Image image(juce::Image::ARGB, 300, 50, true);
    juce::Graphics g(image);
    // The title space starts at x = 20 and is 200 wide, so it ends at 220. The title is not asked
    // to be on the left, and centring a text this long would start it before 20.
    lookAndFeel->drawDocumentWindowTitleBar(window, g, 300, 50, 20, 200, nullptr, false);
    UiHarness::saveSnapshot(image, "long_title");

    // Below the rounded corners, where only the text differs from the bar.
    auto text =
        PixelProbe::findBoundsDifferentFrom(image.getClippedImage({0, 10, 300, 30}), juce::Colour(TITLE_BAR), 40);
    // The clipped image starts at x = 0, so these x values are those of the full image; y would be
    // off by 10. The right limit allows one pixel past 220.
    EXPECT_GE(text.getX(), 20);
    EXPECT_LE(text.getRight(), 221);
    EXPECT_EQ(PixelProbe::argbAt(image, 5, 45), TITLE_BAR);
}

} // namespace

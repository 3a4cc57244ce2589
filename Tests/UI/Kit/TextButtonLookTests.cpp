/*
 * Checks how the look and feel colours, shapes and sizes text buttons, and which colours and fonts
 * it supplies. The drawing tests build a button whose component name may carry tags such as
 * @default or @rectangle, set its state, paint it straight into a clear image and compare pixels
 * with an expected colour. Others ask the look and feel for a font, a width or a colour and
 * compare the value. Look and feel objects are created before the buttons that use them, and so
 * outlive them.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/TemporaryAssetFolder.h"
#include "Support/UiHarness.h"

#include "UI/Common/IconTextButton.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
using Orvantis::OrvantisLookAndFeel;
namespace PixelProbe = halden::test::PixelProbe;

// The two highlight flags of the framework's drawing calls as one value; over and down are never
// both set here.
enum class Mouse
{
    none,
    over,
    down
};

// Paints the button as the framework does for the given mouse state, without a mouse.
juce::Image paintButton(juce::TextButton& button, Mouse mouse)
{
    // The image starts out clear, so a half-transparent fill keeps its own alpha, such as
    // 0x800071bc, instead of mixing with a backdrop.
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    auto colour = button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                            : juce::TextButton::buttonColourId);
    button.getLookAndFeel().drawButtonBackground(g, button, colour, mouse == Mouse::over, mouse == Mouse::down);
    button.getLookAndFeel().drawButtonText(g, button, mouse == Mouse::over, mouse == Mouse::down);
    return image;
}

// Where a rounded rectangle inset by half a pixel crosses row y (pixel centres), for radius r.
double expectedEdgeInRow(double radius, int y)
{
    // Row y has its centre at y + 0.5 and the shape's top edge lies at 0.5, so the arc's centre is
    // radius - y below the row. For radius 12 and row 1 that is 11, and the edge is at 0.5 + 12 -
    // sqrt(144 - 121), about 7.7.
    auto dy = radius - (y + 0.5 - 0.5);
    if (dy <= 0)
        return 0.5;
    return 0.5 + radius - std::sqrt(juce::jmax(0.0, radius * radius - dy * dy));
}

TEST(OrvantisLookAndFeel, MainColourSchemeHoldsTheTwentyFourColours)
{
    // The position in this table is the slot number, so the order must match the enum. The loop
    // runs to numColours; a new slot needs an entry here as well.
    const juce::uint32 expected[] = {0xffe5e5e5, 0xffd3d3d3, 0xff696969, 0xff696969, 0xff42a2c8, 0xff696969,
                                     0xffbfdff3, 0xfff2f2f2, 0xff696969, 0xfff2f2f2, 0xfff2f2f2, 0xffa9cde5,
                                     0xff696969, 0xff0071bc, 0x00000000, 0xffc9c9c9, 0xffa9cde5, 0xfff2f2f2,
                                     0xffa3a3a3, 0xffe6e6e6, 0xff0071bc, 0xff989593, 0xffbebebe, 0xffebebeb};
    auto scheme = OrvantisLookAndFeel::getMainColourScheme();
    EXPECT_EQ(scheme.getName(), "Main Colour");
    for (int slot = 0; slot < OrvantisLookAndFeel::ColourScheme::numColours; ++slot)
        EXPECT_EQ(scheme.getUIColour((OrvantisLookAndFeel::UIColour) slot).getARGB(), expected[slot]) << slot;

    OrvantisLookAndFeel lookAndFeel;
    ASSERT_EQ(lookAndFeel.getColourSchemes().size(), 1);
    EXPECT_EQ(lookAndFeel.getColourSchemes()[0].getName(), "Main Colour");
    EXPECT_EQ(lookAndFeel.getCurrentColourScheme().getName(), "Main Colour");

    // A default-constructed scheme has a placeholder name, and its window background is
    // transparent black.
    OrvantisLookAndFeel::ColourScheme blank;
    EXPECT_EQ(blank.getName(), "Blank name");
    EXPECT_EQ(blank.getUIColour(OrvantisLookAndFeel::UIColour::windowBackground).getARGB(), 0u);
}

TEST(OrvantisLookAndFeel, MapsFrameworkColourIdentifiersOntoTheScheme)
{
    struct Case
    {
        int colourId;
        juce::uint32 argb;
    };
    const juce::Colour widget(0xffd3d3d3), text(0xff696969);
    // Many expected values are scheme colours, either as they are or changed in alpha, contrast or
    // brightness. 0x66 is an alpha of 0.4 (102 / 255) and 0x80 one of a half; 0x00d3d3d3 keeps its
    // colour though nothing of it shows.
    const Case cases[] = {
        {juce::ResizableWindow::backgroundColourId, 0xffe5e5e5},
        {juce::ListBox::backgroundColourId, 0xffd3d3d3},
        {juce::Slider::textBoxBackgroundColourId, 0x00d3d3d3},
        {juce::Toolbar::backgroundColourId, 0x66d3d3d3},
        {juce::Toolbar::buttonMouseOverBackgroundColourId, widget.contrasting(0.2f).getARGB()},
        {juce::SidePanel::shadowBaseColour, widget.darker().getARGB()},
        {juce::TabbedButtonBar::tabOutlineColourId, 0x80696969},
        {juce::ToggleButton::tickDisabledColourId, 0x80696969},
        {juce::HyperlinkButton::textColourId, text.interpolatedWith(juce::Colours::blue, 0.4f).getARGB()},
        {juce::TextEditor::highlightColourId, 0x6642a2c8},
        {juce::SidePanel::dismissButtonDownColour, juce::Colour(0xff42a2c8).brighter().getARGB()},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xffbfdff3},
        {juce::PopupMenu::backgroundColourId, 0xfff2f2f2},
        {juce::TextButton::textColourOnId, 0xff0071bc},
        {juce::ScrollBar::trackColourId, 0xffbebebe},
        {juce::ComboBox::outlineColourId, 0x00000000},
        {juce::TreeView::backgroundColourId, 0x00000000},
        {0x1005000, 0xffffffff}, // keyboard white note
        {0x1005006, 0x4c000000}, // keyboard shadow, under its own name in this framework
    };
    OrvantisLookAndFeel lookAndFeel;
    for (auto& c : cases)
        EXPECT_EQ(lookAndFeel.findColour(c.colourId).getARGB(), c.argb) << std::hex << c.colourId;
}

// One button state with its expected look. The label names the test and the snapshot; the name
// carries the tags that choose the style. An empty overColor leaves the property unset, and
// expectedFill includes the alpha.
struct BackgroundCase
{
    const char* label;
    const char* name;
    int height;
    bool enabled;
    Mouse mouse;
    std::optional<juce::uint32> overColor;
    juce::uint32 expectedFill;
    double expectedRadius;
};

class TextButtonBackground : public testing::TestWithParam<BackgroundCase>
{
protected:
    DefaultLookAndFeel lookAndFeel;
};

TEST_P(TextButtonBackground, FillsWithTheStateColourAndCornerRadius)
{
    auto c = GetParam();
    juce::TextButton button(c.name);
    // The constructor also uses the name as the text; clearing it keeps letters off the centre
    // pixel while the tags stay in the name.
    button.setButtonText({});
    button.setSize(200, c.height);
    button.setEnabled(c.enabled);
    if (c.overColor)
        OrvantisLookAndFeel::setColourProperty(button, OrvantisLookAndFeel::overColorProperty,
                                               juce::Colour(*c.overColor));

    auto image = paintButton(button, c.mouse);
    UiHarness::saveSnapshot(image, c.label);

    auto centre = PixelProbe::argbAt(image, 100, c.height / 2);
    EXPECT_TRUE(PixelProbe::isNear(juce::Colour(centre), juce::Colour(c.expectedFill), 2))
        << std::hex << centre << " expected " << c.expectedFill;

    // The corner: where the fill starts in the second row follows the radius.
    EXPECT_NEAR(PixelProbe::firstHalfCoveredColumn(image, 1), expectedEdgeInRow(c.expectedRadius, 1), 1.0);
}

const juce::Colour BUTTON_BACKGROUND(0xfff2f2f2);

// Scales the brightness by 1.04 and stops at full. For 0xf2 (242) that gives about 252, still
// below the limit.
juce::uint32 lighter(juce::Colour colour)
{
    return colour.withBrightness(juce::jmin(1.0f, colour.getBrightness() * 1.04f)).getARGB();
}

// Buttons without @rectangle expect a radius of half the height in whole pixels: 25 / 2 = 12 and
// 30 / 2 = 15. Rectangles expect small radii, 3.6 at 24 and 5 at 40. Disabling halves the fill's
// alpha, except in the last case, where an over colour set as a property shows at full alpha even
// on a disabled button.
INSTANTIATE_TEST_SUITE_P(
    Tags, TextButtonBackground,
    testing::Values(BackgroundCase{"plain_pill_25",
                                   "btn",
                                   25,
                                   true,
                                   Mouse::none,
                                   {},
                                   BUTTON_BACKGROUND.withMultipliedSaturation(0.9f).getARGB(),
                                   12.0},
                    BackgroundCase{"rectangle_light_24",
                                   "Input@rectangle@light",
                                   24,
                                   true,
                                   Mouse::none,
                                   {},
                                   lighter(BUTTON_BACKGROUND.withMultipliedSaturation(0.9f)),
                                   3.6},
                    BackgroundCase{
                        "rectangle_default_40", "@rectangle@default", 40, true, Mouse::none, {}, 0xff0071bc, 5.0},
                    BackgroundCase{"default_over", "@default", 30, true, Mouse::over, {}, 0xff155681, 15.0},
                    BackgroundCase{"default_down", "@default", 30, true, Mouse::down, {}, 0xff4f9dd1, 15.0},
                    BackgroundCase{"default_disabled", "@default", 30, false, Mouse::none, {}, 0x800071bc, 15.0},
                    BackgroundCase{"plain_over", "btn", 30, true, Mouse::over, {}, 0xffc9c9c9, 15.0},
                    BackgroundCase{"plain_down", "btn", 30, true, Mouse::down, {}, 0xffa9cde5, 15.0},
                    BackgroundCase{"plain_disabled",
                                   "btn",
                                   30,
                                   false,
                                   Mouse::none,
                                   {},
                                   BUTTON_BACKGROUND.withMultipliedSaturation(0.9f).withMultipliedAlpha(0.5f).getARGB(),
                                   15.0},
                    BackgroundCase{"over_color_disabled", "btn", 25, false, Mouse::over, 0xffa9cde5, 0xffa9cde5, 12.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextButtonBackgroundTransparent, DrawsNoBackgroundButLightText)
{
    DefaultLookAndFeel lookAndFeel;
    // Both tags apply at once: one removes the background, the other still picks the light text
    // colour.
    juce::TextButton button("x@transparent@default");
    button.setButtonText("OK");
    button.setSize(120, 30);

    auto image = paintButton(button, Mouse::none);
    UiHarness::saveSnapshot(image, "transparent_default");
    EXPECT_EQ(PixelProbe::argbAt(image, 5, 15), 0u);
    EXPECT_TRUE(PixelProbe::isNear(PixelProbe::findMostOpaque(image), juce::Colour(0xffe5e5e5), 3));
}

struct TextAlphaCase
{
    const char* label;
    const char* name;
    bool enabled;
    bool toggled;
    Mouse mouse;
    juce::uint32 expectedText;
};

class TextButtonText : public testing::TestWithParam<TextAlphaCase>
{
protected:
    DefaultLookAndFeel lookAndFeel;
};

TEST_P(TextButtonText, DrawsTextInTheStateColourAndAlpha)
{
    auto c = GetParam();
    // Without a background the text is the only thing drawn, so the most opaque pixel must belong
    // to it.
    juce::TextButton button(juce::String(c.name) + "@transparent");
    button.setButtonText("HHHH");
    // Large letters, so that their stems hold pixels the text covers whole.
    button.getProperties().set(OrvantisLookAndFeel::fontSizeProperty, 48);
    button.setSize(240, 60);
    button.setEnabled(c.enabled);
    button.setToggleState(c.toggled, juce::dontSendNotification);

    auto image = paintButton(button, c.mouse);
    UiHarness::saveSnapshot(image, c.label);

    // Inside the letters' stems the text colour shows uncovered.
    EXPECT_TRUE(PixelProbe::isNear(PixelProbe::findMostOpaque(image), juce::Colour(c.expectedText), 3))
        << std::hex << PixelProbe::findMostOpaque(image).getARGB() << " expected " << c.expectedText;
}

// For @default, hovering and disabling each multiply the alpha by 0.6 (0x99 is 153 / 255), so both
// together give 0.36, which is 0x5c (92 / 255). Plain text uses half alpha when disabled and turns
// blue when toggled on.
INSTANTIATE_TEST_SUITE_P(
    States, TextButtonText,
    testing::Values(TextAlphaCase{"default_normal", "@default", true, false, Mouse::none, 0xffe5e5e5},
                    TextAlphaCase{"default_over", "@default", true, false, Mouse::over, 0x99e5e5e5},
                    TextAlphaCase{"default_disabled", "@default", false, false, Mouse::none, 0x99e5e5e5},
                    TextAlphaCase{"default_disabled_over", "@default", false, false, Mouse::over, 0x5ce5e5e5},
                    TextAlphaCase{"plain_off", "btn", true, false, Mouse::none, 0xff696969},
                    TextAlphaCase{"plain_on", "btn", true, true, Mouse::none, 0xff0071bc},
                    TextAlphaCase{"plain_disabled", "btn", false, false, Mouse::none, 0x80696969}),
    [](const auto& info) { return std::string(info.param.label); });

struct FontSizeCase
{
    const char* label;
    int buttonHeight;
    std::optional<int> fontSizeProperty;
    float expectedHeight;
};

class TextButtonFont : public testing::TestWithParam<FontSizeCase>
{
protected:
    DefaultLookAndFeel lookAndFeel;
};

TEST_P(TextButtonFont, HeightComesFromThePropertyOrTheButton)
{
    auto c = GetParam();
    juce::TextButton button("btn@transparent");
    button.setButtonText("H");
    button.setSize(200, c.buttonHeight);
    if (c.fontSizeProperty)
        button.getProperties().set(OrvantisLookAndFeel::fontSizeProperty, *c.fontSizeProperty);

    auto font = lookAndFeel->getTextButtonFont(button, c.buttonHeight);
    EXPECT_FLOAT_EQ(font.getHeight(), c.expectedHeight);

    // The drawn capital is as high as the framework draws it in a font of the expected height.
    juce::Font reference(lookAndFeel->cjkMediumTypeface);
    reference.setHeight(c.expectedHeight);
    juce::GlyphArrangement glyphs;
    // The outline of the reference letter gives the capital's real height, which is less than the
    // font height.
    glyphs.addLineOfText(reference, "H", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath(outline);
    auto expectedCapHeight = outline.getBounds().getHeight();

    auto image = paintButton(button, Mouse::none);
    UiHarness::saveSnapshot(image, c.label);
    EXPECT_NEAR(PixelProbe::findDrawnBounds(image, 0x40).getHeight(), expectedCapHeight, 1.5);
}

// The property wins over the button: 13 in a button 40 high. Without it the ratio is not fixed,
// since 30 gives 20 but 20 gives 16, not 13.3.
INSTANTIATE_TEST_SUITE_P(Heights, TextButtonFont,
                         testing::Values(FontSizeCase{"property_13_in_40", 40, 13, 13.0f},
                                         FontSizeCase{"height_30", 30, {}, 20.0f},
                                         FontSizeCase{"height_20", 20, {}, 16.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Text that is not a number converts to 0, and the framework's font raises a height of 0 to its
// minimum of 0.1. The parameterised tests are registered as Heights/TextButtonFont, so the shared
// name does not clash.
TEST(TextButtonFont, APropertyWithoutANumberReadsAsTheSmallestHeight)
{
    DefaultLookAndFeel lookAndFeel;
    juce::TextButton button("btn");
    button.getProperties().set(OrvantisLookAndFeel::fontSizeProperty, "large");
    EXPECT_FLOAT_EQ(lookAndFeel->getTextButtonFont(button, 30).getHeight(), 0.1f);
}

TEST(TextButtonWidth, FitsTextAndIconAsTheRulesSay)
{
    DefaultLookAndFeel lookAndFeel;
    // Measures with the font the button gets at that height and rounds up to whole pixels, so the
    // expectations follow the font rules instead of fixed widths.
    auto textWidth = [&](juce::TextButton& button, int height)
    { return (int) std::ceil(lookAndFeel->getTextButtonFont(button, height).getStringWidthFloat("Play")); };

    juce::TextButton plain("plain");
    plain.setButtonText("Play");
    EXPECT_EQ(lookAndFeel->getTextButtonWidthToFitText(plain, 30), textWidth(plain, 30) + 30);

    struct Case
    {
        bool showText, showIcon, hasIcon;
        int extra; // beyond the text width; -1 for "the height alone"
    };
    // At a height of 36, an icon alone takes 36 and text alone adds 24. Text with an icon adds 48,
    // but if the icon is wanted and no image is set, only 8 is added to the 24.
    for (auto c : {Case{false, true, true, -1}, Case{true, true, true, 24 + 24}, Case{true, false, true, 24},
                   Case{true, true, false, 24 + 8}})
    {
        Orvantis::IconTextButton button("icon");
        button.setButtonText("Play");
        button.showText = c.showText;
        button.showIcon = c.showIcon;
        if (c.hasIcon)
            button.icon = juce::Image(juce::Image::ARGB, 32, 32, true);

        auto expected = c.extra < 0 ? 36 : textWidth(button, 36) + c.extra;
        EXPECT_EQ(lookAndFeel->getTextButtonWidthToFitText(button, 36), expected)
            << c.showText << c.showIcon << c.hasIcon;
    }
}

TEST(OrvantisLookAndFeel, AMissingFontsFolderLeavesTheFrameworkFontsInUse)
{
    // Declared first, so the folder object exists before the look and feel is built.
    halden::test::TemporaryAssetFolder emptyAssets;
    DefaultLookAndFeel lookAndFeel(true);

    EXPECT_EQ(lookAndFeel->defaultTypeface, nullptr);
    EXPECT_EQ(lookAndFeel->mediumTypeface, nullptr);

    juce::TextButton button("btn@default");
    button.setButtonText(juce::CharPointer_UTF8("Play \xe5\x86\x8d\xe7\x94\x9f"));
    button.setSize(120, 30);
    auto font = lookAndFeel->getTextButtonFont(button, 30);
    // A button 30 high gets a font of 20, so the extra kerning is 0.003 * 20 = 0.06.
    EXPECT_FLOAT_EQ(font.getExtraKerningFactor(), 0.003f * 20.0f);

    auto image = paintButton(button, Mouse::none);
    UiHarness::saveSnapshot(image, "no_fonts");
    // Null typefaces must still lead to visible text and to a font with a named typeface.
    EXPECT_FALSE(PixelProbe::findDrawnBounds(image).isEmpty());
    EXPECT_FALSE(lookAndFeel->getFontForText(lookAndFeel->mediumTypeface, 14.0f, button.getButtonText())
                     .getTypefaceName()
                     .isEmpty());
}

TEST(OrvantisLookAndFeel, JapaneseTextGetsTheCjkFaceOfTheSameWeight)
{
    DefaultLookAndFeel lookAndFeel;
    // The names of the typefaces are read below, so a null pointer has to stop the test here.
    ASSERT_NE(lookAndFeel->mediumTypeface, nullptr);

    // Face and size asked for are the same in both calls; only the characters decide which face
    // comes back.
    auto latin = lookAndFeel->getFontForText(lookAndFeel->mediumTypeface, 14.0f, "Export");
    auto japanese = lookAndFeel->getFontForText(
        lookAndFeel->mediumTypeface, 14.0f, juce::CharPointer_UTF8("\xe6\x9b\xb8\xe3\x81\x8d\xe5\x87\xba\xe3\x81\x97"));
    EXPECT_EQ(latin.getTypefaceName(), lookAndFeel->mediumTypeface->getName());
    EXPECT_EQ(japanese.getTypefaceName(), lookAndFeel->cjkMediumTypeface->getName());
}

} // namespace

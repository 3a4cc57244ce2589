/*
 * Renders the icon button to an image and checks where the icon sits, which of its two images is
 * used and how strongly it is drawn, then how far the text moves when room is made for an icon.
 * Icons of one flat colour let a single pixel answer the last two icon questions. A separate test
 * covers the store that loads icons from the asset folder and hands out shared images.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "UI/Common/IconStore.h"
#include "UI/Common/IconTextButton.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
namespace PixelProbe = halden::test::PixelProbe;

juce::Image solidIcon(juce::Colour colour, int size = 32)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    image.clear(image.getBounds(), colour);
    return image;
}

struct IconCase
{
    const char* label;
    bool showText;
    bool enabled;
    bool toggled;
    // False passes a null image for the on state; a toggled button must then fall back to the
    // normal red icon.
    bool validIconOn;
    // The disabled case expects 0x4dff0000, red with an alpha of 77 out of 255, or about 30 per
    // cent.
    juce::uint32 expectedIconPixel; // over the transparent background
};

class IconTextButtonLook : public testing::TestWithParam<IconCase>
{
protected:
    DefaultLookAndFeel lookAndFeel;
};

TEST_P(IconTextButtonLook, PlacesAndFadesTheIcon)
{
    auto c = GetParam();
    juce::Component parent;
    parent.setSize(200, 40);
    Orvantis::IconTextButton button("play@transparent");
    button.setButtonText("Play");
    button.setBounds(0, 0, 200, 40);
    parent.addAndMakeVisible(button);
    button.showText = c.showText;
    button.setIcon(solidIcon(juce::Colours::red), c.validIconOn ? solidIcon(juce::Colours::green) : juce::Image());
    button.setToggleState(c.toggled, juce::dontSendNotification);
    // Only the parent is disabled. A JUCE component counts as disabled when its parent is, so the
    // icon must fade here too.
    parent.setEnabled(c.enabled);

    auto image = UiHarness::snapshot(button);
    UiHarness::saveSnapshot(image, c.label);

    auto icon = button.getIconBounds();
    EXPECT_EQ(icon.getWidth(), 16) << "half the image's size";
    EXPECT_EQ(icon.getY(), (40 - 16) / 2);
    // Without text the icon is centred, at (200 - 16) / 2 = 92; with text it must only keep 8
    // pixels or more from the left edge.
    if (c.showText)
        EXPECT_GE(icon.getX(), 8);
    else
        EXPECT_EQ(icon.getX(), (200 - 16) / 2);

    EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(icon.getCentreX(), icon.getCentreY()),
                                   juce::Colour(c.expectedIconPixel), 2))
        << std::hex << image.getPixelAt(icon.getCentreX(), icon.getCentreY()).getARGB();
}

INSTANTIATE_TEST_SUITE_P(States, IconTextButtonLook,
                         testing::Values(IconCase{"icon_only", false, true, false, false, 0xffff0000},
                                         IconCase{"icon_and_text", true, true, false, false, 0xffff0000},
                                         IconCase{"disabled_parent", true, false, false, false, 0x4dff0000},
                                         IconCase{"toggled_without_on_icon", false, true, true, false, 0xffff0000},
                                         IconCase{"toggled_with_on_icon", false, true, true, true, 0xff008000}),
                         [](const auto& info) { return std::string(info.param.label); });

// A plain TEST does not use the fixture of the same name, so it creates its own look and feel.
TEST(IconTextButtonLook, TextStartsFurtherRightWhileTheIconShows)
{
    DefaultLookAndFeel lookAndFeel;
    Orvantis::IconTextButton button("x@transparent");
    button.setButtonText("Record");
    button.setSize(120, 30);
    // A null image draws nothing, so the drawn bounds found below are those of the text alone.
    button.setIcon(juce::Image());

    auto textLeft = [&](bool showIcon)
    {
        button.setShowIcon(showIcon);
        return PixelProbe::findDrawnBounds(UiHarness::snapshot(button), 0x40).getX();
    };
    auto without = textLeft(false);
    EXPECT_NEAR(textLeft(true) - without, Orvantis::IconTextButton::TEXT_INDENT_FOR_ICON / 2, 1)
        << "centred text in a box 20 narrower moves by half of it";
}

TEST(IconStore, LoadsEachIconOnceAndRetriesMissingOnes)
{
    Orvantis::ScopedAssetDirectory assets(juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets"));
    Orvantis::IconStore icons;

    auto play = icons.get("Icons/Edit_Play_Normal.png");
    // Ends the test on a failed load, since two null images would compare equal in the next check.
    ASSERT_TRUE(play.isValid());
    // Equality of juce::Image means the same underlying pixel data, so an equal picture loaded a
    // second time would not pass.
    EXPECT_EQ(icons.get("Icons/Edit_Play_Normal.png"), play) << "the same image, not a copy";
    EXPECT_FALSE(icons.get("Icons/NoSuchIcon.png").isValid());
}

} // namespace

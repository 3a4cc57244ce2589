/*
 * Checks the dialog window's layout, closing and rounded clipping, and the images a drawable
 * button gets for its states. A window sizes itself around the content held by its clipping
 * component, so the tests set or resize the content and read the bounds that result. Dialogs
 * delete themselves after closing while the message loop runs, which the tests watch with safe
 * pointers. The button tests put a button into one state at a time with imageFor and compare what
 * brightness measures of the image shown.
 */
#include "Support/MessageLoop.h"
#include "Support/TemporaryAssetFolder.h"

#include "Core/Utilities.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::TemporaryAssetFolder;

std::unique_ptr<juce::Component> makeContent(int width, int height)
{
    auto content = std::make_unique<juce::Component>();
    content->setSize(width, height);
    return content;
}

TEST(OrvantisDialogWindow, FitsItsContentInsideTheBorderAndTitleBar)
{
    struct Case
    {
        bool noTitleBar;
        int expectedTop;
    };
    // Without a title bar the content starts below the 8 pixel border, and with one 50 pixels
    // lower at 58. Content of 300 by 200 thus gives a width of 8 + 300 + 8 = 316 and a height of
    // 216 or 266.
    for (const auto& c : {Case{true, 8}, Case{false, 58}})
    {
        Orvantis::OrvantisDialogWindow window("Title", true, false, c.noTitleBar);
        window.getClippingComponent().setContent(makeContent(300, 200));

        EXPECT_EQ(window.getWidth(), 316);
        EXPECT_EQ(window.getHeight(), 200 + c.expectedTop + 8);
        EXPECT_EQ(window.getClippingComponent().getBounds(), juce::Rectangle<int>(8, c.expectedTop, 300, 200));
        EXPECT_EQ(window.getClippingComponent().getContent()->getBounds(), juce::Rectangle<int>(300, 200));
        EXPECT_FALSE(window.isResizable());
        EXPECT_FALSE(window.isUsingNativeTitleBar());
    }
}

TEST(OrvantisDialogWindow, FollowsItsContentsSize)
{
    Orvantis::OrvantisDialogWindow window("Title", true, false, true);
    window.getClippingComponent().setContent(makeContent(300, 200));

    window.getClippingComponent().getContent()->setSize(400, 250);

    EXPECT_EQ(window.getClippingComponent().getBounds(), juce::Rectangle<int>(8, 8, 400, 250));
    EXPECT_EQ(window.getWidth(), 416);
    EXPECT_EQ(window.getHeight(), 266);
}

TEST(OrvantisDialogWindow, ClosingHidesAndAModalWindowDeletesItself)
{
    // The window is on the heap because entering the modal state with true as the last argument
    // makes it delete itself when dismissed; the safe pointer then turns null.
    juce::Component::SafePointer<Orvantis::OrvantisDialogWindow> window(
        new Orvantis::OrvantisDialogWindow("Title", true, true, false));
    window->getClippingComponent().setContent(makeContent(100, 80));
    window->enterModalState(false, nullptr, true);
    ASSERT_TRUE(window->isCurrentlyModal());

    window->closeButtonPressed();

    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return window == nullptr; }, 2000));
}

TEST(ClippingComponent, RoundsAllCornersWithoutATitleBarAndOnlyTheBottomOnesUnderOne)
{
    for (bool noTitleBar : {true, false})
    {
        Orvantis::ClippingComponent holder(noTitleBar);
        holder.setSize(200, 100);
        const auto path = holder.getClipPath();

        // The points lie half a pixel inside each corner, where a rounded corner cuts them off and
        // a square one keeps them.
        EXPECT_EQ(path.contains(0.5f, 0.5f), !noTitleBar) << noTitleBar;
        EXPECT_EQ(path.contains(199.5f, 0.5f), !noTitleBar) << noTitleBar;
        EXPECT_FALSE(path.contains(0.5f, 99.5f));
        EXPECT_FALSE(path.contains(199.5f, 99.5f));
        EXPECT_TRUE(path.contains(100.0f, 50.0f));
    }
}

TEST(ShowModalDialog, CentresTheDialogAndEscapeClosesAndDeletesIt)
{
    // The dialog takes ownership of the content, so this pointer just watches it and turns null
    // once it is deleted with the window.
    juce::Component::SafePointer<juce::Component> content(new juce::Component());
    content->setSize(240, 120);
    Orvantis::showModalDialog("Dialog", std::unique_ptr<juce::Component>(content.getComponent()));

    auto* window = dynamic_cast<Orvantis::OrvantisDialogWindow*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Dialog");
    EXPECT_EQ(window->getClippingComponent().getContent(), content.getComponent());
    EXPECT_EQ(window->getHeight(), 120 + 50 + 8 + 8);

    // No window is active in the test, and there is no main window: the display's middle.
    auto centre = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    // Halving an odd width or height rounds, so the centres may differ by a pixel.
    EXPECT_LE(window->getScreenBounds().getCentre().getDistanceFrom(centre), 1);

    EXPECT_TRUE(static_cast<juce::Component*>(window)->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return content == nullptr; }, 2000));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

// Draws the image onto a transparent canvas and reads an inner pixel. Alpha times brightness makes
// a faded image count as darker too: white at half opacity gives about 0.5, as does opaque
// mid-grey. The drawable must not be null.
float brightness(const juce::Drawable* drawable)
{
    juce::Image canvas(juce::Image::ARGB, 4, 4, true);
    {
        // The graphics context must end before the pixel is read, so that the drawing has reached
        // the image.
        juce::Graphics g(canvas);
        drawable->drawAt(g, 0.0f, 0.0f, 1.0f);
    }
    auto pixel = canvas.getPixelAt(2, 2);
    return pixel.getFloatAlpha() * pixel.getBrightness();
}

juce::Drawable* imageFor(juce::DrawableButton& button, bool on, bool enabled, bool over, bool down)
{
    button.setToggleState(on, juce::dontSendNotification);
    button.setEnabled(enabled);
    // The state is set last because a change of enablement makes a button work out its state anew.
    // Down wins when over is also true.
    button.setState(down ? juce::Button::buttonDown : over ? juce::Button::buttonOver : juce::Button::buttonNormal);

    // The button shows the image of its state as its one visible child.
    for (auto* child : button.getChildren())
        if (auto* drawable = dynamic_cast<juce::Drawable*>(child); drawable != nullptr && drawable->isVisible())
            return drawable;

    return nullptr;
}

TEST(SetDrawableButtonImages, DerivesEveryUnnamedStateFromTheNormalImage)
{
    TemporaryAssetFolder assets;
    // Mid-grey leaves room for a derived image to be lighter as well as darker.
    assets.addPng("Icons/Derived_Test_Normal.png", juce::Colour(0xff808080), 4, 4);
    juce::DrawableButton button("button", juce::DrawableButton::ImageRaw);
    button.setSize(4, 4);

    Orvantis::setDrawableButtonImages(button, "Icons/Derived_Test_Normal.png", {}, {}, {}, {}, {}, {}, {});

    const auto normal = brightness(imageFor(button, false, true, false, false));
    EXPECT_GT(brightness(imageFor(button, false, true, true, false)), normal);
    EXPECT_LT(brightness(imageFor(button, false, true, false, true)), normal);
    EXPECT_LT(brightness(imageFor(button, false, false, false, false)), normal);

    const auto normalOn = brightness(imageFor(button, true, true, false, false));
    EXPECT_LT(normalOn, normal);
    EXPECT_FLOAT_EQ(brightness(imageFor(button, true, true, true, false)), normalOn);
    EXPECT_FLOAT_EQ(brightness(imageFor(button, true, true, false, true)), normalOn);
    EXPECT_LT(brightness(imageFor(button, true, false, false, false)), normalOn);
    EXPECT_EQ(button.getEdgeIndent(), 0);
}

TEST(SetDrawableButtonImages, ANamedOnImageIsTheBaseOfTheOtherOnStates)
{
    TemporaryAssetFolder assets;
    assets.addPng("Icons/Named_Test_Normal.png", juce::Colour(0xff808080), 4, 4);
    assets.addPng("Icons/Named_Test_On.png", juce::Colour(0xffffffff), 4, 4);
    juce::DrawableButton button("button", juce::DrawableButton::ImageRaw);
    button.setSize(4, 4);

    Orvantis::setDrawableButtonImages(button, "Icons/Named_Test_Normal.png", {}, {}, {}, "Icons/Named_Test_On.png",
                                      {}, {}, {});

    const auto normalOn = brightness(imageFor(button, true, true, false, false));
    // The opaque white image gives 1.0 times 1.0, while the grey normal image would give about
    // 0.5.
    EXPECT_FLOAT_EQ(normalOn, 1.0f);
    EXPECT_LT(brightness(imageFor(button, true, true, true, false)), normalOn);
    EXPECT_GT(brightness(imageFor(button, true, true, true, false)), 0.8f); // darkened white, not the grey
    EXPECT_LT(brightness(imageFor(button, true, false, false, false)), normalOn);
}

} // namespace

/*
 * Checks how toggle buttons, text editors, combo boxes and sliders are drawn and laid out by the
 * look and feel. Each test creates the look and feel first, then the widgets, sets their state and
 * compares pixels, positions or colours. Tests that depend on focus or hovering put the widgets
 * into a harness window; the others work on the widget alone. The last test shows the widgets side
 * by side in one window and spot-checks three pixels.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
using Orvantis::OrvantisLookAndFeel;
namespace PixelProbe = halden::test::PixelProbe;

const juce::uint32 WIDGET_BACKGROUND = 0xffd3d3d3, OUTLINE = 0xff696969;

TEST(ToggleButtonLook, SizesTheTickBoxAndFontByHeight)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        int height;
        float fontSize;
    };
    for (auto c : {Case{24, 20.0f}, Case{10, 9.0f}})
    {
        juce::ToggleButton toggle("Sync time");
        toggle.setSize(200, c.height);
        lookAndFeel->changeToggleButtonWidthToFitText(toggle);
        auto textWidth = (int) std::ceil(juce::Font(c.fontSize).getStringWidthFloat("Sync time"));
        // The width is the text plus a tick box of 1.1 times the font size plus 14: 22 + 14 = 36
        // at size 20, and 10 + 14 = 24 at size 9, where 9.9 rounds up.
        EXPECT_EQ(toggle.getWidth(), textWidth + juce::roundToInt(1.1f * c.fontSize) + 14) << c.height;
    }

    juce::ToggleButton toggle("Sync time");
    toggle.setSize(200, 24);
    toggle.setToggleState(true, juce::dontSendNotification);
    auto image = UiHarness::snapshot(toggle);
    UiHarness::saveSnapshot(image, "ticked_24");

    // The box: 22 across at (4, 1); its outline in the text colour at half alpha.
    // The outline's one-pixel stroke straddles the box's edges.
    auto box = PixelProbe::findDrawnBounds(image.getClippedImage({0, 0, 30, 24}), 0x30);
    // Half of 22 is 11, so the centre lies at (15, 12); the stroke adds half a pixel on each side,
    // hence 22 + 1.
    EXPECT_NEAR(box.getCentreX(), 4 + 11, 1);
    EXPECT_NEAR(box.getCentreY(), 1 + 11, 1);
    EXPECT_NEAR(box.getWidth(), 22 + 1, 1.5);
    // This area lies inside the outline, from 7 to 23 across in a box from 4 to 26, and the higher
    // threshold leaves out anything at half alpha, so only the tick can be found.
    auto tick = PixelProbe::findDrawnBounds(image.getClippedImage({7, 5, 16, 14}), 0xa0);
    EXPECT_FALSE(tick.isEmpty()) << "the tick inside the box";
}

TEST(TextEditorLook, ShowsTheFocusedColourOnlyWhileEditableAndFocused)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Component holder;
    holder.setSize(300, 100);
    juce::TextEditor editor, other;
    editor.setBounds(10, 10, 200, 32);
    other.setBounds(10, 60, 200, 32);
    holder.addAndMakeVisible(editor);
    holder.addAndMakeVisible(other);
    OrvantisLookAndFeel::setColourProperty(editor, OrvantisLookAndFeel::focusedBackgroundColorProperty,
                                           juce::Colour(0xffffffff));
    UiHarness ui(holder);

    // Takes a new snapshot on each call. The editor is empty, so its middle shows plain
    // background.
    auto background = [&] { return PixelProbe::argbAt(UiHarness::snapshot(editor), 100, 16); };
    // The window gave the first editor the focus; take it away first.
    ui.click(other);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return other.hasKeyboardFocus(true); }));
    EXPECT_EQ(background(), WIDGET_BACKGROUND);

    ui.click(editor);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return editor.hasKeyboardFocus(true); }));
    EXPECT_EQ(background(), 0xffffffffu);
    UiHarness::saveSnapshot(holder, "focused");

    // Still focused, but read-only: one condition missing is enough to lose the focused colour.
    editor.setReadOnly(true);
    EXPECT_EQ(background(), WIDGET_BACKGROUND);

    // Move the focus away before making the editor editable again, so that now only the focus is
    // missing.
    ui.click(other);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return other.hasKeyboardFocus(true); }));
    editor.setReadOnly(false);
    EXPECT_EQ(background(), WIDGET_BACKGROUND);
}

TEST(TextEditorLook, InsideAnAlertWindowIsSquareWithABottomLine)
{
    DefaultLookAndFeel lookAndFeel;
    juce::AlertWindow alert("Name", "Enter a name", juce::MessageBoxIconType::NoIcon);
    alert.addTextEditor("name", "Episode");
    auto& editor = *alert.getTextEditor("name");
    // The framework gives an alert's editors the combo box outline, transparent in this look.
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colour(OUTLINE));
    auto image = UiHarness::snapshot(editor);
    UiHarness::saveSnapshot(image, "in_alert");

    EXPECT_EQ(PixelProbe::argbAt(image, 0, 0), WIDGET_BACKGROUND) << "square corners";
    EXPECT_EQ(PixelProbe::argbAt(image, editor.getWidth() / 2, editor.getHeight() - 1), OUTLINE);
}

TEST(ComboBoxLook, ShowsItsNameAsACaptionFromFortyTwoPixels)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        int height;
        juce::Point<int> textOrigin;
    };
    // 42 is the first height with a caption, which pushes the text to (14, 9); at 41 the text
    // starts at (1, 1).
    for (auto c : {Case{42, {14, 9}}, Case{41, {1, 1}}})
    {
        juce::ComboBox box("Format");
        box.addItem("MP3", 1);
        box.setSelectedId(1);
        box.setSize(220, c.height);

        // The combo box's first child is the label that holds its text; the look and feel places
        // it.
        auto* label = dynamic_cast<juce::Label*>(box.getChildComponent(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), c.textOrigin) << c.height;
        EXPECT_EQ(label->getWidth(), 220 - 30);

        auto image = UiHarness::snapshot(box);
        UiHarness::saveSnapshot(image, "height_" + juce::String(c.height));
        // A strip above the item's text. It must hold something at 42 and nothing at 41, so the
        // text itself may not reach into it.
        auto caption =
            PixelProbe::findBoundsDifferentFrom(image.getClippedImage({10, 3, 60, 12}), juce::Colour(0xfff2f2f2), 30);
        EXPECT_EQ(caption.isEmpty(), c.height < 42) << c.height;

        // The arrow's body, 20 left of the right edge.
        EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(220 - 20, c.height / 2 - 2),
                                       juce::Colour(0xfff2f2f2).overlaidWith(juce::Colour(0xe6696969)), 6));
    }
}

TEST(ComboBoxLook, InsideAChoicePropertyHasSquareCorners)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Value value(1);
    juce::ChoicePropertyComponent property(value, "Format", {"WAV", "MP3"}, {1, 2});
    property.setSize(300, 30);
    // The box is made by the property component, so it is reached as a child and its type checked
    // before use.
    auto* box = property.getChildComponent(0);
    ASSERT_NE(dynamic_cast<juce::ComboBox*>(box), nullptr);
    auto image = UiHarness::snapshot(*box);
    EXPECT_EQ(PixelProbe::argbAt(image, 0, 0), 0xfff2f2f2u);
}

TEST(SliderLook, HorizontalTracksAndThumbUseTheSliderColours)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        const char* label;
        double value;
        bool enabled;
    };
    for (auto c : {Case{"middle", 0.5, true}, Case{"leftmost", 0.0, true}, Case{"disabled", 0.5, false}})
    {
        juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setRange(0.0, 1.0);
        slider.setValue(c.value);
        slider.setEnabled(c.enabled);
        slider.setBounds(0, 0, 200, 20);
        EXPECT_EQ(lookAndFeel->getSliderThumbRadius(slider), 12);

        auto image = UiHarness::snapshot(slider);
        UiHarness::saveSnapshot(image, c.label);
        // Disabling halves the alpha of the track, the background and the thumb alike.
        auto k = c.enabled ? 1.0f : 0.5f;
        auto track = juce::Colour(0xff0071bc).withMultipliedAlpha(k);
        auto background = juce::Colour(0xffa3a3a3).withMultipliedAlpha(k);

        // The slider's own layout gives the thumb's centre; the track stops 6 before it.
        auto thumbX = juce::roundToInt(slider.getPositionOfValue(c.value));
        // At half alpha the background track shows through what lies over it.
        auto thumb = juce::Colour(0xffe6e6e6).withMultipliedAlpha(k);
        EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(thumbX, 10), background.overlaidWith(thumb), 3)) << c.label;
        // At the lowest value no part of the track is filled, so there is nothing to the left to
        // check.
        if (c.value > 0.0)
        {
            // 20 pixels are clear of the thumb's radius of 12. At 0.5 the thumb sits near 100, so
            // the samples lie near 80 and 120.
            EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(thumbX - 20, 10), background.overlaidWith(track), 3))
                << c.label;
        }
        EXPECT_TRUE(PixelProbe::isNear(image.getPixelAt(thumbX + 20, 10), background, 3)) << c.label;
    }
}

TEST(SliderLook, TheValueLabelHasItsOwnColours)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Slider slider("Volume");
    // The caller owns the returned label, so it goes into a unique_ptr.
    std::unique_ptr<juce::Label> label(lookAndFeel->createSliderTextBox(slider));
    EXPECT_EQ(label->getName(), "SliderLabel - Volume");
    EXPECT_EQ(label->findColour(juce::Label::textColourId).getARGB(), 0xff6a6a6au);
    EXPECT_EQ(label->findColour(juce::Label::backgroundColourId).getARGB(), 0xffd4d4d4u);
    EXPECT_EQ(label->getJustificationType(), juce::Justification::centred);
}

TEST(WidgetGallery, EveryWidgetDrawsInARealWindow)
{
    DefaultLookAndFeel lookAndFeel;
    juce::Component gallery;
    gallery.setSize(460, 330);

    juce::TextButton normal("Cancel"), blue("OK@default"), rect("Input@rectangle@light");
    juce::ToggleButton toggle("Synchronise the clock");
    juce::TextEditor editor;
    juce::ComboBox captioned("Format"), plain;
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
    juce::Slider range(juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    juce::ScrollBar scroll(false);

    // These names hold tags, so the shown text has to be set; for the first button the name serves
    // as its text.
    blue.setButtonText("OK");
    rect.setButtonText("Input 1");
    toggle.setToggleState(true, juce::dontSendNotification);
    editor.setText("Episode 12");
    for (auto* box : {&captioned, &plain})
    {
        box->addItemList({"WAV", "MP3", "MP4"}, 1);
        box->setSelectedId(2);
    }
    slider.setRange(-60.0, 6.0);
    slider.setValue(-12.0);
    range.setRange(0.0, 10.0);
    range.setMinAndMaxValues(2.0, 7.0);
    scroll.setRangeLimits(0.0, 100.0);
    scroll.setCurrentRange(30.0, 20.0);

    // Both arrays go together by index: widget i gets place i, so a change to one needs the same
    // change in the other.
    juce::Component* widgets[] = {&normal,    &blue,  &rect,   &toggle, &editor,
                                  &captioned, &plain, &slider, &range,  &scroll};
    juce::Rectangle<int> places[] = {{10, 10, 120, 30},  {140, 10, 120, 30}, {270, 10, 120, 24},  {10, 50, 260, 24},
                                     {10, 85, 260, 32},  {10, 125, 220, 42}, {240, 125, 200, 30}, {10, 180, 300, 24},
                                     {10, 215, 300, 24}, {10, 255, 300, 8}};
    for (size_t i = 0; i < std::size(widgets); ++i)
    {
        widgets[i]->setBounds(places[i]);
        gallery.addAndMakeVisible(widgets[i]);
    }

    UiHarness ui(gallery);
    // Leaves the mouse on the first button, so that the snapshot holds one hovered widget.
    ui.moveMouse(normal, {60, 15});
    auto image = UiHarness::snapshot(ui.getWindow());
    UiHarness::saveSnapshot(image, "gallery");

    // In window coordinates, which match the gallery's: x = 150 is 10 pixels into the blue button,
    // left of its text.
    EXPECT_EQ(PixelProbe::argbAt(image, 150, 25), 0xff0071bcu);
    EXPECT_EQ(PixelProbe::argbAt(image, 20, 25), 0xffc9c9c9u) << "the hovered button";
    EXPECT_EQ(PixelProbe::argbAt(image, 400, 300), 0xffe5e5e5u) << "the window background";
}

} // namespace

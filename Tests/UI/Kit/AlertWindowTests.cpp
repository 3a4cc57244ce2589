/*
 * Checks the alert box that the look and feel builds, first as an unshown component and then as a
 * live modal window. The layout and shortcut tests build a window through makeAlert, pick out its
 * buttons with buttonsOf and compare sizes, positions and registered keys. The key test goes
 * through JuceDialogService instead, so it has to wait for the message loop before and after the
 * key press. The drawing tests render a snapshot and probe single pixels, once with transparency
 * forced on and once on a desktop that has none.
 */
#include "Support/DefaultLookAndFeel.h"
#include "Support/PixelProbe.h"
#include "Support/UiHarness.h"

#include "UI/Common/JuceDialogService.h"
#include "UI/Common/OrvantisAlertWindow.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::DefaultLookAndFeel;
using halden::test::UiHarness;
namespace PixelProbe = halden::test::PixelProbe;

// Looks at direct children alone and keeps their order, so the indices used by the tests follow
// the order in which the buttons became children of the window.
juce::Array<juce::TextButton*> buttonsOf(juce::Component& window)
{
    juce::Array<juce::TextButton*> buttons;
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            buttons.add(button);
    return buttons;
}

std::unique_ptr<juce::AlertWindow> makeAlert(DefaultLookAndFeel& lookAndFeel, const juce::String& title,
                                             juce::MessageBoxIconType icon, const juce::StringArray& buttons)
{
    // An index past the end of a StringArray gives an empty string, so one or two texts are
    // enough; the button count passed along says how many are real. The caller owns the returned
    // window, hence the unique_ptr. The message is repeated in the layout test for its comparison
    // window, so the two texts must change together.
    return std::unique_ptr<juce::AlertWindow>(lookAndFeel->createAlertWindow(
        title, "The file could not be written.", buttons[0], buttons[1], buttons[2], icon, buttons.size(), nullptr));
}

TEST(OrvantisAlertWindow, GrowsTheFrameworksLayoutAndMovesTheButtons)
{
    DefaultLookAndFeel lookAndFeel;
    for (auto count : {1, 2, 3})
    {
        juce::StringArray texts{"OK", "Discard", "Cancel"};
        // The range is clipped to the array's end: a count of 1 leaves "OK", 2 leaves "OK" and
        // "Discard", and 3 removes nothing.
        texts.removeRange(count, 3);
        auto alert = makeAlert(lookAndFeel, "Title", juce::MessageBoxIconType::WarningIcon, texts);

        // The framework's own window with the same content and the same button widths.
        juce::AlertWindow plain("Title", "The file could not be written.", juce::MessageBoxIconType::WarningIcon);
        for (int i = 0; i < count; ++i)
            plain.addButton(texts[i], i);

        // The expected size is relative to the framework's own layout, so the check holds whatever
        // the font makes of the text.
        EXPECT_EQ(alert->getWidth(), plain.getWidth() + 50) << count;
        EXPECT_EQ(alert->getHeight(), plain.getHeight() + 50) << count;

        auto ours = buttonsOf(*alert), theirs = buttonsOf(plain);
        ASSERT_EQ(ours.size(), count);
        for (int i = 0; i < count; ++i)
        {
            // Of the 50 extra pixels across, 25 go to the left of the buttons, which keeps the row
            // centred. Of the 50 extra down, 32 go above the buttons and 18 are left below them.
            EXPECT_EQ(ours[i]->getPosition(), theirs[i]->getPosition() + juce::Point<int>(25, 32)) << count << i;
            EXPECT_EQ(ours[i]->getHeight(), 36);
            EXPECT_GE(ours[i]->getWidth(), 100);
        }
        EXPECT_EQ(ours[0]->getName(), "@default");
        UiHarness::saveSnapshot(*alert, juce::String(count) + "_buttons");
        // The cast to a reference throws if the look and feel made another window type, which
        // fails the test. The content keeps 8 pixels free at each side and 16 at the bottom, but
        // starts at the very top.
        EXPECT_EQ(dynamic_cast<Orvantis::OrvantisAlertWindow&>(*alert).getContentComponent()->getBounds(),
                  juce::Rectangle<int>(8, 0, alert->getWidth() - 16, alert->getHeight() - 16));
    }
}

TEST(OrvantisAlertWindow, ButtonWidthsFitTheirTextInTheButtonFont)
{
    DefaultLookAndFeel lookAndFeel;
    auto longText = juce::String("Discard all the changes");
    auto alert = makeAlert(lookAndFeel, {}, juce::MessageBoxIconType::NoIcon, {"OK", longText});
    auto buttons = buttonsOf(*alert);

    auto font = lookAndFeel->getTextButtonFont(*buttons[1], 36);
    EXPECT_EQ(buttons[0]->getWidth(), 100);
    // The text width is rounded up before 36 pixels of padding are added, so a fractional width
    // never cuts the text. "OK" is short enough to fall back on the minimum of 100.
    EXPECT_EQ(buttons[1]->getWidth(), (int) std::ceil(font.getStringWidthFloat(longText)) + 36);
}

TEST(OrvantisAlertWindow, ShortcutsFollowTheButtonCount)
{
    DefaultLookAndFeel lookAndFeel;
    const juce::KeyPress escape(juce::KeyPress::escapeKey), enter(juce::KeyPress::returnKey);
    auto letter = [](char c) { return juce::KeyPress(c, 0, 0); };

    // A single button takes both keys, so either one closes the box.
    auto one = makeAlert(lookAndFeel, {}, juce::MessageBoxIconType::InfoIcon, {"OK"});
    auto oneButtons = buttonsOf(*one);
    EXPECT_TRUE(oneButtons[0]->isRegisteredForShortcut(escape));
    EXPECT_TRUE(oneButtons[0]->isRegisteredForShortcut(enter));

    // With two buttons, return belongs to the first and escape to the second, and each also
    // answers to the first letter of its text in lower case.
    auto two = makeAlert(lookAndFeel, {}, juce::MessageBoxIconType::QuestionIcon, {"Yes", "No"});
    auto twoButtons = buttonsOf(*two);
    EXPECT_TRUE(twoButtons[0]->isRegisteredForShortcut(enter));
    EXPECT_TRUE(twoButtons[0]->isRegisteredForShortcut(letter('y')));
    EXPECT_TRUE(twoButtons[1]->isRegisteredForShortcut(escape));
    EXPECT_TRUE(twoButtons[1]->isRegisteredForShortcut(letter('n')));

    // "Save" and "Skip" start with the same letter on purpose: the first button gets it and the
    // second must not, or one key would have two meanings. Escape moves to the third button, whose
    // command ID of 0 is the result it gives.
    auto three = makeAlert(lookAndFeel, {}, juce::MessageBoxIconType::QuestionIcon, {"Save", "Skip", "Cancel"});
    auto threeButtons = buttonsOf(*three);
    EXPECT_TRUE(threeButtons[0]->isRegisteredForShortcut(letter('s')));
    EXPECT_FALSE(threeButtons[1]->isRegisteredForShortcut(letter('s')));
    EXPECT_TRUE(threeButtons[2]->isRegisteredForShortcut(escape));
    EXPECT_EQ(threeButtons[2]->getCommandID(), 0);
}

TEST(OrvantisAlertWindow, KeysAnswerAShownBoxThroughItsWindow)
{
    // Declared first, so it is destroyed after the service, the harness and the component that
    // follow it.
    DefaultLookAndFeel lookAndFeel;
    juce::Component anchor;
    anchor.setSize(300, 200);
    UiHarness ui(anchor);
    Orvantis::JuceDialogService dialogs(std::make_unique<Orvantis::RefusingWebAddressLauncher>());

    struct Case
    {
        juce::KeyPress key;
        int expected;
    };
    for (auto c :
         {Case{juce::KeyPress(juce::KeyPress::returnKey), 1}, Case{juce::KeyPress(juce::KeyPress::escapeKey), 0}})
    {
        std::optional<bool> answer;
        dialogs.askOkCancel(juce::MessageBoxIconType::QuestionIcon, "Delete", "Delete the project?",
                            [&](bool ok) { answer = ok; });

        juce::Component* box = nullptr;
        // The box opens through the message loop, so it is not there when askOkCancel returns.
        // Waiting for the focus as well matters, because a key pressed earlier would not reach the
        // box. The focus may sit on the box or on one of its children.
        ASSERT_TRUE(UiHarness::waitUntil(
            [&]
            {
                box = juce::Component::getCurrentlyModalComponent();
                return box != nullptr && box->isShowing() && box->hasKeyboardFocus(true);
            }));
        UiHarness::saveSnapshot(*box, "shown_ok_cancel");

        ui.pressKey(c.key);
        // The callback writes to a variable of this loop pass, so the answer has to arrive before
        // the pass ends and the next box is opened.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected == 1);
    }
}

TEST(OrvantisAlertWindow, DrawsACardWithShadowAndIcon)
{
    DefaultLookAndFeel lookAndFeel;
    struct Case
    {
        const char* label;
        juce::MessageBoxIconType icon;
        juce::Point<int> insideIcon; // beside the glyph
        juce::uint32 iconColour;     // blended over the card
    };
    const juce::Colour card(0xffe5e5e5);
    // The expected colours are worked out as a blend, not written down. For the information icon,
    // 70% of 0071bc over the e5 card gives about 69, 148, 200; for the question icon, 30% black
    // gives a grey of about 160. The comparison further down allows 8 for rounding.
    for (auto c : {Case{"information",
                        juce::MessageBoxIconType::InfoIcon,
                        {36, 60},
                        card.interpolatedWith(juce::Colour(0xff0071bc), 0.7f).getARGB()},
                   Case{"warning",
                        juce::MessageBoxIconType::WarningIcon,
                        {38, 72},
                        card.interpolatedWith(juce::Colour(0xffdc9a00), 0.7f).getARGB()},
                   Case{"question",
                        juce::MessageBoxIconType::QuestionIcon,
                        {36, 60},
                        card.interpolatedWith(juce::Colours::black, 0.3f).getARGB()}})
    {
        auto alert = makeAlert(lookAndFeel, "Export", c.icon, {"OK"});
        alert->setOpaque(false); // as on a desktop that shows see-through windows
        auto image = alert->createComponentSnapshot(alert->getLocalBounds(), true, 1.0f);
        UiHarness::saveSnapshot(image, c.label);

        EXPECT_EQ(PixelProbe::argbAt(image, 20, alert->getHeight() / 2), card.getARGB()) << c.label;
        EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 0) << "outside the card and its shadow";
        // At x = 6 the probe lies just left of the card, halfway down. The alpha must be above
        // zero but under 0x4c, so both a missing shadow and a solid edge fail.
        auto shadow = image.getPixelAt(6, alert->getHeight() / 2);
        EXPECT_GT(shadow.getAlpha(), 0) << c.label;
        EXPECT_LT(shadow.getAlpha(), 0x4c) << c.label;
        auto icon = image.getPixelAt(c.insideIcon.x, c.insideIcon.y);
        EXPECT_TRUE(PixelProbe::isNear(icon, juce::Colour(c.iconColour), 8))
            << c.label << " " << std::hex << icon.getARGB() << " expected " << c.iconColour;
    }
}

TEST(OrvantisAlertWindow, WithoutSeeThroughWindowsIsASquareOpaqueCard)
{
    if (juce::Desktop::canUseSemiTransparentWindows())
        GTEST_SKIP() << "this desktop shows see-through windows";

    DefaultLookAndFeel lookAndFeel;
    auto alert = makeAlert(lookAndFeel, "Export", juce::MessageBoxIconType::WarningIcon, {"OK"});
    // The window has no peer until it is put on the desktop, and the style flags are read from
    // that peer.
    alert->addToDesktop(0);
    EXPECT_EQ(alert->getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsSemiTransparent, 0);

    auto image = alert->createComponentSnapshot(alert->getLocalBounds(), true, 1.0f);
    UiHarness::saveSnapshot(image, "warning_opaque");

    const auto card = 0xffe5e5e5u;
    const int right = alert->getWidth() - 1, bottom = alert->getHeight() - 1;
    // The last valid pixel is at size minus one. The four corners would show rounding, and the
    // point at x = 3 lies where the shadow falls in the transparent version.
    for (auto point : {juce::Point<int>{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {3, bottom / 2}})
        EXPECT_EQ(PixelProbe::argbAt(image, point.x, point.y), card) << point.toString() << ": no corner, no shadow";

    const auto icon = image.getPixelAt(38, 72);
    EXPECT_TRUE(PixelProbe::isNear(icon, juce::Colour(card).interpolatedWith(juce::Colour(0xffdc9a00), 0.7f), 8))
        << "the icon stays where it was";
}

} // namespace

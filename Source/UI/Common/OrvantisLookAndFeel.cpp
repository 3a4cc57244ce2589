/*
 * Paints and measures the framework's widgets in the application's own style. Building the object
 * copies a colour scheme into the framework's colour identifiers and loads the typefaces; the
 * framework then calls the font, drawing and layout methods as it needs them. These read the
 * stored identifiers, the scheme itself and, for single components, tags in the name and entries
 * in the property set. Methods that measure a widget share fonts or helpers with those that draw
 * it, so the two sides have to change together.
 */
#include "UI/Common/OrvantisLookAndFeel.h"
#include "Core/AssetUtility.h"
#include "UI/Common/IconTextButton.h"
#include "UI/Common/OrvantisAlertWindow.h"
#include "UI/Common/OrvantisLookAndFeel_DocumentWindowButton.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace Orvantis
{

namespace
{
using UIColour = OrvantisLookAndFeel::ColourScheme::UIColour;

// How a scheme colour is changed before it is stored under an identifier.
enum class Change
{
    none,
    alpha,       // the alpha byte replaced by `amount`
    contrasting, // Colour::contrasting(amount)
    darker,
    brighter,
    towardsBlue // interpolated `amount` of the way towards the framework's blue
};

// One row of the table below: the identifier to fill, the scheme colour it starts from and the
// change applied on the way. The meaning of amount depends on the change: 0x66 with alpha is an
// alpha byte of 102, about 40 percent, while 0.2 with contrasting is a fraction. Darker and
// brighter ignore it.
struct ColourMapping
{
    int colourId;
    UIColour slot;
    // With these defaults a row of two entries stores the scheme colour unchanged.
    Change change = Change::none;
    float amount = 0.0f;
};

// clang-format off
const ColourMapping COLOUR_MAPPINGS[] = {
    {juce::ResizableWindow::backgroundColourId, UIColour::windowBackground},
    {juce::AlertWindow::backgroundColourId, UIColour::windowBackground},
    {juce::BubbleComponent::backgroundColourId, UIColour::windowBackground},

    {juce::TextEditor::backgroundColourId, UIColour::widgetBackground},
    {juce::PropertyComponent::backgroundColourId, UIColour::widgetBackground},
    {juce::TextPropertyComponent::backgroundColourId, UIColour::widgetBackground},
    {juce::BooleanPropertyComponent::backgroundColourId, UIColour::widgetBackground},
    {juce::ListBox::backgroundColourId, UIColour::widgetBackground},
    {juce::ProgressBar::backgroundColourId, UIColour::widgetBackground},
    {juce::CodeEditorComponent::backgroundColourId, UIColour::widgetBackground},
    {juce::ColourSelector::backgroundColourId, UIColour::widgetBackground},
    {juce::KeyMappingEditorComponent::backgroundColourId, UIColour::widgetBackground},
    {juce::SidePanel::backgroundColour, UIColour::widgetBackground},
    {juce::Slider::textBoxBackgroundColourId, UIColour::widgetBackground, Change::alpha, 0x00},
    {juce::Toolbar::backgroundColourId, UIColour::widgetBackground, Change::alpha, 0x66},
    {juce::Toolbar::buttonMouseOverBackgroundColourId, UIColour::widgetBackground, Change::contrasting, 0.2f},
    {juce::Toolbar::buttonMouseDownBackgroundColourId, UIColour::widgetBackground, Change::contrasting, 0.5f},
    {juce::SidePanel::shadowBaseColour, UIColour::widgetBackground, Change::darker},

    {juce::TextEditor::outlineColourId, UIColour::outline},
    {juce::TextEditor::focusedOutlineColourId, UIColour::outline},
    {juce::TreeView::dragAndDropIndicatorColourId, UIColour::outline},
    {juce::ComboBox::buttonColourId, UIColour::outline},
    {juce::ComboBox::focusedOutlineColourId, UIColour::outline},
    {juce::TextPropertyComponent::outlineColourId, UIColour::outline},
    {juce::BooleanPropertyComponent::outlineColourId, UIColour::outline},
    {juce::ListBox::outlineColourId, UIColour::outline},
    {juce::Slider::textBoxOutlineColourId, UIColour::outline},
    {juce::AlertWindow::outlineColourId, UIColour::outline},
    {juce::TabbedComponent::outlineColourId, UIColour::outline},
    {juce::TabbedButtonBar::frontOutlineColourId, UIColour::outline},
    {juce::Toolbar::separatorColourId, UIColour::outline},
    {juce::Toolbar::editingModeOutlineColourId, UIColour::outline},
    {juce::GroupComponent::outlineColourId, UIColour::outline},
    {juce::BubbleComponent::outlineColourId, UIColour::outline},
    {juce::LassoComponent<int>::lassoOutlineColourId, UIColour::outline},
    {juce::TabbedButtonBar::tabOutlineColourId, UIColour::outline, Change::alpha, 0x80},

    {juce::ToggleButton::textColourId, UIColour::defaultText},
    {juce::ToggleButton::tickColourId, UIColour::defaultText},
    {juce::TextEditor::textColourId, UIColour::defaultText},
    {juce::Label::textColourId, UIColour::defaultText},
    {juce::Label::textWhenEditingColourId, UIColour::defaultText},
    {juce::ComboBox::textColourId, UIColour::defaultText},
    {juce::ComboBox::arrowColourId, UIColour::defaultText},
    {juce::PropertyComponent::labelTextColourId, UIColour::defaultText},
    {juce::TextPropertyComponent::textColourId, UIColour::defaultText},
    {juce::ListBox::textColourId, UIColour::defaultText},
    {juce::Slider::textBoxTextColourId, UIColour::defaultText},
    {juce::DocumentWindow::textColourId, UIColour::defaultText},
    {juce::AlertWindow::textColourId, UIColour::defaultText},
    {juce::Toolbar::labelTextColourId, UIColour::defaultText},
    {juce::DrawableButton::textColourId, UIColour::defaultText},
    {juce::GroupComponent::textColourId, UIColour::defaultText},
    {juce::CodeEditorComponent::defaultTextColourId, UIColour::defaultText},
    {juce::ColourSelector::labelTextColourId, UIColour::defaultText},
    {juce::KeyMappingEditorComponent::textColourId, UIColour::defaultText},
    {juce::FileChooserDialogBox::titleTextColourId, UIColour::defaultText},
    {juce::SidePanel::titleTextColour, UIColour::defaultText},
    {juce::ToggleButton::tickDisabledColourId, UIColour::defaultText, Change::alpha, 0x80},
    {juce::HyperlinkButton::textColourId, UIColour::defaultText, Change::towardsBlue, 0.4f},

    {juce::CaretComponent::caretColourId, UIColour::defaultFill},
    {juce::LassoComponent<int>::lassoFillColourId, UIColour::defaultFill},
    {juce::CodeEditorComponent::lineNumberTextId, UIColour::defaultFill},
    {juce::SidePanel::dismissButtonNormalColour, UIColour::defaultFill},
    {juce::TextEditor::highlightColourId, UIColour::defaultFill, Change::alpha, 0x66},
    {juce::Slider::textBoxHighlightColourId, UIColour::defaultFill, Change::alpha, 0x66},
    {juce::CodeEditorComponent::highlightColourId, UIColour::defaultFill, Change::alpha, 0x66},
    {juce::SidePanel::dismissButtonOverColour, UIColour::defaultFill, Change::darker},
    {juce::SidePanel::dismissButtonDownColour, UIColour::defaultFill, Change::brighter},

    {juce::TextEditor::highlightedTextColourId, UIColour::highlightedText},
    {juce::PopupMenu::highlightedTextColourId, UIColour::highlightedText},
    {juce::TooltipWindow::textColourId, UIColour::highlightedText},
    {juce::DrawableButton::textColourOnId, UIColour::highlightedText},
    {juce::DirectoryContentsDisplayComponent::highlightedTextColourId, UIColour::highlightedText},

    {juce::PopupMenu::highlightedBackgroundColourId, UIColour::highlightedFill},
    {juce::TooltipWindow::backgroundColourId, UIColour::highlightedFill},
    {juce::DrawableButton::backgroundOnColourId, UIColour::highlightedFill},
    {juce::DirectoryContentsDisplayComponent::highlightColourId, UIColour::highlightedFill},
    {juce::CodeEditorComponent::lineNumberBackgroundId, UIColour::highlightedFill, Change::alpha, 0x80},

    {juce::PopupMenu::backgroundColourId, UIColour::menuBackground},
    {juce::FileSearchPathListComponent::backgroundColourId, UIColour::menuBackground},
    {juce::FileBrowserComponent::currentPathBoxBackgroundColourId, UIColour::menuBackground},
    {juce::FileBrowserComponent::filenameBoxBackgroundColourId, UIColour::menuBackground},

    {juce::PopupMenu::textColourId, UIColour::menuText},
    {juce::PopupMenu::headerTextColourId, UIColour::menuText},
    {juce::DirectoryContentsDisplayComponent::textColourId, UIColour::menuText},
    {juce::FileBrowserComponent::currentPathBoxTextColourId, UIColour::menuText},
    {juce::FileBrowserComponent::currentPathBoxArrowColourId, UIColour::menuText},
    {juce::FileBrowserComponent::filenameBoxTextColourId, UIColour::menuText},

    {juce::TextButton::buttonColourId, UIColour::buttonBackground},
    {juce::TextButton::buttonOnColourId, UIColour::buttonOnBackground},
    {juce::TextButton::textColourOffId, UIColour::buttonText},
    {juce::TextButton::textColourOnId, UIColour::buttonOnText},
    {juce::ComboBox::backgroundColourId, UIColour::comboBoxBackground},
    {juce::Slider::backgroundColourId, UIColour::sliderBackground},
    {juce::Slider::thumbColourId, UIColour::sliderThumb},
    {juce::Slider::trackColourId, UIColour::sliderTrack},
    {juce::Slider::rotarySliderFillColourId, UIColour::sliderTrack},
    {juce::Slider::rotarySliderOutlineColourId, UIColour::sliderTrack},
    {juce::ProgressBar::foregroundColourId, UIColour::sliderTrack},
    {juce::ScrollBar::thumbColourId, UIColour::scrollBarThumb},
    {juce::ScrollBar::trackColourId, UIColour::scrollBarTrack},
};

// These identifiers get fully transparent black, so the framework's code that still fills or
// outlines with them leaves no mark.
const int TRANSPARENT_IDS[] = {
    juce::TextEditor::shadowColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId,
    juce::ScrollBar::backgroundColourId, juce::TreeView::linesColourId, juce::TreeView::backgroundColourId,
    juce::TreeView::selectedItemBackgroundColourId, juce::TreeView::oddItemsColourId,
    juce::TreeView::evenItemsColourId, juce::ComboBox::outlineColourId, juce::TooltipWindow::outlineColourId,
    juce::TabbedComponent::backgroundColourId, juce::DrawableButton::backgroundColourId,
};

// The piano keyboard keeps fixed colours with the alpha in the top byte; they do not follow the
// scheme.
const std::pair<int, juce::uint32> KEYBOARD_COLOURS[] = {
    {juce::MidiKeyboardComponent::whiteNoteColourId, 0xffffffff},
    {juce::MidiKeyboardComponent::blackNoteColourId, 0xff000000},
    {juce::MidiKeyboardComponent::keySeparatorLineColourId, 0x66000000},
    {juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, 0x80ffff00},
    {juce::MidiKeyboardComponent::keyDownOverlayColourId, 0xffb6b600},
    {juce::MidiKeyboardComponent::textLabelColourId, 0xff000000},
    {juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, 0xffd3d3d3},
    {juce::MidiKeyboardComponent::upDownButtonArrowColourId, 0xff000000},
    {juce::MidiKeyboardComponent::shadowColourId, 0x4c000000},
};
// clang-format on

juce::Colour applyChange(juce::Colour colour, const ColourMapping& mapping)
{
    switch (mapping.change)
    {
        case Change::alpha:
            // The cast selects the overload that takes a byte from 0 to 255. Passed as a float,
            // the amount would be read as a fraction from 0 to 1.
            return colour.withAlpha((juce::uint8) mapping.amount);
        case Change::contrasting:
            return colour.contrasting(mapping.amount);
        case Change::darker:
            return colour.darker();
        case Change::brighter:
            return colour.brighter();
        case Change::towardsBlue:
            return colour.interpolatedWith(juce::Colours::blue, mapping.amount);
        case Change::none:
            break;
    }
    return colour;
}

// The CJK faces cover what the Latin ones lack: kana, kanji, full-width forms and CJK punctuation.
bool needsCjkFace(const juce::String& text)
{
    for (auto character : text)
        if (character >= 0x2e80 && character <= 0xffef)
            return true;

    return false;
}

juce::Font fontOnTypeface(const juce::Typeface::Ptr& face, float height, bool bold)
{
    // A font made from a typeface starts at the framework's default height, so the height is set
    // afterwards.
    juce::Font font(face);
    font.setHeight(height);
    if (bold)
        font.setBold(true);
    return font;
}

float clampFontHeight(float height)
{
    // Heights are often a share of a component's height, and a collapsed component would ask for a
    // font of height 0; it gets 0.1 instead.
    return juce::jlimit(0.1f, 10000.0f, height);
}

// A check mark with rounded ends, about 10.87 wide and 7.66 high, arms about one unit thick.
const juce::Path& getTickOutline()
{
    // Built on first use and shared from then on. getTickShape takes a copy before it transforms
    // the path, so the shared outline keeps its size.
    static const juce::Path outline = []
    {
        // The short arm runs down to (4, 7.16) and the long one up to (10.37, 0.5); stroking this
        // line with a width of 1 adds half a unit on every side.
        juce::Path line;
        line.startNewSubPath(1.1f, 3.8f);
        line.lineTo(4.0f, 7.16f);
        line.lineTo(10.37f, 0.5f);

        juce::Path stroked;
        juce::PathStrokeType(1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath(stroked, line);
        stroked.setUsingNonZeroWinding(true);
        return stroked;
    }();
    return outline;
}

bool isInsideAlertWindow(const juce::Component& component)
{
    // Only the direct parent counts. An editor nested deeper inside an alert window is painted
    // like any other editor.
    return dynamic_cast<juce::AlertWindow*>(component.getParentComponent()) != nullptr;
}

bool hasComboBoxCaption(const juce::ComboBox& box)
{
    // drawComboBox and positionComboBoxText both ask here, so the caption and the lowered text
    // appear together or not at all.
    return box.getHeight() >= OrvantisLookAndFeel::COMBO_BOX_CAPTION_MIN_HEIGHT && box.getName().isNotEmpty();
}

float getToggleFontSize(const juce::ToggleButton& button)
{
    // A button 20 high gets 18, one 24 high would get 21.6 and is held at 20. Drawing and width
    // measuring both start from this value.
    return juce::jmin(0.9f * (float) button.getHeight(), 20.0f);
}

juce::Path makeTriangle(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path path;
    path.addTriangle(a, b, c);
    return path;
}

// Callers treat each style that is not listed here as vertical, so a new horizontal style has to
// be added to this list.
bool isHorizontalStyle(juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::TwoValueHorizontal ||
           style == juce::Slider::ThreeValueHorizontal;
}

bool isTwoValueStyle(juce::Slider::SliderStyle style)
{
    return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical;
}

bool isThreeValueStyle(juce::Slider::SliderStyle style)
{
    return style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
}

void strokeTrack(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float width)
{
    // The rounded ends reach half the width past both points: a track 4 wide extends 2 beyond each
    // end.
    juce::Path track;
    track.startNewSubPath(from);
    track.lineTo(to);
    g.strokePath(track, {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
}
// The cards of alert and dialog windows cast a soft grey shadow all round.
void drawCardShadow(juce::Graphics& g, juce::Rectangle<float> card, float cornerRadius)
{
    // Growing the card by 4 and blurring by 4 uses up the 8 units that getCardBetweenCorners
    // leaves around the card, so the shadow fades out near the window's edge.
    auto area = card.expanded(4.0f);
    juce::Path outline;
    // The size is held at zero or more, as a tiny window could otherwise produce a rectangle with
    // a negative side.
    outline.addRoundedRectangle(area.withSize(juce::jmax(0.0f, area.getWidth()), juce::jmax(0.0f, area.getHeight())),
                                cornerRadius);
    juce::DropShadow(juce::Colour(0xff808080).withAlpha((juce::uint8) 0x4c), 4, {}).drawForPath(g, outline);
}

juce::Rectangle<float> getCardBetweenCorners(int width, int height)
{
    // Leaves 8 units free on every side for the shadow. The rectangle is built from two corners,
    // which the framework puts in order, so a window narrower than 16 still gives a size that is
    // not negative: a width of 10 puts the corners at 8 and 2, a card 6 wide.
    return juce::Rectangle<float>(juce::Point<float>(8.0f, 8.0f),
                                  juce::Point<float>((float) width - 8.0f, (float) height - 8.0f));
}

// The three icons are kept as SVG text, which drawAlertIcon parses at each paint and fits into its
// icon area.
const char* const QUESTION_ICON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
<circle cx="20" cy="20" r="20" fill="#000000" opacity="0.3"/>
<path d="M14.5 15.5 A5.5 5.5 0 1 1 22.5 20.4 Q20 21.8 20 24.5 L20 25.5" fill="none" stroke="#e5e5e5" stroke-width="3.4" stroke-linecap="round"/>
<circle cx="20" cy="31" r="2.2" fill="#e5e5e5"/></svg>)";

const char* const WARNING_ICON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="45.443" height="39.873" viewBox="0 0 45.443 39.873">
<path d="M22.72 2.5 L43 37.4 L2.44 37.4 Z" fill="#dc9a00" stroke="#dc9a00" stroke-width="4" stroke-linejoin="round" opacity="0.7" style="mix-blend-mode:multiply"/>
<path d="M22.72 13 L22.72 25" fill="none" stroke="#e5e5e5" stroke-width="3.4" stroke-linecap="round"/>
<circle cx="22.72" cy="31" r="2.1" fill="#e5e5e5"/></svg>)";

const char* const INFO_ICON_SVG = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
<circle cx="20" cy="20" r="20" fill="#0071bc" opacity="0.7" style="mix-blend-mode:multiply"/>
<circle cx="20" cy="11" r="2.4" fill="#e5e5e5"/>
<path d="M20 17 L20 30" fill="none" stroke="#e5e5e5" stroke-width="3.6" stroke-linecap="round"/></svg>)";

// A band with rounded top corners and square bottom ones.
juce::Path makeTopRoundedBand(juce::Rectangle<float> area, float radius)
{
    juce::Path band;
    band.addRoundedRectangle(area, radius);
    // Covers everything below the rounded top and so squares the bottom corners. A band no higher
    // than the radius leaves nothing here and keeps all its corners rounded.
    auto squarePart = area.withTrimmedTop(juce::jmin(area.getHeight(), radius));
    band.addRectangle(squarePart);
    // The two shapes overlap. With the even-odd rule the overlap would be cut out; with non-zero
    // winding it is filled.
    band.setUsingNonZeroWinding(true);
    return band;
}

juce::Path makeLines(std::initializer_list<juce::Line<float>> lines, float thickness)
{
    // Each line becomes a filled bar of the given thickness in the line's own units. The title bar
    // glyphs use a square of side 1, so a thickness of 0.15 is 15 percent of the glyph.
    juce::Path path;
    for (auto& line : lines)
        path.addLineSegment(line, thickness);
    return path;
}

juce::Path makeFullScreenShape()
{
    // The outline is an open corner piece followed by a closed square that starts at (45, 45). It
    // is drawn in units of 100, which is why its stroke is 30 wide while makeLines works with
    // fractions of 1.
    juce::Path outline;
    outline.startNewSubPath(45.0f, 100.0f);
    outline.lineTo(0.0f, 100.0f);
    outline.lineTo(0.0f, 0.0f);
    outline.lineTo(100.0f, 0.0f);
    outline.lineTo(100.0f, 45.0f);
    outline.addRectangle(45.0f, 45.0f, 100.0f, 100.0f);

    juce::Path stroked;
    juce::PathStrokeType(30.0f).createStrokedPath(stroked, outline);
    return stroked;
}

void drawAlertIcon(juce::Graphics& g, juce::MessageBoxIconType type)
{
    const char* svg = nullptr;
    // A fixed place at the upper left of the window. drawAlertBox starts its text at x 81 to stay
    // clear of it, so the two numbers belong together.
    auto area = juce::Rectangle<float>(30.0f, 40.0f, 40.0f, 40.0f);

    switch (type)
    {
        case juce::MessageBoxIconType::QuestionIcon:
            svg = QUESTION_ICON_SVG;
            break;
        case juce::MessageBoxIconType::WarningIcon:
            svg = WARNING_ICON_SVG;
            // The warning sign is wider than the others: its box runs from 28 to 73 instead of 30
            // to 70, which keeps the centres half a unit apart.
            area = {28.0f, 40.0f, 45.0f, 40.0f};
            break;
        case juce::MessageBoxIconType::InfoIcon:
            svg = INFO_ICON_SVG;
            break;
        case juce::MessageBoxIconType::NoIcon:
            return;
    }

    // If the text cannot be parsed or turned into a drawable, the icon is left out and the rest of
    // the alert is still painted.
    if (auto xml = juce::parseXML(svg))
        if (auto icon = juce::Drawable::createFromSVG(*xml))
            icon->drawWithin(g, area, juce::RectanglePlacement::centred, 1.0f);
}
} // namespace

//==============================================================================
OrvantisLookAndFeel::ColourScheme::ColourScheme() : name("Blank name")
{
    // Every slot begins as transparent black, so painting with a slot that was not set leaves no
    // mark.
    colours.fill(juce::Colour());
}

OrvantisLookAndFeel::ColourScheme::ColourScheme(juce::String schemeName,
                                                const std::array<juce::uint32, numColours>& argb)
    : name(std::move(schemeName))
{
    // Values are taken in slot order: argb[i] becomes the colour of the slot numbered i.
    // Reordering the enumeration without the lists would give widgets each other's colours.
    for (size_t i = 0; i < argb.size(); ++i)
        colours[i] = juce::Colour(argb[i]);
}

juce::Colour OrvantisLookAndFeel::ColourScheme::getUIColour(UIColour slot) const
{
    // A slot out of range stops a debug build here. In a release build it is moved to the nearest
    // valid slot, so the read stays inside the array.
    jassert(juce::isPositiveAndBelow((int) slot, (int) numColours));
    return colours[(size_t) juce::jlimit(0, numColours - 1, (int) slot)];
}

void OrvantisLookAndFeel::ColourScheme::setUIColour(UIColour slot, juce::Colour colour)
{
    // Unlike reading, writing to a slot out of range does nothing, as moving it to a neighbour
    // would overwrite a colour that is in use.
    if (juce::isPositiveAndBelow((int) slot, (int) numColours))
        colours[(size_t) slot] = colour;
}

OrvantisLookAndFeel::ColourScheme OrvantisLookAndFeel::getMainColourScheme()
{
    // The list follows the order of the slots, with the alpha in the top byte.
    return ColourScheme("Main Colour", {0xffe5e5e5, 0xffd3d3d3, 0xff696969, 0xff696969, 0xff42a2c8, 0xff696969,
                                        0xffbfdff3, 0xfff2f2f2, 0xff696969, 0xfff2f2f2, 0xfff2f2f2, 0xffa9cde5,
                                        0xff696969, 0xff0071bc, 0x00000000, 0xffc9c9c9, 0xffa9cde5, 0xfff2f2f2,
                                        0xffa3a3a3, 0xffe6e6e6, 0xff0071bc, 0xff989593, 0xffbebebe, 0xffebebeb});
}

// Keys in a component's property set that override the style for that component alone: the hover
// and pressed fills and the font size of a text button, and the fill of a text editor while it has
// the focus.
const juce::Identifier OrvantisLookAndFeel::overColorProperty("overColor");
const juce::Identifier OrvantisLookAndFeel::downColorProperty("downColor");
const juce::Identifier OrvantisLookAndFeel::fontSizeProperty("fontSize");
const juce::Identifier OrvantisLookAndFeel::focusedBackgroundColorProperty("focusedBackgroundColor");

OrvantisLookAndFeel::OrvantisLookAndFeel() : currentScheme(getMainColourScheme())
{
    // Scales multiply the computed font heights, so 1 leaves every widget kind at its normal size.
    fontScales.fill(1.0f);
    colourSchemes.add(currentScheme);
    storeColourIdentifiers();
    loadTypefaces();
}

void OrvantisLookAndFeel::storeColourIdentifiers()
{
    // The identifiers receive copies of the colours. A later change to the scheme reaches the
    // widgets that look up identifiers only after this method has run again.
    for (auto& mapping : COLOUR_MAPPINGS)
        setColour(mapping.colourId, applyChange(getSchemeColour(mapping.slot), mapping));

    // The tables are applied one after the other, so an identifier listed in two of them would
    // keep the colour of the later one.
    for (auto id : TRANSPARENT_IDS)
        setColour(id, juce::Colour());

    for (auto& [id, argb] : KEYBOARD_COLOURS)
        setColour(id, juce::Colour(argb));
}

void OrvantisLookAndFeel::loadTypefaces()
{
    // Each face may come back null. Those who use them test for that and fall back on the
    // framework's default font.
    cjkRegularTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Regular.otf");
    cjkMediumTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Medium.otf");
    cjkBoldTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Bold.otf");
    regularTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Regular.ttf");
    mediumTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Medium.ttf");
    boldTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Bold.ttf");

    // With the CJK face missing, the framework's own default face stays in use.
    defaultTypeface = cjkRegularTypeface;
    setDefaultSansSerifTypeface(defaultTypeface);

    // Only text buttons get a face of their own here. A kind left without one makes makeWidgetFont
    // use the default sans-serif font, which getTypefaceForFont then resolves.
    widgetTypefaces[(size_t) WidgetKind::textButton] = cjkMediumTypeface;
}

//==============================================================================
bool OrvantisLookAndFeel::hasStyleTag(const juce::Component& component, const char* tag)
{
    // The tag may stand anywhere in the name, so one name can carry several:
    // "textButtonCreare@positive@default" matches "@default". The comparison is case-sensitive.
    return component.getName().contains(tag);
}

std::optional<juce::Colour> OrvantisLookAndFeel::getColourProperty(const juce::Component& component,
                                                                   const juce::Identifier& property)
{
    // A missing property gives no value rather than some colour, so callers can fall back with
    // value_or and transparent black remains a usable setting.
    auto* value = component.getProperties().getVarPointer(property);
    if (value == nullptr)
        return std::nullopt;

    // Undoes setColourProperty: the 64-bit number is cut back to the 32 bits of the colour.
    return juce::Colour((juce::uint32)(juce::int64) *value);
}

void OrvantisLookAndFeel::setColourProperty(juce::Component& component, const juce::Identifier& property,
                                            juce::Colour colour)
{
    // Stored as 64 bits because an opaque colour does not fit a signed 32-bit integer: 0xff0071bc
    // is 4278219196, above the limit of 2147483647.
    component.getProperties().set(property, (juce::int64) colour.getARGB());
}

juce::Font OrvantisLookAndFeel::getFontForText(const juce::Typeface::Ptr& face, float height,
                                               const juce::String& text) const
{
    // The face is swapped for the CJK face of the same weight only if the text needs it. A face
    // that is none of the three Latin ones is kept whatever the text holds.
    auto chosen = face;
    if (needsCjkFace(text))
    {
        if (face == boldTypeface)
            chosen = cjkBoldTypeface;
        else if (face == mediumTypeface)
            chosen = cjkMediumTypeface;
        else if (face == regularTypeface)
            chosen = cjkRegularTypeface;
    }

    // Reached when the chosen face was not loaded; the text then appears in the default font at
    // the same height.
    if (chosen == nullptr)
        return juce::Font(clampFontHeight(height));

    return fontOnTypeface(chosen, clampFontHeight(height), false);
}

juce::Typeface::Ptr OrvantisLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    // The framework's lookup returns its one default face for the default sans-serif name whatever
    // the style, here the regular weight. Without this case bold text in the default font would
    // look regular.
    if (font.isBold() && cjkBoldTypeface != nullptr &&
        font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        return cjkBoldTypeface;

    return juce::LookAndFeel_V4::getTypefaceForFont(font);
}

//==============================================================================
juce::Font OrvantisLookAndFeel::makeWidgetFont(WidgetKind kind, float height, bool bold) const
{
    // Clamped before the branch, so both ways of making the font get a valid height.
    height = clampFontHeight(height);
    auto& face = widgetTypefaces[(size_t) kind];

    // Without a face of its own the kind uses the default font, where the bold flag is passed as a
    // style and reaches getTypefaceForFont.
    if (face == nullptr)
        return juce::Font(height, bold ? juce::Font::bold : juce::Font::plain);

    return fontOnTypeface(face, height, bold);
}

juce::Font OrvantisLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    // A button 20 high gets 16; from 25 upwards the height stays at 20. The font size property
    // replaces this result and is not held to 20, but loses any fraction. The scale is applied to
    // whichever of the two is used.
    float height = juce::jmin(0.8f * (float) buttonHeight, 20.0f);
    if (auto* size = button.getProperties().getVarPointer(fontSizeProperty))
        height = (float) (int) *size;

    auto font = makeWidgetFont(WidgetKind::textButton, height * getFontScale(WidgetKind::textButton), false);

    // Extra letter spacing is added only to the fallback font and grows with its height: 20 gives
    // a factor of 0.06.
    if (widgetTypefaces[(size_t) WidgetKind::textButton] == nullptr)
        font.setExtraKerningFactor(0.003f * font.getHeight());

    return font;
}

juce::Font OrvantisLookAndFeel::getTabButtonFont(juce::TabBarButton& button, float depth)
{
    // Tabs borrow the text button's face and scale. A bar 40 deep gives a height of 16 with the
    // tabs at the left and 18 otherwise.
    auto atLeft = button.getTabbedButtonBar().getOrientation() == juce::TabbedButtonBar::TabsAtLeft;
    return makeWidgetFont(WidgetKind::textButton,
                          depth * (atLeft ? 0.4f : 0.45f) * getFontScale(WidgetKind::textButton), false);
}

juce::Font OrvantisLookAndFeel::getAlertWindowTitleFont()
{
    // Title and message share one widget kind, so one scale resizes both and keeps the title
    // slightly larger.
    return makeWidgetFont(WidgetKind::alertWindow, 22.0f * getFontScale(WidgetKind::alertWindow), true);
}

juce::Font OrvantisLookAndFeel::getAlertWindowMessageFont()
{
    return makeWidgetFont(WidgetKind::alertWindow, 20.0f * getFontScale(WidgetKind::alertWindow), false);
}

juce::Font OrvantisLookAndFeel::getAlertWindowFont()
{
    // The same font as the message.
    return getAlertWindowMessageFont();
}

juce::Font OrvantisLookAndFeel::getPopupMenuFont()
{
    return makeWidgetFont(WidgetKind::popupMenu, 20.0f * getFontScale(WidgetKind::popupMenu), false);
}

juce::Font OrvantisLookAndFeel::getMenuBarFont(juce::MenuBarComponent& bar, int, const juce::String&)
{
    // Follows the height of the bar without an upper limit: a bar 30 high gives 21 before scaling.
    return makeWidgetFont(WidgetKind::menuBar, (float) bar.getHeight() * 0.7f * getFontScale(WidgetKind::menuBar),
                          false);
}

juce::Font OrvantisLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // A box 20 high gets 17; from about 24 upwards the height stays at 20. positionComboBoxText
    // gives this font to the box's label.
    return makeWidgetFont(WidgetKind::comboBox, juce::jmin(0.85f * (float) box.getHeight(), 20.0f), false);
}

juce::Font OrvantisLookAndFeel::getLabelFont(juce::Label& label)
{
    auto height = clampFontHeight(label.getFont().getHeight() * getFontScale(WidgetKind::label));

    // Without a face for labels the label keeps its own font, with its style, and only the height
    // changes. With one, the face and a plain style replace what the label was given.
    if (widgetTypefaces[(size_t) WidgetKind::label] == nullptr)
        return label.getFont().withHeight(height);

    return makeWidgetFont(WidgetKind::label, height, false);
}

//==============================================================================
juce::Colour OrvantisLookAndFeel::getTextButtonBackgroundFill(const juce::Button& button, juce::Colour backgroundColour,
                                                              bool highlighted, bool down) const
{
    auto enabled = button.isEnabled();

    // The default tag outranks the colour passed in and the button's own colour properties, so an
    // accent button looks the same everywhere.
    if (hasStyleTag(button, DEFAULT_TAG))
    {
        // Pressed is tested before highlighted because a pressed button usually has the mouse over
        // it too. The numbers hold no alpha; the next line adds it, full when enabled and about
        // half when not.
        auto rgb = down ? 0x4f9dd1u : highlighted ? 0x155681u : 0x0071bcu;
        return juce::Colour(rgb | (enabled ? 0xff000000u : 0x80000000u));
    }

    juce::Colour fill;
    // A button's own property comes before the scheme colour. Only the resting state uses the
    // colour passed in, made stronger with the keyboard focus and paler without it, and only that
    // state fades when the button is disabled.
    if (down)
        fill = getColourProperty(button, downColorProperty).value_or(getSchemeColour(UIColour::buttonDownBackground));
    else if (highlighted)
        fill = getColourProperty(button, overColorProperty).value_or(getSchemeColour(UIColour::buttonOverBackground));
    else
        fill = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                   .withMultipliedAlpha(enabled ? 1.0f : 0.5f);

    // Applied last, so it lightens the fill of all three states. The limit matters for light
    // fills: 0.98 times 1.04 is about 1.02 and is held at 1.
    if (hasStyleTag(button, LIGHT_TAG))
        fill = fill.withBrightness(juce::jmin(1.0f, fill.getBrightness() * 1.04f));

    return fill;
}

void OrvantisLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                               const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    if (hasStyleTag(button, TRANSPARENT_TAG))
        return;

    auto height = button.getHeight();
    // The rectangle tag gives small corners: a height of 30 gives 4.5, one of 44 would give 6.6
    // and is held at 5. Otherwise the radius is half the height, which makes the ends full half
    // circles.
    auto radius = hasStyleTag(button, RECTANGLE_TAG) ? juce::jmin(0.15f * (float) height, 5.0f) : (float) (height / 2);
    // Moved in by half a pixel so that the one-pixel outline drawn for joined buttons lies on
    // whole pixels inside the button.
    auto area = juce::Rectangle<float>(0.5f, 0.5f, (float) juce::jmax(0, button.getWidth() - 1),
                                       (float) juce::jmax(0, height - 1));

    g.setColour(getTextButtonBackgroundFill(button, backgroundColour, highlighted, down));

    auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    // A button that stands alone is filled without an outline. Only buttons joined to a neighbour
    // go on to the path below, where the outline separates them.
    if (!(left || right || top || bottom))
    {
        g.fillRoundedRectangle(area, radius);
        return;
    }

    // A corner is rounded only if neither of its two sides is joined: a button connected on the
    // left has square top-left and bottom-left corners.
    juce::Path path;
    path.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                             !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    g.fillPath(path);
    g.setColour(getSchemeColour(UIColour::buttonOutline));
    g.strokePath(path, juce::PathStrokeType(1.0f));
}

void OrvantisLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    // The same method measures the text in getTextButtonWidthToFitText, so a button sized by it
    // has room for what is drawn here.
    auto font = getTextButtonFont(button, button.getHeight());
    g.setFont(font);

    auto enabled = button.isEnabled();
    if (hasStyleTag(button, DEFAULT_TAG))
    {
        // Hovering and being disabled both dim the caption and multiply: 255 at rest, 153 when
        // hovered or disabled, and 92 when both. The colour itself has no alpha until it is set
        // below.
        auto alpha = juce::jmin(255, juce::roundToInt((enabled ? 1.0 : 0.6) * (highlighted ? 153 : 255)));
        g.setColour(juce::Colour(0xe5e5e5u).withAlpha((juce::uint8) alpha));
    }
    else
    {
        auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId);
        g.setColour(colour.withMultipliedAlpha(enabled ? 1.0f : 0.5f));
    }

    auto width = button.getWidth(), height = button.getHeight();
    // For a button of 131 by 44 with the normal 20 font: the vertical indent is 4, the corner size
    // 22 and each side indent the smaller of 12 and 13, so 12. That leaves 107 for the text.
    auto yIndent = juce::jmin(4, juce::roundToInt(0.3 * height));
    auto cornerSize = juce::jmin(width, height) / 2;
    auto fontHeight = juce::roundToInt(0.6f * font.getHeight());
    // A joined side has no round end to avoid, so a smaller share of the corner is kept free: with
    // a corner size of 22 it is 7 instead of 13, before the limit set by the font.
    auto leftIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    auto rightIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    auto* iconButton = dynamic_cast<IconTextButton*>(&button);
    // The room for a visible icon is taken from the left only, so the caption is centred in what
    // remains beside it.
    auto iconIndent = iconButton != nullptr && iconButton->showIcon ? IconTextButton::TEXT_INDENT_FOR_ICON : 0;
    auto textWidth = width - leftIndent - iconIndent - rightIndent;

    // In a button too narrow for its indents no text is drawn at all.
    if (textWidth > 0)
        g.drawFittedText(button.getButtonText(), leftIndent + iconIndent, yIndent, textWidth, height - 2 * yIndent,
                         juce::Justification::centred, 2);
}

int OrvantisLookAndFeel::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    auto textWidth =
        (int) std::ceil(getTextButtonFont(button, buttonHeight).getStringWidthFloat(button.getButtonText()));
    auto* iconButton = dynamic_cast<IconTextButton*>(&button);

    // A plain button gets its text plus its height, half of it for each round end: text 60 wide in
    // a button 30 high gives 90.
    if (iconButton == nullptr)
        return textWidth + buttonHeight;

    // Without text the button becomes a square.
    if (!iconButton->showText)
        return buttonHeight;

    // With text 60 wide and an icon 20 wide at scale 1 this gives 60 + 24 + 28 = 112.
    auto width = textWidth + 24;
    if (iconButton->showIcon)
        width += juce::roundToInt(8.0f + (float) iconButton->icon.getWidth() * iconButton->iconScale);

    return width;
}

//==============================================================================
juce::Path OrvantisLookAndFeel::getTickShape(float height)
{
    // This is a copy of the shared outline. The mark is about 1.4 times as wide as high and the
    // box twice as wide, so with the proportions kept it is the height that limits the size.
    auto tick = getTickOutline();
    tick.applyTransform(tick.getTransformToScaleToFit(0.0f, 0.0f, 2.0f * height, height, true));
    return tick;
}

void OrvantisLookAndFeel::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                      bool ticked, bool, bool, bool)
{
    // The box is always outlined, in the paler tick colour, and the mark is added on top only if
    // ticked.
    g.setColour(component.findColour(juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle(x, y, w, h, 4.0f, 1.0f);

    if (!ticked)
        return;

    // The height asked for here does not matter, since the mark is stretched to fill the target in
    // both directions. In a box of 22 by 22 the target is 14 by 12.
    auto tick = getTickShape(0.75f);
    auto target = juce::Rectangle<float>(x + 4.0f, y + 5.0f, juce::jmax(0.0f, w - 8.0f), juce::jmax(0.0f, h - 10.0f));
    g.setColour(component.findColour(juce::ToggleButton::tickColourId));
    g.fillPath(
        tick,
        juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit).getTransformToFit(tick.getBounds(), target));
}

void OrvantisLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    auto fontSize = getToggleFontSize(button);
    // In a button 24 high the font is 20 and the box 22 wide, placed 1 below the top edge.
    auto tickWidth = 1.1f * fontSize;

    drawTickBox(g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                button.getToggleState(), button.isEnabled(), highlighted, down);

    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(juce::Font(fontSize));
    // Comes after setColour because setOpacity alters the colour that is current, and a new colour
    // would undo it.
    if (!button.isEnabled())
        g.setOpacity(0.5f);

    // The text begins 10 after the box's width, at 32 for a box of 22, and ends 2 before the right
    // edge. With less than 3 left its width becomes 0.
    auto textX = juce::roundToInt(tickWidth) + 10;
    auto room = button.getWidth() - textX;
    g.drawFittedText(button.getButtonText(), textX, 0, room < 3 ? 0 : room - 2, button.getHeight(),
                     juce::Justification::centredLeft, 10);
}

void OrvantisLookAndFeel::changeToggleButtonWidthToFitText(juce::ToggleButton& button)
{
    auto fontSize = getToggleFontSize(button);
    auto textWidth = (int) std::ceil(juce::Font(fontSize).getStringWidthFloat(button.getButtonText()));
    // The 14 covers the 10 before the text and the 2 after it in drawToggleButton, with 2 to
    // spare. For a font of 20, text 100 wide gives 100 + 22 + 14 = 136.
    button.setSize(textWidth + juce::roundToInt(1.1f * fontSize) + 14, button.getHeight());
}

void OrvantisLookAndFeel::drawDrawableButton(juce::Graphics& g, juce::DrawableButton& button, bool, bool)
{
    // Only this style shows a caption under its picture. The picture is a child component that
    // paints itself, so nothing else is drawn here.
    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
        return;

    // The caption takes a quarter of the height, at most 16: a button 40 high gets 10. It is
    // placed one pixel above the bottom edge.
    auto textHeight = juce::jmin(16, juce::roundToInt(0.25 * button.getHeight()));
    if (textHeight <= 0)
        return;

    auto colour = button.findColour(button.getToggleState() ? juce::DrawableButton::textColourOnId
                                                            : juce::DrawableButton::textColourId);
    g.setFont(juce::Font((float) textHeight));
    g.setColour(colour.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.4f));
    g.drawFittedText(button.getButtonText(), 2, button.getHeight() - textHeight - 1, button.getWidth() - 4, textHeight,
                     juce::Justification::centred, 1);
}

void OrvantisLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Inside an alert window an editor is a flat field with a one-pixel line along its bottom.
    // drawTextEditorOutline leaves such editors alone, so this line is their only border.
    if (isInsideAlertWindow(editor))
    {
        g.setColour(editor.findColour(juce::TextEditor::backgroundColourId));
        g.fillRect(0, 0, width, height);
        if (width > 0)
        {
            g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
            g.fillRect(0, height - 1, width, 1);
        }
        return;
    }

    auto colour = editor.findColour(juce::TextEditor::backgroundColourId);
    // The focus colour is for editors that accept typing. Without the property the normal
    // background is kept.
    if (editor.hasKeyboardFocus(true) && !editor.isReadOnly() && editor.isEnabled())
        colour = getColourProperty(editor, focusedBackgroundColorProperty).value_or(colour);

    g.setColour(colour);
    // The corner radius is an eighth of the height, 3.75 for an editor 30 high.
    // drawTextEditorOutline uses the same share, so that fill and outline stay aligned.
    g.fillRoundedRectangle(editor.getLocalBounds().toFloat(), 0.125f * (float) editor.getHeight());
}

void OrvantisLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A disabled editor has no outline, which sets it apart from one that can take text.
    if (isInsideAlertWindow(editor) || !editor.isEnabled())
        return;

    auto focused = editor.hasKeyboardFocus(true) && !editor.isReadOnly();
    g.setColour(
        editor.findColour(focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle(0.5f, 0.5f, (float) juce::jmax(0, width - 1), (float) juce::jmax(0, height - 1),
                           0.125f * (float) height, 2.0f);
}

void OrvantisLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    // Inside a property panel the box has square corners, to fit the rows around it.
    auto radius = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, radius);
    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle(0.5f, 0.5f, (float) juce::jmax(0, width - 1), (float) juce::jmax(0, height - 1), radius,
                           1.0f);

    // The arrow is 14 wide and 7 high and ends 13 before the right edge: in a box 200 wide it
    // spans 173 to 187. It points up while the list is open and down otherwise.
    auto c = (float) (height / 2);
    auto w = (float) width;
    auto arrow = box.isPopupActive()
                     ? makeTriangle({w - 27.0f, c + 2.0f}, {w - 20.0f, c - 5.0f}, {w - 13.0f, c + 2.0f})
                     : makeTriangle({w - 27.0f, c - 5.0f}, {w - 20.0f, c + 2.0f}, {w - 13.0f, c - 5.0f});
    // The alpha is replaced and not multiplied, so the arrow has the same strength whatever alpha
    // the colour was stored with.
    g.setColour(box.findColour(juce::ComboBox::arrowColourId).withAlpha((juce::uint8)(box.isEnabled() ? 0xe6 : 0x33)));
    g.fillPath(arrow);

    if (hasComboBoxCaption(box))
    {
        g.setColour(juce::Colour(0xffababab));
        g.drawText(box.getName(), 13, 5, width, height, juce::Justification::topLeft, true);
    }
}

void OrvantisLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // Below a caption the text starts further down and to the right. Without one the label starts
    // at 1 and ends 29 before the right edge, 2 before the arrow begins.
    auto origin = hasComboBoxCaption(box) ? juce::Point<int>(14, 9) : juce::Point<int>(1, 1);
    label.setBounds(origin.x, origin.y, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
}

int OrvantisLookAndFeel::getSliderThumbRadius(juce::Slider& slider)
{
    // Measured across the direction of travel: 75 percent of that size, at most 12. A size of 10
    // gives 7, since the fraction is dropped. drawLinearSlider uses the value as the full width of
    // the knob.
    auto across = isHorizontalStyle(slider.getSliderStyle()) ? slider.getHeight() : slider.getWidth();
    return juce::jmin(12, (int) ((float) across * 0.75f));
}

void OrvantisLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                           juce::Slider& slider)
{
    // One factor dims every part of a disabled slider alike.
    auto k = slider.isEnabled() ? 1.0f : 0.5f;
    auto colour = [&](int id) { return slider.findColour(id).withMultipliedAlpha(k); };
    auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    // Bar styles have no knob or track line. The fill runs from the left edge to the position, or
    // from the position down to the bottom, because y grows downwards and the smallest value lies
    // lowest.
    if (slider.isBar())
    {
        g.setColour(colour(juce::Slider::trackColourId));
        if (style == juce::Slider::LinearBar)
            g.fillRect(juce::Rectangle<float>(fx, fy + 0.5f, sliderPos - fx, fh - 1.0f));
        else
            g.fillRect(juce::Rectangle<float>(fx + 0.5f, sliderPos, fw - 1.0f, fy + fh - sliderPos));
        return;
    }

    auto horizontal = isHorizontalStyle(style);
    // The line is a quarter of the space across, at most 4: a slider 12 high gets 3, and one of 16
    // or more gets 4.
    auto trackWidth = juce::jmin(4.0f, 0.25f * (horizontal ? fh : fw));
    auto thumbSize = (float) getSliderThumbRadius(slider);

    // Vertical sliders lie along the left edge, from the bottom up, the thumb centred across.
    auto centreY = fy + 0.5f * fh;
    juce::Point<float> start = horizontal ? juce::Point<float>(fx, centreY) : juce::Point<float>(fx, fy + fh);
    juce::Point<float> end = horizontal ? juce::Point<float>(fx + fw, centreY) : juce::Point<float>(fx, fy);

    // The full track is drawn first and the filled part over it, with the knob last so that it
    // lies on top.
    g.setColour(colour(juce::Slider::backgroundColourId));
    strokeTrack(g, start, end, trackWidth);

    auto across = horizontal ? (isThreeValueStyle(style) ? 0.5f * fh : centreY) : fx + 0.5f * fw;
    auto pointAt = [&](float position)
    { return horizontal ? juce::Point<float>(position, across) : juce::Point<float>(across, position); };

    auto thumb = pointAt(sliderPos);
    auto valueEnd = isTwoValueStyle(style) ? pointAt(maxSliderPos) : thumb;
    auto trackEnd = horizontal ? juce::Point<float>(juce::jmax(fx, valueEnd.x - thumbSize / 2.0f), valueEnd.y)
                               : juce::Point<float>(valueEnd.x, juce::jmin(fy + fh, valueEnd.y + thumbSize / 2.0f));
    g.setColour(colour(juce::Slider::trackColourId));
    strokeTrack(g, start, trackEnd, trackWidth);

    // With two values the pointers below mark both ends, so there is no knob; with three the knob
    // is drawn as well as the pointers.
    if (!isTwoValueStyle(style))
    {
        auto circle = juce::Rectangle<float>(thumbSize, thumbSize).withCentre(thumb);
        g.setColour(colour(juce::Slider::thumbColourId));
        g.fillEllipse(circle);
        g.setColour(getSchemeColour(UIColour::outline).withMultipliedAlpha(k));
        g.drawEllipse(circle, 1.0f);
    }

    if (isTwoValueStyle(style) || isThreeValueStyle(style))
    {
        auto pointerColour = colour(juce::Slider::thumbColourId);
        // The track width is at most a quarter of the same size, so this minimum always equals it.
        // Each pointer is twice as wide, and taking away either value therefore centres it on its
        // position.
        auto sr = juce::jmin(trackWidth, 0.4f * (horizontal ? fh : fw));
        if (horizontal)
        {
            // The minimum pointer lies above the line and the maximum below it, so both remain
            // visible at the same value. The limits keep them from leaving the slider when it is
            // very low.
            drawPointer(g, minSliderPos - sr, juce::jmax(0.0f, centreY - 2.0f * trackWidth), 2.0f * trackWidth,
                        pointerColour, 2);
            drawPointer(g, maxSliderPos - trackWidth, juce::jmin(fy + fh - 2.0f * trackWidth, centreY),
                        2.0f * trackWidth, pointerColour, 4);
        }
        else
        {
            drawPointer(g, juce::jmax(0.0f, across - 2.0f * trackWidth), minSliderPos - trackWidth, 2.0f * trackWidth,
                        pointerColour, 1);
            drawPointer(g, juce::jmin(fx + fw - 2.0f * trackWidth, across), maxSliderPos - sr, 2.0f * trackWidth,
                        pointerColour, 3);
        }
    }
}

juce::Label* OrvantisLookAndFeel::createSliderTextBox(juce::Slider& slider)
{
    // The caller takes ownership. Colours set on the label itself come before those of the
    // look-and-feel, so this text box ignores the identifiers stored for slider text.
    auto* label = new juce::Label("SliderLabel - " + slider.getName());
    label->setColour(juce::Label::textColourId, juce::Colour(0xff6a6a6a));
    label->setColour(juce::Label::backgroundColourId, juce::Colour(0xffd4d4d4));
    label->setColour(juce::Label::outlineColourId, juce::Colour());
    label->setJustificationType(juce::Justification::centred);
    return label;
}

//==============================================================================
juce::AlertWindow* OrvantisLookAndFeel::createAlertWindow(const juce::String& title, const juce::String& message,
                                                          const juce::String& button1, const juce::String& button2,
                                                          const juce::String& button3,
                                                          juce::MessageBoxIconType iconType, int numberOfButtons,
                                                          juce::Component* associatedComponent)
{
    // Held by a smart pointer until the buttons are in place, so a failure in between frees the
    // window; after that the caller owns it.
    auto window = std::make_unique<OrvantisAlertWindow>(title, message, iconType, associatedComponent);
    window->addButtons(button1, button2, button3, numberOfButtons);
    return window.release();
}

void OrvantisLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                       juce::TextLayout& layout)
{
    // The text area the framework offers is not used, and the positions below are worked out from
    // the window's size.
    auto w = alert.getWidth(), h = alert.getHeight();

    if (alert.isOpaque())
    {
        // A window the desktop cannot show see-through is the card itself, square and whole.
        g.fillAll(getSchemeColour(UIColour::windowBackground));
    }
    else
    {
        auto card = getCardBetweenCorners(w, h);
        const float radius = 5.0f;

        // The shadow lies outside the card, so it has to be drawn before the clip region is
        // narrowed to the card further down.
        drawCardShadow(g, card, radius);
        g.setColour(getSchemeColour(UIColour::windowBackground));
        g.fillRoundedRectangle(card, radius);

        // From here on the icon and text cannot paint over the rounded corners.
        juce::Path clip;
        clip.addRoundedRectangle(card, radius);
        g.reduceClipRegion(clip);
    }

    auto iconType = alert.getAlertType();
    drawAlertIcon(g, iconType);

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    // The icon's box ends at x 70, or at 73 for the warning sign, so text beside it begins at 81.
    // Without an icon the text starts at 70 and is 156 narrower than the window: a width of 456
    // leaves 300.
    if (iconType != juce::MessageBoxIconType::NoIcon)
        layout.draw(g, juce::Rectangle<int>(81, alert.getName().isNotEmpty() ? 30 : 0, juce::jmax(0, w - 2),
                                            juce::jmax(0, h - 2) - getAlertWindowButtonHeight() - 20)
                           .toFloat());
    else
        layout.draw(g, juce::Rectangle<int>(70, 0, std::abs(w - 16) - 140, (int) (0.9 * std::abs(h - 16))).toFloat());
}

juce::Array<int> OrvantisLookAndFeel::getWidthsForTextButtons(juce::AlertWindow&,
                                                              const juce::Array<juce::TextButton*>& buttons)
{
    juce::Array<int> widths;
    // Measured at the height alert buttons are given. Short captions are widened to the minimum,
    // so "OK" does not become a tiny button.
    for (auto* button : buttons)
        widths.add(juce::jmax(ALERT_BUTTON_MIN_WIDTH, getTextButtonWidthToFitText(*button, ALERT_BUTTON_HEIGHT)));
    return widths;
}

//==============================================================================
void OrvantisLookAndFeel::fillResizableWindowBackground(juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                        juce::ResizableWindow& window)
{
    // Restores the colour and other graphics state on every way out.
    juce::Graphics::ScopedSaveState state(g);

    auto* document = dynamic_cast<juce::DocumentWindow*>(&window);
    auto* peer = window.getPeer();
    // Without a see-through desktop window there is nothing for the shadow to fall on. A document
    // window with its own title bar is then painted as a square card, and any other window gets
    // its plain background colour.
    if (peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsSemiTransparent) == 0)
    {
        if (document != nullptr && !document->isUsingNativeTitleBar())
            fillOpaqueCardWindow(g, w, *document);
        else
            g.fillAll(window.getBackgroundColour());
        return;
    }

    const float radius = 8.0f;
    auto card = getCardBetweenCorners(w, h);
    drawCardShadow(g, card, radius);
    g.setColour(getSchemeColour(UIColour::windowBackground));
    g.fillRoundedRectangle(card, radius);

    if (document == nullptr)
        return;

    auto border = document->getBorderThickness();
    // The title bar plus both borders, less the card's margins of 8 at top and bottom. With
    // borders of 8 and a title bar of 30 this is 46 - 16 = 30, the height of the title bar itself.
    auto extent = (float) (document->getTitleBarHeight() + border.getTopAndBottom());
    auto bandHeight = juce::jmax(extent - 16.0f, 0.0f);
    if (bandHeight <= 0.0f)
        return;

    // The same radius as the card, so the band's top corners match those beneath it.
    g.setColour(getSchemeColour(UIColour::titleBarBackground));
    g.fillPath(makeTopRoundedBand({8.0f, 8.0f, juce::jmax((float) w - 16.0f, 0.0f), bandHeight}, radius));
}

void OrvantisLookAndFeel::fillOpaqueCardWindow(juce::Graphics& g, int w, juce::DocumentWindow& window)
{
    // Where the desktop cannot show see-through windows the framework makes the window opaque
    // (its see-through background turns black): the card then fills it, square, with the title
    // band reaching the window's top edge, so no corner or border shows what is not the card.
    g.fillAll(getSchemeColour(UIColour::windowBackground));

    if (window.getTitleBarHeight() <= 0)
        return;

    g.setColour(getSchemeColour(UIColour::titleBarBackground));
    // The band includes the top border: a border of 8 and a title bar of 30 give a band 38 high.
    g.fillRect(0, 0, w, window.getBorderThickness().getTop() + window.getTitleBarHeight());
}

void OrvantisLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                     bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    g.setColour(getSchemeColour(UIColour::titleBarBackground));
    g.fillPath(makeTopRoundedBand(juce::Rectangle<int>(w, h).toFloat(), 8.0f));

    // The title font follows the bar: a bar 30 high gives 13.2.
    juce::Font font(clampFontHeight(0.44f * (float) h), juce::Font::plain);
    g.setFont(font);

    auto textW = (int) std::ceil(font.getStringWidthFloat(window.getName()));
    // Checked before its size is used, as an invalid image has a height of 0 and the division
    // below would fail.
    auto hasIcon = icon != nullptr && icon->isValid();
    int iconW = 0, iconH = 0;
    if (hasIcon)
    {
        iconH = (int) font.getHeight();
        // The icon is scaled to the height of the font with its proportions kept, and 4 more are
        // added as the gap to the text.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }
    // Icon and text count as one block, so they are centred together. A block wider than the title
    // space is cut to it, and drawText then shortens the name.
    textW = juce::jmin(titleSpaceW, textW + iconW);

    // Centred in the whole bar, then pushed back into the space between the buttons. In a bar 400
    // wide with title space from 10 to 310, a block of 280 would start at 60 and end at 340, so it
    // is moved to 30.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax(titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (hasIcon)
    {
        // The icon fades in an inactive window. setColour below replaces this opacity, so the
        // title text does not fade with it.
        g.setOpacity(window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    g.drawText(window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

juce::Button* OrvantisLookAndFeel::createDocumentWindowButton(int buttonType)
{
    // The glyph colour is read once, when the button is made. The caller owns the button that is
    // returned.
    auto glyph = getSchemeColour(UIColour::defaultText);
    const float thickness = 0.15f;

    switch (buttonType)
    {
        case juce::DocumentWindow::closeButton:
        {
            auto cross = makeLines({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}}, thickness);
            return new OrvantisLookAndFeel_DocumentWindowButton("close", glyph, cross, cross);
        }
        case juce::DocumentWindow::minimiseButton:
        {
            auto dash = makeLines({{0.0f, 0.5f, 1.0f, 0.5f}}, thickness);
            return new OrvantisLookAndFeel_DocumentWindowButton("minimise", glyph, dash, dash);
        }
        case juce::DocumentWindow::maximiseButton:
        {
            // Maximise is the one button given two different shapes; close and minimise pass the
            // same one twice.
            auto plus = makeLines({{0.5f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f, 0.5f}}, thickness);
            return new OrvantisLookAndFeel_DocumentWindowButton("maximise", glyph, plus, makeFullScreenShape());
        }
        default:
            return nullptr;
    }
}

void OrvantisLookAndFeel::positionDocumentWindowButtons(juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                                        bool positionTitleBarButtonsOnLeft)
{
    // In a bar 30 high the buttons are 22 high and 26 wide, with 4 free above and below.
    auto buttonH = titleBarH - 8;
    auto buttonW = (int) ((float) (titleBarH - 8) * 1.2f);
    auto y = titleBarY + 4;
    auto x = positionTitleBarButtonsOnLeft ? titleBarX + 4 : titleBarX + titleBarW - buttonW - 4;
    auto step = positionTitleBarButtonsOnLeft ? buttonW : -buttonW;

    // Each placed button moves the position on by one width. A button the window does not have is
    // null and leaves no gap.
    auto place = [&](juce::Button* button)
    {
        if (button == nullptr)
            return;
        button->setBounds(x, y, buttonW, buttonH);
        x += step;
    };

    // Close comes first and so takes the outer end on either side. With a bar 400 wide, 30 high
    // and starting at 0, it lies at 370, maximise at 344 and minimise at 318.
    place(closeButton);
    if (positionTitleBarButtonsOnLeft)
    {
        place(minimiseButton);
        place(maximiseButton);
    }
    else
    {
        place(maximiseButton);
        place(minimiseButton);
    }
}

//==============================================================================
void OrvantisLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                            const juce::String& text, const juce::String& shortcutKeyText,
                                            const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto r = area.reduced(5, 0);
        // Skips half the height less half a pixel, so the line is centred: in a separator 9 high
        // it is the fifth row.
        r.removeFromTop(juce::roundToInt((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha((juce::uint8) 0x4c));
        g.fillRect(r.removeFromTop(1));
        return;
    }

    auto colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);
    auto r = area.reduced(1);

    // A disabled item is not highlighted under the mouse. An item's own text colour applies only
    // while it is not highlighted, as it might not be readable on the highlight.
    if (isHighlighted && isActive)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        g.setColour(findColour(juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour(colour.withMultipliedAlpha(isActive ? 1.0f : 0.5f));
    }

    // Narrowed only after the highlight was filled, so the highlight keeps the full width while
    // the contents keep a distance from it.
    r.reduce(juce::jmin(5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // An item 20 high leaves 18 inside, which limits the font to about 13.8; from 28 upwards the
    // full 20 fits at normal scale.
    auto maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);

    // This column is taken even if there is neither icon nor tick, so the texts of such items line
    // up. An icon adds half a column more as a gap.
    auto iconArea = r.removeFromLeft(juce::roundToInt(maxFontHeight)).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin(g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                         1.0f);
        r.removeFromLeft(juce::roundToInt(maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        // The mark is scaled again to the column with a fifth left free on each side, so the
        // height given here has no effect on the result.
        auto tick = getTickShape(1.0f);
        g.fillPath(tick, tick.getTransformToScaleToFit(iconArea.reduced(iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // The arrow's strip is cut off before the text is drawn, so a long text does not run under
        // it.
        auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        auto x = (float) r.removeFromRight((int) arrowH).getX();
        drawSubMenuArrow(g, x, (float) r.getCentreY(), arrowH);
    }

    r.removeFromRight(3);
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);
    // Comes after the item's text because it changes the font set on the graphics context.
    drawShortcutText(g, font, shortcutKeyText, r);
}

void OrvantisLookAndFeel::drawSubMenuArrow(juce::Graphics& g, float x, float centreY, float arrowHeight)
{
    juce::Path arrow;
    // An open angle pointing right, 0.6 times as wide as it is high, and stroked instead of
    // filled.
    arrow.startNewSubPath(x, centreY - arrowHeight * 0.5f);
    arrow.lineTo(x + arrowHeight * 0.6f, centreY);
    arrow.lineTo(x, centreY + arrowHeight * 0.5f);
    g.strokePath(arrow, juce::PathStrokeType(2.0f));
}

void OrvantisLookAndFeel::drawShortcutText(juce::Graphics& g, const juce::Font& itemFont,
                                           const juce::String& shortcutKeyText, juce::Rectangle<int> area)
{
    if (shortcutKeyText.isEmpty())
        return;

    // A copy, so the caller's font is unchanged. An item font of 20 gives a shortcut of 15,
    // slightly narrowed.
    auto font = itemFont;
    font.setHeight(itemFont.getHeight() * 0.75f);
    font.setHorizontalScale(0.95f);
    g.setFont(font);
    g.drawText(shortcutKeyText, area, juce::Justification::centredRight, true);
}

void OrvantisLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                        bool isMouseOver, bool isMouseDown)
{
    auto thickness = isScrollbarVertical ? width : height;
    // Thick bars get wide margins and thin ones hardly any: a thickness of 24 leaves a strip of 12
    // with radius 6, one of 10 leaves 8 with radius 4. The shrink is twice the inset, so the strip
    // stays centred.
    auto wide = thickness >= 20;
    auto inset = wide ? 6 : 1;
    auto shrink = wide ? 12 : 2;
    auto radius = (float) (thickness - shrink) * 0.5f;

    g.setColour(bar.findColour(juce::ScrollBar::trackColourId));
    g.fillRoundedRectangle(
        juce::Rectangle<int>(x + inset, y + inset, juce::jmax(0, width - shrink), juce::jmax(0, height - shrink))
            .toFloat(),
        radius);

    auto thumbColour = bar.findColour(juce::ScrollBar::thumbColourId);
    if (isMouseOver || isMouseDown)
        thumbColour = thumbColour.contrasting(0.25f);

    // The thumb is inset at its ends as well as its sides. One shorter than the shrink would get a
    // negative length, so it is held at 0.
    auto thumb = isScrollbarVertical
                     ? juce::Rectangle<int>(x + inset, thumbStartPosition + inset, juce::jmax(0, width - shrink),
                                            juce::jmax(0, thumbSize - shrink))
                     : juce::Rectangle<int>(thumbStartPosition + inset, y + inset, juce::jmax(0, thumbSize - shrink),
                                            juce::jmax(0, height - shrink));
    g.setColour(thumbColour);
    g.fillRoundedRectangle(thumb.toFloat(), radius);
}

void OrvantisLookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver)
{
    // A perceived brightness from 0 to 1 in which green counts most. The weights add up to 1, so a
    // grey of 0.7 gives 0.7 and a black triangle, while a dark background gets a white one.
    auto brightness = std::sqrt(0.241f * juce::square(backgroundColour.getFloatRed()) +
                                0.691f * juce::square(backgroundColour.getFloatGreen()) +
                                0.068f * juce::square(backgroundColour.getFloatBlue()));
    auto base = brightness >= 0.5f ? juce::Colours::black : juce::Colours::white;
    g.setColour(base.withAlpha((juce::uint8)(isMouseOver ? 0x80 : 0x4c)));

    auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // These points set only the form of the triangle, down when open and right when closed. The
    // transform below fits it into the target with its proportions kept; an area of 16 by 16 gives
    // a target of 12 by 8 when open and 8 by 7 when closed.
    juce::Path triangle;
    juce::Rectangle<float> target;
    if (isOpen)
    {
        triangle.addTriangle(x + 3.0f, y + h / 2.0f - 2.0f, x + w / 2.0f, y + h / 2.0f + 6.0f, x + w - 3.0f,
                             y + h / 2.0f - 2.0f);
        target = area.reduced(2.0f, h / 4.0f);
    }
    else
    {
        triangle.addTriangle(x + w / 2.0f - 2.0f, y + 5.0f, x + w / 2.0f + 6.0f, y + h / 2.0f, x + w / 2.0f - 2.0f,
                             y + h - 5.0f);
        target = area.reduced(w / 4.0f, 4.5f);
    }

    g.fillPath(triangle, triangle.getTransformToScaleToFit(target, true));
}

void OrvantisLookAndFeel::drawBubble(juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                                     const juce::Rectangle<float>& body)
{
    auto inner = body.reduced(0.5f);
    // The tip lies outside the body, so the allowed area is widened to include it and the arrow
    // can reach that far. The tip is given a size of 1 by 1 so that it counts in the union.
    auto allowed = inner.getUnion(juce::Rectangle<float>(tip.x, tip.y, 1.0f, 1.0f));
    // The arrow's base stays in proportion to small bubbles: a body of 100 by 40 gives 8, and it
    // does not exceed 15.
    auto arrowBase = juce::jmin(15.0f, 0.2f * body.getWidth(), 0.2f * body.getHeight());

    juce::Path bubble;
    bubble.addBubble(inner, allowed, tip, 5.0f, arrowBase);

    g.setColour(findColour(juce::BubbleComponent::backgroundColourId));
    g.fillPath(bubble);
}

void OrvantisLookAndFeel::drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                   juce::Image& cachedImage)
{
    // Blurring is costly, so the shadow is rendered once into an image that the box keeps and
    // later paints reuse. The image starts out clear, which leaves everything outside the shadow
    // see-through.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics(cachedImage);
        juce::DropShadow(juce::Colour(0xff808080).withAlpha((juce::uint8) 0x80), 8, {})
            .drawForPath(shadowGraphics, path);
    }

    g.drawImageAt(cachedImage, 0, 0);
    // The body is filled over the shadow at every paint, so it covers the part of the shadow that
    // lies beneath it.
    g.setColour(getSchemeColour(UIColour::windowBackground));
    g.fillPath(path);
}

} // namespace Orvantis

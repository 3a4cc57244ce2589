#include "UI/Common/OrvantisLookAndFeel.h"
#include "Core/AssetUtility.h"
#include "UI/Common/IconTextButton.h"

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

struct ColourMapping
{
    int colourId;
    UIColour slot;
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

const int TRANSPARENT_IDS[] = {
    juce::TextEditor::shadowColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId,
    juce::ScrollBar::backgroundColourId, juce::TreeView::linesColourId, juce::TreeView::backgroundColourId,
    juce::TreeView::selectedItemBackgroundColourId, juce::TreeView::oddItemsColourId,
    juce::TreeView::evenItemsColourId, juce::ComboBox::outlineColourId, juce::TooltipWindow::outlineColourId,
    juce::TabbedComponent::backgroundColourId, juce::DrawableButton::backgroundColourId,
};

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
    juce::Font font(face);
    font.setHeight(height);
    if (bold)
        font.setBold(true);
    return font;
}

float clampFontHeight(float height) { return juce::jlimit(0.1f, 10000.0f, height); }
} // namespace

//==============================================================================
OrvantisLookAndFeel::ColourScheme::ColourScheme() : name("Blank name") { colours.fill(juce::Colour()); }

OrvantisLookAndFeel::ColourScheme::ColourScheme(juce::String schemeName, const std::array<juce::uint32, numColours>& argb)
    : name(std::move(schemeName))
{
    for (size_t i = 0; i < argb.size(); ++i)
        colours[i] = juce::Colour(argb[i]);
}

juce::Colour OrvantisLookAndFeel::ColourScheme::getUIColour(UIColour slot) const
{
    jassert(juce::isPositiveAndBelow((int) slot, (int) numColours));
    return colours[(size_t) juce::jlimit(0, numColours - 1, (int) slot)];
}

void OrvantisLookAndFeel::ColourScheme::setUIColour(UIColour slot, juce::Colour colour)
{
    if (juce::isPositiveAndBelow((int) slot, (int) numColours))
        colours[(size_t) slot] = colour;
}

OrvantisLookAndFeel::ColourScheme OrvantisLookAndFeel::getMainColourScheme()
{
    return ColourScheme("Main Colour", {0xffe5e5e5, 0xffd3d3d3, 0xff696969, 0xff696969, 0xff42a2c8, 0xff696969,
                                        0xffbfdff3, 0xfff2f2f2, 0xff696969, 0xfff2f2f2, 0xfff2f2f2, 0xffa9cde5,
                                        0xff696969, 0xff0071bc, 0x00000000, 0xffc9c9c9, 0xffa9cde5, 0xfff2f2f2,
                                        0xffa3a3a3, 0xffe6e6e6, 0xff0071bc, 0xff989593, 0xffbebebe, 0xffebebeb});
}

const juce::Identifier OrvantisLookAndFeel::overColorProperty("overColor");
const juce::Identifier OrvantisLookAndFeel::downColorProperty("downColor");
const juce::Identifier OrvantisLookAndFeel::fontSizeProperty("fontSize");
const juce::Identifier OrvantisLookAndFeel::focusedBackgroundColorProperty("focusedBackgroundColor");

OrvantisLookAndFeel::OrvantisLookAndFeel() : currentScheme(getMainColourScheme())
{
    fontScales.fill(1.0f);
    colourSchemes.add(currentScheme);
    storeColourIdentifiers();
    loadTypefaces();
}

void OrvantisLookAndFeel::storeColourIdentifiers()
{
    for (auto& mapping : COLOUR_MAPPINGS)
        setColour(mapping.colourId, applyChange(getSchemeColour(mapping.slot), mapping));

    for (auto id : TRANSPARENT_IDS)
        setColour(id, juce::Colour());

    for (auto& [id, argb] : KEYBOARD_COLOURS)
        setColour(id, juce::Colour(argb));
}

void OrvantisLookAndFeel::loadTypefaces()
{
    cjkRegularTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Regular.otf");
    cjkMediumTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Medium.otf");
    cjkBoldTypeface = getTypeFaceFromAssets("Fonts/NotoSansCJKjp-Bold.otf");
    regularTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Regular.ttf");
    mediumTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Medium.ttf");
    boldTypeface = getTypeFaceFromAssets("Fonts/NotoSans-Bold.ttf");

    // With the CJK face missing, the framework's own default face stays in use.
    defaultTypeface = cjkRegularTypeface;
    setDefaultSansSerifTypeface(defaultTypeface);

    widgetTypefaces[(size_t) WidgetKind::textButton] = cjkMediumTypeface;
}

//==============================================================================
bool OrvantisLookAndFeel::hasStyleTag(const juce::Component& component, const char* tag)
{
    return component.getName().contains(tag);
}

std::optional<juce::Colour> OrvantisLookAndFeel::getColourProperty(const juce::Component& component,
                                                                   const juce::Identifier& property)
{
    auto* value = component.getProperties().getVarPointer(property);
    if (value == nullptr)
        return std::nullopt;

    return juce::Colour((juce::uint32) (juce::int64) *value);
}

void OrvantisLookAndFeel::setColourProperty(juce::Component& component, const juce::Identifier& property,
                                            juce::Colour colour)
{
    component.getProperties().set(property, (juce::int64) colour.getARGB());
}

juce::Font OrvantisLookAndFeel::getFontForText(const juce::Typeface::Ptr& face, float height,
                                               const juce::String& text) const
{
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

    if (chosen == nullptr)
        return juce::Font(clampFontHeight(height));

    return fontOnTypeface(chosen, clampFontHeight(height), false);
}

//==============================================================================
juce::Font OrvantisLookAndFeel::makeWidgetFont(WidgetKind kind, float height, bool bold) const
{
    height = clampFontHeight(height);
    auto& face = widgetTypefaces[(size_t) kind];

    if (face == nullptr)
        return juce::Font(height, bold ? juce::Font::bold : juce::Font::plain);

    return fontOnTypeface(face, height, bold);
}

juce::Font OrvantisLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    float height = juce::jmin(0.8f * (float) buttonHeight, 20.0f);
    if (auto* size = button.getProperties().getVarPointer(fontSizeProperty))
        height = (float) (int) *size;

    auto font = makeWidgetFont(WidgetKind::textButton, height * getFontScale(WidgetKind::textButton), false);

    if (widgetTypefaces[(size_t) WidgetKind::textButton] == nullptr)
        font.setExtraKerningFactor(0.003f * font.getHeight());

    return font;
}

juce::Font OrvantisLookAndFeel::getTabButtonFont(juce::TabBarButton& button, float depth)
{
    auto atLeft = button.getTabbedButtonBar().getOrientation() == juce::TabbedButtonBar::TabsAtLeft;
    return makeWidgetFont(WidgetKind::textButton, depth * (atLeft ? 0.4f : 0.45f) * getFontScale(WidgetKind::textButton),
                          false);
}

juce::Font OrvantisLookAndFeel::getAlertWindowTitleFont()
{
    return makeWidgetFont(WidgetKind::alertWindow, 22.0f * getFontScale(WidgetKind::alertWindow), true);
}

juce::Font OrvantisLookAndFeel::getAlertWindowMessageFont()
{
    return makeWidgetFont(WidgetKind::alertWindow, 20.0f * getFontScale(WidgetKind::alertWindow), false);
}

juce::Font OrvantisLookAndFeel::getAlertWindowFont() { return getAlertWindowMessageFont(); }

juce::Font OrvantisLookAndFeel::getPopupMenuFont()
{
    return makeWidgetFont(WidgetKind::popupMenu, 20.0f * getFontScale(WidgetKind::popupMenu), false);
}

juce::Font OrvantisLookAndFeel::getMenuBarFont(juce::MenuBarComponent& bar, int, const juce::String&)
{
    return makeWidgetFont(WidgetKind::menuBar, (float) bar.getHeight() * 0.7f * getFontScale(WidgetKind::menuBar),
                          false);
}

juce::Font OrvantisLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return makeWidgetFont(WidgetKind::comboBox, juce::jmin(0.85f * (float) box.getHeight(), 20.0f), false);
}

juce::Font OrvantisLookAndFeel::getLabelFont(juce::Label& label)
{
    auto height = clampFontHeight(label.getFont().getHeight() * getFontScale(WidgetKind::label));

    if (widgetTypefaces[(size_t) WidgetKind::label] == nullptr)
        return label.getFont().withHeight(height);

    return makeWidgetFont(WidgetKind::label, height, false);
}

//==============================================================================
juce::Colour OrvantisLookAndFeel::getTextButtonBackgroundFill(const juce::Button& button,
                                                              juce::Colour backgroundColour, bool highlighted,
                                                              bool down) const
{
    auto enabled = button.isEnabled();

    if (hasStyleTag(button, DEFAULT_TAG))
    {
        auto rgb = down ? 0x4f9dd1u : highlighted ? 0x155681u : 0x0071bcu;
        return juce::Colour(rgb | (enabled ? 0xff000000u : 0x80000000u));
    }

    juce::Colour fill;
    if (down)
        fill = getColourProperty(button, downColorProperty).value_or(getSchemeColour(UIColour::buttonDownBackground));
    else if (highlighted)
        fill = getColourProperty(button, overColorProperty).value_or(getSchemeColour(UIColour::buttonOverBackground));
    else
        fill = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                   .withMultipliedAlpha(enabled ? 1.0f : 0.5f);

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
    auto radius = hasStyleTag(button, RECTANGLE_TAG) ? juce::jmin(0.15f * (float) height, 5.0f) : (float) (height / 2);
    auto area = juce::Rectangle<float>(0.5f, 0.5f, (float) juce::jmax(0, button.getWidth() - 1),
                                       (float) juce::jmax(0, height - 1));

    g.setColour(getTextButtonBackgroundFill(button, backgroundColour, highlighted, down));

    auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    if (!(left || right || top || bottom))
    {
        g.fillRoundedRectangle(area, radius);
        return;
    }

    juce::Path path;
    path.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                             !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    g.fillPath(path);
    g.setColour(getSchemeColour(UIColour::buttonOutline));
    g.strokePath(path, juce::PathStrokeType(1.0f));
}

void OrvantisLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    auto font = getTextButtonFont(button, button.getHeight());
    g.setFont(font);

    auto enabled = button.isEnabled();
    if (hasStyleTag(button, DEFAULT_TAG))
    {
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
    auto yIndent = juce::jmin(4, juce::roundToInt(0.3 * height));
    auto cornerSize = juce::jmin(width, height) / 2;
    auto fontHeight = juce::roundToInt(0.6f * font.getHeight());
    auto leftIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    auto rightIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    auto* iconButton = dynamic_cast<IconTextButton*>(&button);
    auto iconIndent = iconButton != nullptr && iconButton->showIcon ? IconTextButton::TEXT_INDENT_FOR_ICON : 0;
    auto textWidth = width - leftIndent - iconIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText(button.getButtonText(), leftIndent + iconIndent, yIndent, textWidth, height - 2 * yIndent,
                         juce::Justification::centred, 2);
}

int OrvantisLookAndFeel::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    auto textWidth = (int) std::ceil(getTextButtonFont(button, buttonHeight).getStringWidthFloat(button.getButtonText()));
    auto* iconButton = dynamic_cast<IconTextButton*>(&button);

    if (iconButton == nullptr)
        return textWidth + buttonHeight;

    if (!iconButton->showText)
        return buttonHeight;

    auto width = textWidth + 24;
    if (iconButton->showIcon)
        width += juce::roundToInt(8.0f + (float) iconButton->icon.getWidth() * iconButton->iconScale);

    return width;
}

} // namespace Orvantis

/*
 * Measures and paints a button that shows an icon, a caption or both. Measuring and painting share
 * getCaptionFont and getIconSlotWidth, so a change to either moves the ideal width and the painted
 * caption together. The owner sets the icon and the public fields and then sizes the button;
 * nothing here resizes it.
 */
#include "UI/Edit/EditToolButton.h"

namespace Orvantis
{

EditToolButton::EditToolButton(const juce::String& name) : juce::TextButton(name)
{
    setColour(juce::TextButton::textColourOffId, juce::Colour(TEXT_COLOUR));
    setColour(juce::TextButton::textColourOnId, juce::Colour(TEXT_COLOUR));
    // A clicked tool hands the keys up to the edit window rather than keeping them: a tool that
    // greys out after its click would otherwise drop them on the floor, and with them Ctrl+Z.
    setWantsKeyboardFocus(false);
}

// Drops the toggled-on image as well, so the new icon shows in both states until imageOn is set
// again. Only a repaint follows, so an icon of another width needs a new layout by the owner.
void EditToolButton::setIcon(const juce::Image& icon)
{
    image = icon;
    imageOn = {};
    repaint();
}

juce::Font EditToolButton::getCaptionFont() const
{
    // The look and feel takes a non-const button, hence the cast. Height, style, scale and kerning
    // are then set here whatever it returned.
    auto font = getLookAndFeel().getTextButtonFont(const_cast<EditToolButton&>(*this), (int) TEXT_HEIGHT);
    return font.withHeight(TEXT_HEIGHT)
        .withStyle(juce::Font::plain)
        .withHorizontalScale(1.0f)
        .withExtraKerningFactor(0.0f);
}

int EditToolButton::getIconSlotWidth() const
{
    return juce::roundToInt(10.0f + (float) image.getWidth() * imageScale);
}

int EditToolButton::getIdealWidth() const
{
    const auto scaledIconWidth = juce::roundToInt((float) image.getWidth() * imageScale);
    // Without a caption the width follows the current height: 40 high with an icon 20 pixels wide
    // at scale 0.5 gives 40 + 10 = 50.
    if (!showText)
        return getHeight() + (showImage ? scaledIconWidth : 0);

    const auto textWidth = (int) std::ceil(getCaptionFont().getStringWidthFloat(getButtonText()));
    return textWidth + 16 + (showImage ? getIconSlotWidth() : 0);
}

void EditToolButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    const bool lit = getToggleState() || isMouseOverButton || isButtonDown;
    g.fillAll(lit ? juce::Colour(LIT_COLOUR) : juce::Colours::white.withAlpha(0.0f));

    if (showText)
        paintCaption(g);
    if (showImage)
        paintIcon(g);
}

void EditToolButton::paintCaption(juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto yIndent = juce::jmin(4, juce::roundToInt(0.3 * h));
    const auto left = 8 + (showImage ? getIconSlotWidth() : 0);
    // The right margin is at most 11 (18 * 0.6, rounded) and shrinks on small buttons: at 60 by 20
    // it is 2 + 10 / 2 = 7, or 2 + 10 / 4 = 4 when joined on the right.
    const auto right =
        juce::jmin(juce::roundToInt(TEXT_HEIGHT * 0.6f), 2 + (juce::jmin(w, h) / 2) / (isConnectedOnRight() ? 4 : 2));
    const auto textWidth = w - left - right;
    if (textWidth < 1)
        return;

    auto colour = findColour(getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    g.setColour(colour.withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.setFont(getCaptionFont());
    g.drawFittedText(getButtonText(), left, yIndent, textWidth, h - 2 * yIndent, juce::Justification::centred, 2);
}

void EditToolButton::paintIcon(juce::Graphics& g)
{
    const auto& shown = getToggleState() && imageOn.isValid() && imageOn.getWidth() > 0 ? imageOn : image;
    if (!shown.isValid())
        return;

    const auto iw = juce::roundToInt((float) shown.getWidth() * imageScale);
    const auto ih = juce::roundToInt((float) shown.getHeight() * imageScale);
    const auto x = showText ? 10 : (getWidth() - iw) / 2;
    const auto y = (getHeight() - ih) / 2;

    g.setOpacity(isEnabled() ? 1.0f : 0.3f);
    g.drawImageWithin(shown, x, y, iw, ih, juce::RectanglePlacement::centred);
}

} // namespace Orvantis

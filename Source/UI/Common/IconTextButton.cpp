/*
 * Leaves background and text to the look-and-feel and draws the icon on top of them, from the same
 * image choice that getIconBounds measures. The setters store their values and ask for a repaint.
 */
#include "UI/Common/IconTextButton.h"

namespace Orvantis
{

IconTextButton::IconTextButton(const juce::String& name) : juce::TextButton(name) {}

void IconTextButton::setShowText(bool shouldShowText)
{
    showText = shouldShowText;
    repaint();
}

void IconTextButton::setShowIcon(bool shouldShowIcon)
{
    showIcon = shouldShowIcon;
    repaint();
}

// Replaces both images: leaving out newIconOn clears the earlier one, so the toggled button then
// shows newIcon.
void IconTextButton::setIcon(const juce::Image& newIcon, const juce::Image& newIconOn)
{
    icon = newIcon;
    iconOn = newIconOn;
    repaint();
}

const juce::Image& IconTextButton::getImageToDraw() const
{
    return getToggleState() && iconOn.isValid() && iconOn.getWidth() > 0 ? iconOn : icon;
}

juce::Rectangle<int> IconTextButton::getIconBounds()
{
    auto& image = getImageToDraw();
    auto iconW = juce::roundToInt((float) image.getWidth() * iconScale);
    auto iconH = juce::roundToInt((float) image.getHeight() * iconScale);

    int x;
    if (showText)
    {
        auto font = getLookAndFeel().getTextButtonFont(*this, getHeight());
        auto textWidth = (int) std::ceil(font.getStringWidthFloat(getButtonText()));
        // A 100-pixel button with 40 pixels of text and a 16-pixel icon gives (100 - 56 - 8) / 2 =
        // 18; a long text cannot push the icon closer than 8 pixels to the left edge.
        x = juce::jmax(8, (getWidth() - (textWidth + iconW) - 8) / 2);
    }
    else
    {
        x = (getWidth() - iconW) / 2;
    }

    return {x, (getHeight() - iconH) / 2, iconW, iconH};
}

void IconTextButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    auto& lf = getLookAndFeel();
    auto background = findColour(getToggleState() ? buttonOnColourId : buttonColourId);
    lf.drawButtonBackground(g, *this, background, highlighted, down);

    if (showText)
        lf.drawButtonText(g, *this, highlighted, down);

    if (!showIcon)
        return;

    auto& image = getImageToDraw();
    auto opacity = isEnabled() ? 1.0f : 0.3f;
    // Only the alpha of this colour matters: the image is drawn at the current opacity, which
    // fades it while the button is disabled.
    g.setColour(juce::Colours::white.withAlpha((juce::uint8) juce::roundToInt(255.0f * opacity)));

    if (image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    auto bounds = getIconBounds();
    g.drawImageWithin(image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                      juce::RectanglePlacement::centred, false);
}

} // namespace Orvantis

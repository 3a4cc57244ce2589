/*
 * Paints a pad button in two passes: the background lays ring, gap, face and name strip over each
 * other from back to front, and the text pass then writes the name onto the strip. Strip and name
 * sit at fixed pixels, so they suit the 84 by 84 buttons that PadPanel lays out. Nothing is kept
 * between calls.
 */
#include "UI/Pads/PadButtonLookAndFeel.h"

namespace Orvantis
{

namespace
{
constexpr float CORNER = 5.0f;
const juce::Rectangle<int> NAME_STRIP{8, 8, 68, 17};
const juce::Rectangle<int> NAME_TEXT{10, 8, 64, 17};
} // namespace

PadButtonLookAndFeel::PadButtonLookAndFeel() = default;

void PadButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    // The face keeps the button's off colour even while it is toggled on; selection shows only in
    // the ring.
    auto fill = button.findColour(juce::TextButton::buttonColourId);

    if (down)
        fill = fill.contrasting(0.2f);
    else if (highlighted)
        fill = fill.contrasting(0.1f);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (button.getToggleState())
    {
        g.setColour(juce::Colour(SELECTED_RING));
        g.fillRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, CORNER);
        // White from 2.0 covers the ring's inside and leaves 1.5 pixels of blue; the face from 3.5
        // then leaves 1.5 pixels of white.
        g.setColour(juce::Colours::white);
        g.fillRoundedRectangle(2.0f, 2.0f, w - 4.0f, h - 4.0f, CORNER);
    }

    const juce::Rectangle<float> face(3.5f, 3.5f, w - 7.0f, h - 7.0f);
    g.setColour(fill);
    g.fillRoundedRectangle(face, CORNER);
    g.setColour(findColour(juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle(face, CORNER, 1.0f);

    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 0x80));
    g.fillRoundedRectangle(NAME_STRIP.toFloat(), 2.0f);
}

juce::Font PadButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return juce::Font(16.0f, juce::Font::plain);
}

void PadButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont(getTextButtonFont(button, button.getHeight()));

    auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId);
    g.setColour(colour.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));

    // Decides only whether there is room for text: an 84 pixel button gives min(10, 2 + 21) = 10,
    // and 84 - 20 is above zero.
    const int edge = juce::jmin(10, 2 + (juce::jmin(button.getWidth(), button.getHeight()) / 2) / 2);

    if (button.getWidth() - 2 * edge > 0)
        g.drawFittedText(button.getButtonText(), NAME_TEXT, juce::Justification::centred, 1, 1.0f);
}

} // namespace Orvantis

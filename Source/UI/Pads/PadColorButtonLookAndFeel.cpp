/*
 * Paints a colour button as a filled, outlined shape and adds the tick while it is toggled on. A
 * button joined to a neighbour goes to the stock V4 drawing instead and gets no tick.
 */
#include "UI/Pads/PadColorButtonLookAndFeel.h"

#include "Core/AssetUtility.h"

namespace Orvantis
{

PadColorButtonLookAndFeel::PadColorButtonLookAndFeel() = default;

void PadColorButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool highlighted, bool down)
{
    auto fill = button.findColour(juce::TextButton::buttonColourId);

    // A press wins over hovering when both are set.
    if (highlighted || down)
        fill = fill.contrasting(down ? 0.2f : 0.05f);

    const auto bounds = juce::Rectangle<float>(0.5f, 0.5f, (float) juce::jmax(0, button.getWidth() - 1),
                                               (float) juce::jmax(0, button.getHeight() - 1));
    // Half the height makes a square button a circle and a wider one a capsule.
    const float corner = (float) button.getHeight() / 2.0f;

    if (button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop() ||
        button.isConnectedOnBottom())
    {
        // The fill already carries the hover or press shade, so both flags go in as false to keep
        // it from being applied twice.
        juce::LookAndFeel_V4::drawButtonBackground(g, button, fill, false, false);
        return;
    }

    g.setColour(fill);
    g.fillRoundedRectangle(bounds, corner);
    g.setColour(juce::Colour(0xff313131));
    g.drawRoundedRectangle(bounds, corner, 0.5f);

    if (!button.getToggleState())
        return;

    auto tick = getImageFromAssets("Icons/Check_White.png");

    if (tick.isValid())
    {
        // The tick is shown at half its pixel size, so a 24 pixel image would cover 12 units and
        // stay sharp on a display scaled by two.
        const int w = tick.getWidth() / 2;
        const int h = tick.getHeight() / 2;
        g.setOpacity(1.0f);
        g.drawImage(tick, (button.getWidth() - w) / 2, (button.getHeight() - h) / 2, w, h, 0, 0, tick.getWidth(),
                    tick.getHeight());
    }
}

void PadColorButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted,
                                                 bool down)
{
    juce::LookAndFeel_V4::drawToggleButton(g, button, highlighted, down);
}

} // namespace Orvantis

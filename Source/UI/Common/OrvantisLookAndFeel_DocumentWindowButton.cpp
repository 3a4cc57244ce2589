#include "UI/Common/OrvantisLookAndFeel_DocumentWindowButton.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

OrvantisLookAndFeel_DocumentWindowButton::OrvantisLookAndFeel_DocumentWindowButton(const juce::String& name,
                                                                                   juce::Colour glyphColour,
                                                                                   const juce::Path& normal,
                                                                                   const juce::Path& toggled)
    : juce::Button(name), colour(glyphColour), normalShape(normal), toggledShape(toggled)
{
}

juce::Colour OrvantisLookAndFeel_DocumentWindowButton::getBackgroundColour() const
{
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* lookAndFeel = dynamic_cast<OrvantisLookAndFeel*>(&window->getLookAndFeel()))
            return lookAndFeel->getSchemeColour(OrvantisLookAndFeel::UIColour::titleBarBackground);

    return juce::Colour(0xff808080);
}

void OrvantisLookAndFeel_DocumentWindowButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    auto background = getBackgroundColour();
    g.fillAll(background);

    auto glyph = !isEnabled() || down ? colour.withAlpha((juce::uint8) 0x99) : colour;

    if (highlighted)
    {
        g.fillAll(glyph);
        glyph = background;
    }

    auto height = (float) getHeight();
    auto square = getLocalBounds().toFloat().withSizeKeepingCentre(height, height).reduced(0.3f * height);
    auto& shape = getToggleState() ? toggledShape : normalShape;

    g.setColour(glyph);
    g.fillPath(shape, shape.getTransformToScaleToFit(square, true));
}

} // namespace Orvantis

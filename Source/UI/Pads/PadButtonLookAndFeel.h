#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Draws a pad button: the pad's colour in a rounded square, a blue ring with a white gap while
    it is the selected pad, and its name in a light strip along the top.
*/
class PadButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PadButtonLookAndFeel();

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                              bool down) override;
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    static constexpr juce::uint32 SELECTED_RING = 0xff0071bc;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadButtonLookAndFeel)
};

} // namespace Orvantis

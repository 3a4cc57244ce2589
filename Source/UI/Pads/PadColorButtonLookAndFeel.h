#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Draws the pane's colour buttons as circles in their own colour, with a white tick on the one
    that is on. */
class PadColorButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PadColorButtonLookAndFeel();

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                              bool down) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadColorButtonLookAndFeel)
};

} // namespace Orvantis

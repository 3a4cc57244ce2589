#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A title-bar button (close, minimise, maximise) drawn as a glyph on the title bar's colour;
    under the mouse the colours swap. Made by OrvantisLookAndFeel::createDocumentWindowButton.
*/
class OrvantisLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    OrvantisLookAndFeel_DocumentWindowButton(const juce::String& name, juce::Colour glyphColour,
                                             const juce::Path& normalShape, const juce::Path& toggledShape);

    void paintButton(juce::Graphics&, bool highlighted, bool down) override;

private:
    juce::Colour getBackgroundColour() const;

    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisLookAndFeel_DocumentWindowButton)
};

} // namespace Orvantis

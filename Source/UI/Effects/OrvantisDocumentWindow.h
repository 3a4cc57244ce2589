#pragma once

#include "Core/ClippingComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The application's document window with its own 50-pixel title bar instead of the native
    one, an 8-pixel border, no drop shadow and a clipping holder as its first content.
*/
class OrvantisDocumentWindow : public juce::DocumentWindow
{
public:
    OrvantisDocumentWindow(const juce::String& title, juce::Colour background, int requiredButtons, bool addToDesktop);
    ~OrvantisDocumentWindow() override;

    void resized() override;
    juce::BorderSize<int> getBorderThickness() override { return juce::BorderSize<int>(8); }

private:
    std::unique_ptr<ClippingComponent> clippingHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisDocumentWindow)
};

} // namespace Orvantis

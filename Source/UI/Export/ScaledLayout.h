#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Places the export dialog's children from their design measures: a rectangle in design units,
    scaled by `scale`, with its left and top rounded down and its right and bottom rounded up, so
    neighbours never leave a gap. */
struct ScaledLayout
{
    float scale = 1.0f;

    juce::Rectangle<int> operator()(float x, float y, float w, float h) const;
    void place(juce::Component& component, float x, float y, float w, float h) const;

    /** The default typeface at `designHeight` x 1.1, scaled, within 0.1 ... 10000. */
    juce::Font labelFont(float designHeight) const;
    void setLabelFont(juce::Label& label, float designHeight) const { label.setFont(labelFont(designHeight)); }
};

} // namespace Orvantis

/*
 * Turns design measures into pixel bounds and font heights by one common scale.
 */
#include "UI/Export/ScaledLayout.h"

namespace Orvantis
{

juce::Rectangle<int> ScaledLayout::operator()(float x, float y, float w, float h) const
{
    const auto left = (int) std::floor(x * scale), top = (int) std::floor(y * scale);
    // The far edges are scaled from x + w and y + h, not from a rounded size: at scale 0.5, x = 39
    // and w = 120 give 19 to 80, a width of 61.
    const auto right = (int) std::ceil((x + w) * scale), bottom = (int) std::ceil((y + h) * scale);
    return {left, top, right - left, bottom - top};
}

void ScaledLayout::place(juce::Component& component, float x, float y, float w, float h) const
{
    component.setBounds((*this)(x, y, w, h));
}

juce::Font ScaledLayout::labelFont(float designHeight) const
{
    // A component with no width yet gives scale 0, and the lower limit then keeps the font height
    // above zero.
    return juce::Font(juce::jlimit(0.1f, 10000.0f, designHeight * 1.1f * scale));
}

} // namespace Orvantis

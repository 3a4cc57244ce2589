/*
 * Places a single button where the other rows have their sliders, on the shared tinted background.
 */
#include "UI/Effects/BuiltinPluginEditor.h"

namespace Orvantis
{

namespace
{
constexpr int minimumButtonWidth = 80;
}

BuiltinPluginEditor::CommandRow::CommandRow(const juce::Colour& rowColour, const juce::String& text,
                                            std::function<void()> onClick)
    : colour(rowColour), button(text)
{
    button.onClick = std::move(onClick);
    addAndMakeVisible(button);
}

void BuiltinPluginEditor::CommandRow::paint(juce::Graphics& g)
{
    paintRowBackground(g, *this, colour);
}

void BuiltinPluginEditor::CommandRow::resized()
{
    // Level with the sliders of the other rows.
    auto x = juce::jmin(labelWidth + labelGap, getWidth());
    // The button grows with its text but never past the row's edge: in a row 150 wide it starts at
    // 110 and gets 40, less than its usual minimum.
    auto width = juce::jmin(juce::jmax(minimumButtonWidth, button.getBestWidthForHeight(getHeight())), getWidth() - x);
    button.setBounds(x, 0, width, getHeight());
}

} // namespace Orvantis

/*
 * Lays out a plug-in's rows in a container that scrolls inside a viewport. The constructor adds
 * the rows before it sets the size, since both the height and the layout in resized() depend on
 * them. The array owns the rows, while the viewport merely shows the container.
 */
#include "UI/Effects/BuiltinPluginEditor.h"

namespace Orvantis
{

BuiltinPluginEditor::BuiltinPluginEditor(engine::Plugin& pluginToEdit) : plugin(pluginToEdit)
{
    addRowsForPlugin();

    viewport.setScrollBarsShown(true, false, true, false);
    viewport.setViewedComponent(&rowContainer, false);
    addAndMakeVisible(viewport);

    setSize(width, getRowContainerHeight());
}

BuiltinPluginEditor::~BuiltinPluginEditor()
{
    viewport.setViewedComponent(nullptr, false);
    rows.clear();
}

void BuiltinPluginEditor::addRow(juce::Component* row)
{
    rows.add(row);
    rowContainer.addAndMakeVisible(row);
}

void BuiltinPluginEditor::storeIfChanged(juce::CachedValue<float>& value, float newValue)
{
    // A cached value also reads as its default when the property is absent, so the second test
    // makes sure that even a value equal to the default is written out.
    if (value.get() != newValue || !value.getValueTree().hasProperty(value.getPropertyID()))
        value.setValue(newValue, value.getUndoManager());
}

void BuiltinPluginEditor::paintRowBackground(juce::Graphics& g, const juce::Component& row, juce::Colour colour)
{
    if (!colour.isTransparent())
    {
        g.setColour(colour);
        g.fillRoundedRectangle(row.getLocalBounds().toFloat(), 3.0f);
    }
}

void BuiltinPluginEditor::setUpRowLabel(juce::Component& row, juce::Label& label, const std::string& name)
{
    // The row lets clicks through but its children still receive them; the label takes none.
    row.setInterceptsMouseClicks(false, true);
    label.setInterceptsMouseClicks(false, false);
    label.setJustificationType(juce::Justification::centredRight);
    label.setText(juce::translate(juce::String(name)), juce::dontSendNotification);
    row.addAndMakeVisible(label);
}

void BuiltinPluginEditor::replaceRow(int index, juce::Component* row)
{
    // Deletes the old row. The new one has no bounds until resized() runs.
    rows.set(index, row, true);
    rowContainer.addAndMakeVisible(row);
}

int BuiltinPluginEditor::getRowContainerHeight() const
{
    // The last row has no gap below it: three rows give 3 * 32 + 40 - 2 = 134.
    return rows.size() * rowPitch + 2 * margin - (rowPitch - rowHeight);
}

void BuiltinPluginEditor::paint(juce::Graphics& g)
{
    // The window around us may be drawn opaque black where translucent windows are not supported.
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void BuiltinPluginEditor::resized()
{
    viewport.setBounds(getLocalBounds());
    rowContainer.setSize(getWidth() - viewport.getScrollBarThickness(), getRowContainerHeight());

    for (int j = 0; j < rows.size(); ++j)
        rows[j]->setBounds(margin, margin + rowPitch * j, rowContainer.getWidth() - 2 * margin, rowHeight);
}

} // namespace Orvantis

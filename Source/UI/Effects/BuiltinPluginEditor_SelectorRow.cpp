/*
 * Shows a setting with discrete choices as a strip of joined buttons, the current one lit. A click
 * stores the choice in the bound value, a float or a string, and the value tree listener then
 * relights the buttons, so undo and edits made elsewhere take the same path. The row keeps plain
 * pointers to the bound value and uses them again in its destructor, so that value must outlive
 * the row.
 */
#include "UI/Effects/BuiltinPluginEditor.h"

namespace Orvantis
{

namespace
{
constexpr int minimumButtonWidth = 80;
}

BuiltinPluginEditor::SelectorRow::SelectorRow(const juce::Colour& rowColour, const PCINIT& init,
                                              juce::StringArray values)
    : colour(rowColour), description(init.description), storedValues(std::move(values))
{
}

BuiltinPluginEditor::SelectorRow::SelectorRow(const juce::Colour& rowColour, const PCINIT& init,
                                              juce::StringArray values, juce::CachedValue<float>* value)
    : SelectorRow(rowColour, init, std::move(values))
{
    floatBinding = value;
    construct();
}

BuiltinPluginEditor::SelectorRow::SelectorRow(const juce::Colour& rowColour, const PCINIT& init,
                                              juce::StringArray values, juce::CachedValue<juce::String>* value)
    : SelectorRow(rowColour, init, std::move(values))
{
    textBinding = value;
    construct();
}

BuiltinPluginEditor::SelectorRow::~SelectorRow()
{
    if (floatBinding != nullptr)
        floatBinding->getValueTree().removeListener(this);
    if (textBinding != nullptr)
        textBinding->getValueTree().removeListener(this);
}

void BuiltinPluginEditor::SelectorRow::construct()
{
    setUpRowLabel(*this, label, description.name);

    const auto current = getCurrentChoice();
    const auto choices = description.GetDiscreteStrings();
    const auto last = (int) choices.size() - 1;

    // With three choices the first button joins on its right, the second on both sides and the
    // third on its left. An empty list gives last = -1 and no buttons.
    for (int i = 0; i <= last; ++i)
    {
        auto* button = buttons.add(new juce::TextButton(juce::translate(juce::String(choices[(size_t) i]))));
        button->setConnectedEdges((i > 0 ? juce::Button::ConnectedOnLeft : 0) |
                                  (i < last ? juce::Button::ConnectedOnRight : 0));
        button->onClick = [this, i] { choose(i); };
        button->setToggleState(i == current, juce::dontSendNotification);
        addAndMakeVisible(button);
    }

    if (floatBinding != nullptr)
        floatBinding->getValueTree().addListener(this);
    if (textBinding != nullptr)
        textBinding->getValueTree().addListener(this);
}

int BuiltinPluginEditor::SelectorRow::getCurrentChoice() const
{
    if (floatBinding != nullptr)
        return description.ControlToDiscreteIndex(floatBinding->get());

    // Case is ignored. A text that is not in the list gives -1, which lights no button.
    if (textBinding != nullptr)
        return storedValues.indexOf(textBinding->get(), true);

    return -1;
}

void BuiltinPluginEditor::SelectorRow::choose(int index)
{
    if (floatBinding != nullptr)
    {
        storeIfChanged(*floatBinding, description.DiscreteIndexToControl(index));
    }
    else if (textBinding != nullptr)
    {
        // The button's position picks the stored text, so storedValues must run in the same order
        // as the discrete strings; the translated caption is never stored.
        auto text = storedValues[index];
        // A missing property is written even if the default already equals the choice, so the tree
        // then holds it explicitly.
        if (textBinding->get() != text || !textBinding->getValueTree().hasProperty(textBinding->getPropertyID()))
            textBinding->setValue(text, textBinding->getUndoManager());
    }
}

void BuiltinPluginEditor::SelectorRow::valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier& property)
{
    auto isBound = [&](auto* binding) { return binding != nullptr && binding->getPropertyID() == property; };
    if (!isBound(floatBinding) && !isBound(textBinding))
        return;

    const auto current = getCurrentChoice();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(i == current, juce::dontSendNotification);
}

void BuiltinPluginEditor::SelectorRow::paint(juce::Graphics& g)
{
    paintRowBackground(g, *this, colour);
}

void BuiltinPluginEditor::SelectorRow::resized()
{
    auto area = getLocalBounds();
    label.setBounds(area.removeFromLeft(labelWidth));
    area.removeFromLeft(labelGap);

    // Buttons take their width from what is left: with 200 pixels and best widths of 60, 95 and 90
    // they get 80, 95 and the remaining 25.
    for (auto* button : buttons)
        button->setBounds(area.removeFromLeft(
            juce::jmin(juce::jmax(minimumButtonWidth, button->getBestWidthForHeight(getHeight())), area.getWidth())));
}

} // namespace Orvantis

/*
 * Edits one number with a slider, bound to an automatable parameter, a float or an integer. The
 * slider works in control units and the binding in native ones: a move is converted to native,
 * snapped to the step and stored, while a change of the binding is converted back and shown
 * without notification, so it does not store itself again. Bound cached values are held by plain
 * pointer and must outlive the row, whose destructor still unregisters from them.
 */
#include "UI/Effects/BuiltinPluginEditor.h"

#include <cmath>

namespace Orvantis
{

namespace
{
constexpr int textBoxWidth = 80, textBoxHeight = 20;
}

BuiltinPluginEditor::SliderRow::SliderRow(const juce::Colour& rowColour, const PCINIT& init)
    : colour(rowColour), description(init.description), step(init.step)
{
}

BuiltinPluginEditor::SliderRow::SliderRow(const juce::Colour& rowColour, const PCINIT& init,
                                          engine::AutomatableParameter::Ptr parameter)
    : SliderRow(rowColour, init)
{
    parameterBinding = std::move(parameter);
    construct();
}

BuiltinPluginEditor::SliderRow::SliderRow(const juce::Colour& rowColour, const PCINIT& init,
                                          juce::CachedValue<float>* value)
    : SliderRow(rowColour, init)
{
    floatBinding = value;
    construct();
}

BuiltinPluginEditor::SliderRow::SliderRow(const juce::Colour& rowColour, const PCINIT& init,
                                          juce::CachedValue<int>* value)
    : SliderRow(rowColour, init)
{
    integerBinding = value;
    construct();
}

BuiltinPluginEditor::SliderRow::~SliderRow()
{
    if (floatBinding != nullptr)
        floatBinding->getValueTree().removeListener(this);
    if (integerBinding != nullptr)
        integerBinding->getValueTree().removeListener(this);
    if (parameterBinding != nullptr)
        parameterBinding->removeListener(this);
}

void BuiltinPluginEditor::SliderRow::construct()
{
    setUpRowLabel(*this, label, description.name);

    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::TextBoxRight, false, textBoxWidth, textBoxHeight);
    slider.textFromValueFunction = [this](double control) { return getTextForControl(control); };
    slider.valueFromTextFunction = [this](const juce::String& text)
    {
        // Removes the translated unit that getTextForControl() appends: with the unit "dB", "-6.0
        // dB" becomes "-6.0". Text without the unit passes through whole, so a bare number can be
        // typed too.
        auto unit = " " + juce::translate(juce::String(description.unit));
        auto number = description.unit.empty() ? text : text.trimEnd().upToLastOccurrenceOf(unit, false, false);
        return (double) description.TextToControl(number.trim().toStdString());
    };
    slider.onValueChange = [this]
    {
        float native = 0.0f;
        if (!description.ControlToNative((float) slider.getValue(), &native))
            native = 0.0f;
        storeNativeValue(snapToStep(native));
    };
    // Tree changes do not move the knob while the mouse button is down, so it may rest between
    // steps; the release puts it on the value really stored.
    slider.onDragEnd = [this] { showBoundValue(); };
    // The range must be set before showBoundValue(), since the slider clamps what it is given. The
    // interval of 0 leaves the slider continuous; steps are applied to the native value instead.
    slider.setRange(description.controlMinimum, description.controlMaximum, 0.0);
    slider.setDoubleClickReturnValue(true, description.defaultValue);
    showBoundValue();
    addAndMakeVisible(slider);

    if (floatBinding != nullptr)
        floatBinding->getValueTree().addListener(this);
    if (integerBinding != nullptr)
        integerBinding->getValueTree().addListener(this);
    if (parameterBinding != nullptr)
        parameterBinding->addListener(this);
}

juce::String BuiltinPluginEditor::SliderRow::getTextForControl(double control) const
{
    auto text = juce::String(description.ControlToText((float) control));
    if (!description.unit.empty())
        text << " " << juce::translate(juce::String(description.unit));
    return text;
}

float BuiltinPluginEditor::SliderRow::getBoundNativeValue() const
{
    if (floatBinding != nullptr)
        return floatBinding->get();
    if (integerBinding != nullptr)
        return (float) integerBinding->get();
    // With neither cached value bound, the parameter is used unchecked, so it must not be null.
    return parameterBinding->getCurrentValue();
}

float BuiltinPluginEditor::SliderRow::snapToStep(float native) const
{
    if (step <= 0.0)
        return native;
    // With a step of 0.5, 1.3 gives 2.6 steps, rounded to 3, hence 1.5. A step of zero or less has
    // already returned the value as it is.
    return (float) (std::round(native / step) * step);
}

void BuiltinPluginEditor::SliderRow::storeNativeValue(float native)
{
    if (floatBinding != nullptr)
    {
        storeIfChanged(*floatBinding, native);
    }
    else if (integerBinding != nullptr)
    {
        // Rounds to the nearest whole number instead of cutting off, so 2.7 is stored as 3 and not
        // 2.
        auto whole = (int) std::nearbyint(native);
        if (integerBinding->get() != whole ||
            !integerBinding->getValueTree().hasProperty(integerBinding->getPropertyID()))
            integerBinding->setValue(whole, integerBinding->getUndoManager());
    }
    else
    {
        parameterBinding->setParameterValue(native, false);
    }
}

void BuiltinPluginEditor::SliderRow::showBoundValue()
{
    slider.setValue(description.NativeToControl(getBoundNativeValue()), juce::dontSendNotification);
}

void BuiltinPluginEditor::SliderRow::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // A value tree listener also hears changes in child trees, so the name alone is not enough: a
    // child's property of the same name must not count as the bound one.
    auto isBound = [&](auto* binding)
    { return binding != nullptr && binding->getPropertyID() == property && binding->getValueTree() == tree; };

    // A drag in progress keeps its knob where the mouse is.
    if ((isBound(floatBinding) || isBound(integerBinding)) && !slider.isMouseButtonDown())
        showBoundValue();
}

void BuiltinPluginEditor::SliderRow::currentValueChanged(engine::AutomatableParameter&, float)
{
    showBoundValue();
}

void BuiltinPluginEditor::SliderRow::paint(juce::Graphics& g)
{
    paintRowBackground(g, *this, colour);
}

void BuiltinPluginEditor::SliderRow::resized()
{
    auto area = getLocalBounds();
    label.setBounds(area.removeFromLeft(labelWidth));
    area.removeFromLeft(labelGap);
    area.removeFromRight(labelGap);
    slider.setBounds(area);
}

} // namespace Orvantis

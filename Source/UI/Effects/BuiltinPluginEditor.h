#pragma once

#include "UI/Effects/ParameterDescription/ParamConverter.h"
#include "UI/Effects/PluginEditor.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** The editor of every built-in effect: one row per parameter, in a scrolling list.

    A slider row is driven by a parameter description: its label, range, default, the mapping
    between the slider position and the value the engine stores, and the text shown and typed.
    Which rows an effect gets is decided by the effect's class (BuiltinEffectRows.cpp); an effect
    we have no rows for gets one label saying so. Message thread only.
*/
class BuiltinPluginEditor : public PluginEditor
{
public:
    /** One row's parameter description, and the step of its native value (0: continuous). */
    struct PCINIT
    {
        const char* description;
        double step;
    };

    class SliderRow;
    class CommandRow;
    class SelectorRow;

    explicit BuiltinPluginEditor(engine::Plugin&);
    ~BuiltinPluginEditor() override;

    /** Takes the row, appends it and shows it. */
    void addRow(juce::Component* row);

    /** Writes the value unless the tree already holds exactly it. */
    static void storeIfChanged(juce::CachedValue<float>&, float);

    // What every row kind shares: its tinted background and its right-aligned, translated label.
    static void paintRowBackground(juce::Graphics&, const juce::Component& row, juce::Colour);
    static void setUpRowLabel(juce::Component& row, juce::Label&, const std::string& name);
    static constexpr int labelWidth = 100, labelGap = 10;

    void paint(juce::Graphics&) override;
    void resized() override;
    bool allowWindowResizing() override { return false; }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() override { return &boundsConstrainer; }

    int getNumRows() const { return rows.size(); }
    juce::Component* getRow(int index) const { return rows[index]; }

    static constexpr int rowPitch = 32, rowHeight = 30, margin = 20, width = 600;

private:
    void addRowsForPlugin();
    void addPitchShifterRows(engine::PitchShiftPlugin&);
    void toggleChromatic(engine::PitchShiftPlugin&, juce::Button&);
    void replaceRow(int index, juce::Component* row);
    int getRowContainerHeight() const;

    engine::Plugin& plugin;
    juce::ComponentBoundsConstrainer boundsConstrainer;
    juce::OwnedArray<juce::Component> rows;
    juce::Viewport viewport;
    juce::Component rowContainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BuiltinPluginEditor)
};

/** A labelled slider bound to one stored value: a cached float, a cached whole number or an
    automatable parameter.
*/
class BuiltinPluginEditor::SliderRow : public juce::Component,
                                       private juce::ValueTree::Listener,
                                       private engine::AutomatableParameter::Listener
{
public:
    SliderRow(const juce::Colour&, const PCINIT&, engine::AutomatableParameter::Ptr);
    SliderRow(const juce::Colour&, const PCINIT&, juce::CachedValue<float>*);
    SliderRow(const juce::Colour&, const PCINIT&, juce::CachedValue<int>*);
    ~SliderRow() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::Slider& getSlider() { return slider; }
    juce::Label& getLabel() { return label; }

private:
    SliderRow(const juce::Colour&, const PCINIT&);
    void construct();
    float getBoundNativeValue() const;
    void storeNativeValue(float native);
    void showBoundValue();
    float snapToStep(float native) const;
    juce::String getTextForControl(double control) const;

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void curveHasChanged(engine::AutomatableParameter&) override {}
    void currentValueChanged(engine::AutomatableParameter&, float) override;

    juce::Colour colour;
    FABB::ParamConverter description;
    double step;
    juce::CachedValue<float>* floatBinding = nullptr;
    juce::CachedValue<int>* integerBinding = nullptr;
    engine::AutomatableParameter::Ptr parameterBinding;
    juce::Label label;
    juce::Slider slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SliderRow)
};

/** One command button, level with the sliders of the other rows. */
class BuiltinPluginEditor::CommandRow : public juce::Component
{
public:
    /** The text is shown as given: callers translate it. */
    CommandRow(const juce::Colour&, const juce::String& text, std::function<void()> onClick);

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::TextButton& getButton() { return button; }

private:
    juce::Colour colour;
    juce::TextButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandRow)
};

/** A group of joined buttons choosing one of a description's discrete texts, stored either as a
    float (through the description) or as one of the given texts.
*/
class BuiltinPluginEditor::SelectorRow : public juce::Component, private juce::ValueTree::Listener
{
public:
    SelectorRow(const juce::Colour&, const PCINIT&, juce::StringArray storedValues, juce::CachedValue<float>*);
    SelectorRow(const juce::Colour&, const PCINIT&, juce::StringArray storedValues, juce::CachedValue<juce::String>*);
    ~SelectorRow() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    int getNumButtons() const { return buttons.size(); }
    juce::TextButton* getButton(int index) const { return buttons[index]; }

private:
    SelectorRow(const juce::Colour&, const PCINIT&, juce::StringArray storedValues);
    void construct();
    int getCurrentChoice() const;
    void choose(int index);
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    juce::Colour colour;
    FABB::ParamConverter description;
    juce::StringArray storedValues;
    juce::CachedValue<float>* floatBinding = nullptr;
    juce::CachedValue<juce::String>* textBinding = nullptr;
    juce::Label label;
    juce::OwnedArray<juce::TextButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SelectorRow)
};

} // namespace Orvantis

/*
 * Binds the cut-off and the mode text to the filter's DSP: the constructor applies the stored mode
 * once, and later changes of that property in the tree apply it again.
 */
#include "Engine/plugins/effects/LowPassPlugin.h"

#include "Engine/core/IDs.h"

namespace engine
{

LowPassPlugin::LowPassPlugin(PluginCreationInfo info) : DspEffectPlugin(info)
{
    frequency = addBoundParameter(frequencyValue, IDs::frequency, "frequency", {10.0f, 22000.0f}, 4000.0f,
                                  [this](float v) { dsp.setFrequency(v); });
    mode.referTo(state, IDs::mode, getUndoManager(), lowPassMode);

    // A new plugin without a mode gets the default with no undo step; stored text that is neither
    // mode is repaired; an older plugin without the property is left alone and reads as low-pass.
    if (isNewPlugin && !state.hasProperty(IDs::mode))
        state.setProperty(IDs::mode, lowPassMode, nullptr);
    else if (state.hasProperty(IDs::mode) && mode.get() != lowPassMode && mode.get() != highPassMode)
        repairStoredValue(IDs::mode, lowPassMode);

    applyMode();
}

bool LowPassPlugin::isLowPass() const
{
    // The cached value may not have heard of a change yet while the tree reports it.
    return state[IDs::mode].toString() != highPassMode;
}

void LowPassPlugin::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    DspEffectPlugin::valueTreePropertyChanged(tree, property);

    if (tree == state && property == IDs::mode)
        applyMode();
}

void LowPassPlugin::applyMode()
{
    dsp.setMode(isLowPass() ? dsp::FilterDsp::Mode::lowPass : dsp::FilterDsp::Mode::highPass);
}

} // namespace engine

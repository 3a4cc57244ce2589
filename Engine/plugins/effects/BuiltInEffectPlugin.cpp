/*
 * Keeps a table of bindings, each joining one property of the effect's tree to a function that
 * hands its value to the DSP. Derived constructors fill the table; addBinding repairs or defaults
 * the stored value and applies it at once. Later tree changes find their binding by property name
 * and apply it again. Audio reaches the DSP only between initialise and deinitialise, which the
 * atomic dspPrepared flag marks.
 */
#include "Engine/plugins/effects/BuiltInEffectPlugin.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/StoredValues.h"

#include <limits>

namespace engine
{

namespace
{
// Used as the fallback when reading, so a stored value that is not a number fails the isfinite
// test in addBinding.
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();

bool isInRange(const juce::NormalisableRange<float>& range, double value)
{
    return value >= range.start && value <= range.end;
}
} // namespace

BuiltInEffectPlugin::BuiltInEffectPlugin(PluginCreationInfo info) : Plugin(info), isNewPlugin(info.isNewPlugin)
{
    // A new state that already says whether it is enabled keeps its setting.
    if (isNewPlugin && !state.hasProperty(IDs::enabled))
        state.setProperty(IDs::enabled, true, nullptr);
}

BuiltInEffectPlugin::~BuiltInEffectPlugin()
{
    notifyListenersOfDeletion();

    // The effect's cached values have gone already; detaching only stops the parameters'
    // listening, which nothing can trigger on the message thread in between.
    for (auto* parameter : boundParameters)
        parameter->detachFromCurrentValue();
}

AutomatableParameter::Ptr BuiltInEffectPlugin::addBoundParameter(juce::CachedValue<float>& value,
                                                                 const juce::Identifier& property,
                                                                 const juce::String& paramID,
                                                                 juce::NormalisableRange<float> range,
                                                                 float defaultValue, std::function<void(float)> apply)
{
    // Binding comes first, so the tree already holds a usable value when the parameter is attached
    // to the cached value.
    bindCachedValue(value, property, range, defaultValue, std::move(apply));
    auto parameter = addParam(paramID, paramID, range);
    parameter->attachToCurrentValue(value);
    // This array holds its own references, because the effect's parameter members are destroyed
    // before the base destructor detaches them.
    boundParameters.add(parameter);
    return parameter;
}

void BuiltInEffectPlugin::bindCachedValue(juce::CachedValue<float>& value, const juce::Identifier& property,
                                          juce::NormalisableRange<float> range, float defaultValue,
                                          std::function<void(float)> apply)
{
    addBinding({property, range, defaultValue, std::move(apply)});
    value.referTo(state, property, getUndoManager(), defaultValue);
}

void BuiltInEffectPlugin::bindCachedValue(juce::CachedValue<int>& value, const juce::Identifier& property,
                                          juce::Range<int> range, int defaultValue, std::function<void(int)> apply)
{
    // Both ends are legal here, although a juce::Range normally excludes its end. With 1 to 1000,
    // a stored 1500 is repaired to 1000, and 150.6 reaches the DSP as 151.
    addBinding({property, {(float) range.getStart(), (float) range.getEnd()}, (float) defaultValue,
                [apply = std::move(apply)](float v) { apply(juce::roundToInt(v)); }});
    value.referTo(state, property, getUndoManager(), defaultValue);
}

void BuiltInEffectPlugin::addBinding(Binding binding)
{
    if (state.hasProperty(binding.property))
    {
        auto stored = StoredValues::readNumber(state[binding.property], notANumber);

        // A value with no usable number falls back to the default, while a finite one moves to the
        // nearest limit: for a range of 0.1 to 20 with default 3, text becomes 3 and 25 becomes
        // 20.
        if (!std::isfinite(stored))
            repairStoredValue(binding.property, binding.defaultValue);
        else if (!isInRange(binding.range, stored))
            repairStoredValue(binding.property, binding.range.snapToLegalValue((float) stored));
    }
    else if (isNewPlugin)
    {
        state.setProperty(binding.property, binding.defaultValue, nullptr);
    }

    bindings.push_back(std::move(binding));
    // Reads the stored copy, since the argument has been moved from. This runs during
    // construction, so the DSP's setters are called before its first prepare.
    bindings.back().apply(readStoredValue(bindings.back()));
}

void BuiltInEffectPlugin::repairStoredValue(const juce::Identifier& property, const juce::var& replacement)
{
    // Logged before the write, while the tree still holds the bad value.
    juce::Logger::writeToLog(getName() + ": the stored " + property.toString() + " \"" + state[property].toString()
                             + "\" is not usable, " + replacement.toString() + " is used instead");

    Edit::ScopedRepair repair(edit);
    state.setProperty(property, replacement, nullptr);
}

float BuiltInEffectPlugin::readStoredValue(const Binding& binding) const
{
    // Clamped again because a write made after construction does not pass through addBinding's
    // repair.
    auto stored = StoredValues::readNumber(state[binding.property], binding.defaultValue);
    return binding.range.snapToLegalValue((float) stored);
}

void BuiltInEffectPlugin::applyAllBindings()
{
    for (const auto& binding : bindings)
        binding.apply(readStoredValue(binding));
}

void BuiltInEffectPlugin::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    Plugin::valueTreePropertyChanged(tree, property);

    // A tree listener also hears changes in child trees, where a property of the same name must
    // not reach the DSP.
    if (tree != state)
        return;

    for (const auto& binding : bindings)
        if (binding.property == property)
            binding.apply(readStoredValue(binding));
}

void BuiltInEffectPlugin::initialise(const PlaybackInitialisationInfo& info)
{
    // Lowered first, so applyToBuffer leaves the audio alone during preparation, and raised only
    // once the DSP has its values again.
    dspPrepared = false;
    prepareDsp(info.sampleRate, juce::jmax(1, info.blockSizeSamples));
    applyAllBindings();
    dspPrepared = true;
}

void BuiltInEffectPlugin::deinitialise()
{
    dspPrepared = false;
}

void BuiltInEffectPlugin::reset()
{
    if (dspPrepared)
        resetDsp();
}

void BuiltInEffectPlugin::applyToBuffer(const PluginRenderContext& context)
{
    if (context.destBuffer == nullptr || !isEnabled() || !dspPrepared)
        return;

    processDsp(*context.destBuffer, context.bufferStartSample, context.bufferNumSamples);
}

} // namespace engine

#pragma once

#include "Engine/plugins/Plugin.h"

namespace engine
{

/** What the engine's eight built-in effects share: stored values bound to their DSP.

    Each effect binds the properties of its "PLUGIN" tree here, with their ranges and defaults.
    Whenever a bound property changes (a setter, undo, redo, an outside write, a state restore),
    its value reaches the DSP clamped to its range; a value that is not a number reads as the
    default. A new effect writes all its defaults into its tree. A loaded document's value that
    is out of range or not a number is repaired in the tree when the effect is made (no undo, not
    a change) with a note in the log, so editors bound to the cached values never see it.

    The DSP is prepared for stereo on the message thread by initialise(); until then, and while
    the effect is disabled, applyToBuffer leaves the audio unchanged.
*/
class BuiltInEffectPlugin : public Plugin
{
public:
    ~BuiltInEffectPlugin() override;

    static constexpr int numDspChannels = 2;

    void initialise(const PlaybackInitialisationInfo&) override;
    void deinitialise() override;
    void reset() override;
    void applyToBuffer(const PluginRenderContext&) override;
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

protected:
    explicit BuiltInEffectPlugin(PluginCreationInfo);

    /** A parameter attached to its cached value over the property; apply passes the value to the DSP. */
    AutomatableParameter::Ptr addBoundParameter(juce::CachedValue<float>&, const juce::Identifier& property,
                                                const juce::String& paramID, juce::NormalisableRange<float>,
                                                float defaultValue, std::function<void(float)> apply);

    /** A cached value without a parameter. */
    void bindCachedValue(juce::CachedValue<float>&, const juce::Identifier& property, juce::NormalisableRange<float>,
                         float defaultValue, std::function<void(float)> apply);

    /** A cached whole number; the DSP gets the stored value clamped and rounded. */
    void bindCachedValue(juce::CachedValue<int>&, const juce::Identifier& property, juce::Range<int>,
                         int defaultValue, std::function<void(int)> apply);

    /** Replaces a stored value a loaded document got wrong, saying so in the log. */
    void repairStoredValue(const juce::Identifier& property, const juce::var& replacement);

    virtual void prepareDsp(double sampleRate, int maxBlockSize) = 0;
    virtual void resetDsp() = 0;
    virtual void processDsp(juce::AudioBuffer<float>&, int startSample, int numSamples) = 0;

    const bool isNewPlugin;

private:
    struct Binding
    {
        juce::Identifier property;
        juce::NormalisableRange<float> range;
        float defaultValue;
        std::function<void(float)> apply;
    };

    void addBinding(Binding);
    float readStoredValue(const Binding&) const;
    void applyAllBindings();

    std::vector<Binding> bindings;
    juce::ReferenceCountedArray<AutomatableParameter> boundParameters;
    std::atomic<bool> dspPrepared{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BuiltInEffectPlugin)
};

} // namespace engine

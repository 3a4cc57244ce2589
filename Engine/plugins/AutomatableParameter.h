#pragma once

#include "Engine/plugins/AutomationCurve.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace engine
{

class Plugin;

/** One adjustable value of a plug-in, within its range.

    Attached to a CachedValue of the plug-in's state, it follows that property: undo, outside
    writes and state restores update it and notify the listeners. Listeners are always called on
    the message thread; a change asked for on another thread is posted there. The current value
    is atomic and readable from any thread (the audio thread reads only that).
*/
class AutomatableParameter : public juce::ReferenceCountedObject, private juce::ValueTree::Listener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AutomatableParameter>;

    AutomatableParameter(Plugin&, const juce::String& paramID, const juce::String& paramName,
                         juce::NormalisableRange<float>, std::function<juce::String(float)> valueToText = {},
                         std::function<float(const juce::String&)> textToValue = {});
    ~AutomatableParameter() override;

    Plugin& plugin;
    const juce::String paramID, paramName;
    const juce::NormalisableRange<float> valueRange;

    float getCurrentValue() const { return currentValue.load(); }
    float getCurrentBaseValue() const { return baseValue.load(); }

    /** Sets the value, clamped to the range, writes the attached property (undoably unless
        suspended) and, unless told not to, notifies the listeners.
    */
    void setParameter(float, juce::NotificationType);

    /** Not following a curve, the same as setParameter(value, sendNotification). */
    void setParameterValue(float, bool isFollowingCurve);

    void attachToCurrentValue(juce::CachedValue<float>&);
    void detachFromCurrentValue();

    /** Reads the attached property again and notifies when it changed the value. */
    void updateFromAttachedValue();

    virtual juce::String valueToString(float) const;
    virtual float stringToValue(const juce::String&) const;
    juce::String getCurrentValueAsString() const { return valueToString(getCurrentValue()); }

    AutomationCurve& getCurve() { return curve; }

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void curveHasChanged(AutomatableParameter&) {}
        virtual void currentValueChanged(AutomatableParameter&, float /*newValue*/) {}
    };

    void addListener(Listener* l) { listeners.add(l); }
    void removeListener(Listener* l) { listeners.remove(l); }

protected:
    /** Called on the message thread when setParameter has changed the value; a parameter that
        stands for a value held elsewhere passes it on from here.
    */
    virtual void currentValueSet(float) {}

    /** Takes a value without writing it anywhere; true when it differed. */
    bool setValueIfChanged(float);
    void notifyListeners(juce::NotificationType);

private:
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    const std::function<juce::String(float)> valueToText;
    const std::function<float(const juce::String&)> textToValue;
    std::atomic<float> currentValue, baseValue;
    juce::CachedValue<float>* attachedValue = nullptr;
    juce::ValueTree attachedTree;
    bool isWritingAttachedValue = false;
    juce::ListenerList<Listener> listeners;
    AutomationCurve curve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AutomatableParameter)
};

} // namespace engine

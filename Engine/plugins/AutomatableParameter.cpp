/*
 * Keeps a plug-in value in step between an atomic, a property of the plug-in's state and the
 * listeners. setParameter works outwards, from the atomic to the property and then the listeners;
 * a property changed from elsewhere comes back in through valueTreePropertyChanged. A flag keeps
 * the outward write from returning as an inward one. Writes and notifications happen on the
 * message thread, so only the two values need to be atomic.
 */
#include "Engine/plugins/AutomatableParameter.h"

#include "Engine/model/Edit.h"
#include "Engine/model/StoredValues.h"
#include "Engine/plugins/Plugin.h"

namespace engine
{

// Both values stand at the lower end of the range until a property is attached or a value is set.
AutomatableParameter::AutomatableParameter(Plugin& p, const juce::String& id, const juce::String& name,
                                           juce::NormalisableRange<float> range,
                                           std::function<juce::String(float)> toText,
                                           std::function<float(const juce::String&)> fromText)
    : plugin(p), paramID(id), paramName(name), valueRange(range), valueToText(std::move(toText)),
      textToValue(std::move(fromText)), currentValue(range.start), baseValue(range.start)
{
}

AutomatableParameter::~AutomatableParameter()
{
    detachFromCurrentValue();
}

void AutomatableParameter::setParameter(float value, juce::NotificationType notification)
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        // The Ptr keeps the parameter alive until the message thread gets to the call.
        juce::MessageManager::callAsync([self = Ptr(this), value, notification] { self->setParameter(value, notification); });
        return;
    }

    // NaN would pass through the clamping and end up in the stored state.
    if (!std::isfinite(value))
        return;

    value = valueRange.snapToLegalValue(value);
    auto changed = setValueIfChanged(value);

    // Written even when the value is unchanged, because the property may differ from it: a stored
    // 1.5 in a range of 0 to 1 is attached as 1.0 without being rewritten.
    if (attachedValue != nullptr)
    {
        // The tree reports this write back at once, inside setValue; the flag makes
        // valueTreePropertyChanged pass over it.
        const juce::ScopedValueSetter<bool> writing(isWritingAttachedValue, true);
        attachedValue->setValue(value, plugin.edit.getUndoManagerIfRecording());
    }

    if (changed)
    {
        currentValueSet(value);
        notifyListeners(notification);
    }
}

void AutomatableParameter::setParameterValue(float value, bool isFollowingCurve)
{
    juce::ignoreUnused(isFollowingCurve);
    setParameter(value, juce::sendNotification);
}

// Takes the stored value without notifying. The CachedValue is held by pointer, so it must outlive
// the attachment. The tree is kept as a member because JUCE registers listeners on the ValueTree
// object itself.
void AutomatableParameter::attachToCurrentValue(juce::CachedValue<float>& value)
{
    detachFromCurrentValue();
    attachedValue = &value;
    attachedTree = value.getValueTree();
    attachedTree.addListener(this);

    auto stored = StoredValues::readNumber(attachedTree[value.getPropertyID()], value.getDefault());
    setValueIfChanged(valueRange.snapToLegalValue((float) stored));
}

void AutomatableParameter::detachFromCurrentValue()
{
    if (attachedValue == nullptr)
        return;

    attachedTree.removeListener(this);
    attachedTree = {};
    attachedValue = nullptr;
}

void AutomatableParameter::updateFromAttachedValue()
{
    if (attachedValue == nullptr)
        return;

    // Reads the tree and not the CachedValue, which refreshes its copy in its own listener call
    // and may get that call later than this one.
    auto stored = StoredValues::readNumber(attachedTree[attachedValue->getPropertyID()], attachedValue->getDefault());

    if (setValueIfChanged(valueRange.snapToLegalValue((float) stored)))
        notifyListeners(juce::sendNotificationSync);
}

void AutomatableParameter::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // The tree check matters because changes in child trees are reported here too.
    if (!isWritingAttachedValue && attachedValue != nullptr && tree == attachedTree
        && property == attachedValue->getPropertyID())
        updateFromAttachedValue();
}

bool AutomatableParameter::setValueIfChanged(float value)
{
    baseValue = value;
    // The exchange answers the previous value, so storing and comparing are one atomic step.
    return currentValue.exchange(value) != value;
}

void AutomatableParameter::notifyListeners(juce::NotificationType notification)
{
    if (notification == juce::dontSendNotification)
        return;

    if (notification == juce::sendNotificationAsync || !juce::MessageManager::existsAndIsCurrentThread())
    {
        // Reposted as synchronous, so the second pass goes on to the listeners.
        juce::MessageManager::callAsync([self = Ptr(this)] { self->notifyListeners(juce::sendNotificationSync); });
        return;
    }

    // Read at delivery, so two queued notifications for 0.2 and then 0.7 both report 0.7.
    auto value = getCurrentValue();
    listeners.call([this, value](Listener& l) { l.currentValueChanged(*this, value); });
}

juce::String AutomatableParameter::valueToString(float value) const
{
    // Without a function of its own the value shows two decimals, 0.456 as 0.46.
    return valueToText ? valueToText(value) : juce::String(value, 2);
}

float AutomatableParameter::stringToValue(const juce::String& text) const
{
    return textToValue ? textToValue(text) : text.getFloatValue();
}

} // namespace engine

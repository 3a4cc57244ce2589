/*
 * Keeps an input's enabled and monitoring flags in atomics, so the message thread can change them
 * while the audio thread reads them without a lock.
 */
#include "Engine/devices/InputDevice.h"

namespace engine
{

InputDevice::InputDevice(const juce::String& deviceName) : name(deviceName) {}

void InputDevice::setEnabled(bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
}

void InputDevice::setEndToEnd(bool shouldMonitor)
{
    endToEnd = shouldMonitor;
}

void InputDevice::flipEndToEnd()
{
    setEndToEnd(!isEndToEndEnabled());
}

void InputDevice::copyFlagsFrom(const InputDevice& other)
{
    setEnabled(other.isEnabled());
    setEndToEnd(other.isEndToEndEnabled());
}

} // namespace engine

#pragma once

#include "Engine/devices/LevelMeasurer.h"

#include <atomic>

namespace engine
{

/** An input the engine can monitor and record from; the base of WaveInputDevice.

    Its flags are engine-wide, set on the message thread and not stored: the application sets them
    whenever it opens an edit. The audio thread may read them at any time.
*/
class InputDevice
{
public:
    enum DeviceType
    {
        waveDevice
    };

    explicit InputDevice(const juce::String& name);
    virtual ~InputDevice() = default;

    const juce::String& getName() const noexcept { return name; }
    virtual DeviceType getDeviceType() const = 0;

    bool isEnabled() const noexcept { return enabled; }
    void setEnabled(bool);

    /** Whether the input is heard through the outputs while it plays or records. */
    bool isEndToEndEnabled() const noexcept { return endToEnd; }
    void setEndToEnd(bool);
    void flipEndToEnd();

    /** The raw input, 1 or 2 channels, measured whenever the device runs. */
    LevelMeasurer levelMeasurer;

protected:
    /** Takes over the flags of a device that this one replaces. */
    void copyFlagsFrom(const InputDevice&);

private:
    const juce::String name;
    std::atomic<bool> enabled{true}, endToEnd{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InputDevice)
};

} // namespace engine

#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace engine
{

class ApplicationSettings;

/** Owns the audio device manager the engine plays and records through.

    It opens the saved device (or the default one) with all inputs enabled and stores the device
    state on every change. It works without any sound card: then simply no device is open.
*/
class DeviceManager : private juce::ChangeListener
{
public:
    explicit DeviceManager(ApplicationSettings&);
    ~DeviceManager() override;

    juce::AudioDeviceManager deviceManager;

    static constexpr const char* stateKey = "audioDeviceState";

    /** Opens the saved device, or the default one when none was saved; an error text on failure. */
    juce::String initialise();

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    ApplicationSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceManager)
};

} // namespace engine

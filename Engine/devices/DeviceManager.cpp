#include "Engine/devices/DeviceManager.h"
#include "Engine/core/ApplicationSettings.h"

namespace engine
{

namespace
{
// Asking for more inputs than any device has enables all of them.
constexpr int allInputChannels = 256;
constexpr int stereoOutputs = 2;
} // namespace

DeviceManager::DeviceManager(ApplicationSettings& s) : settings(s) {}

DeviceManager::~DeviceManager()
{
    deviceManager.removeChangeListener(this);
    deviceManager.closeAudioDevice();
}

juce::String DeviceManager::initialise()
{
    auto savedState = settings.getXmlValue(stateKey);
    auto error = deviceManager.initialise(allInputChannels, stereoOutputs, savedState.get(), true);
    deviceManager.addChangeListener(this);
    return error;
}

void DeviceManager::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (auto state = deviceManager.createStateXml())
        settings.setValue(stateKey, state.get());
}

} // namespace engine

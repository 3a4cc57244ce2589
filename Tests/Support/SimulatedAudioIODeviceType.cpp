/*
 * Offers a list of device specs to a juce::AudioDeviceManager as one device type and creates a
 * simulated device when the manager asks for one by name. A test calls install() first, then
 * open(), which goes through the manager's own setup and so ends in createDevice(). Names are the
 * only key between specs and devices; where two specs share a name, the first is used.
 */
#include "Support/SimulatedAudioIODeviceType.h"

namespace halden::test
{

SimulatedAudioIODeviceType::SimulatedAudioIODeviceType(std::vector<SimulatedDeviceSpec> s)
    : juce::AudioIODeviceType(typeName), specs(std::move(s))
{
}

SimulatedAudioIODeviceType& SimulatedAudioIODeviceType::install(juce::AudioDeviceManager& manager,
                                                                std::vector<SimulatedDeviceSpec> devices)
{
    auto type = std::make_unique<SimulatedAudioIODeviceType>(std::move(devices));
    // The reference is taken before ownership moves to the manager, and it holds for as long as
    // the manager keeps the type.
    auto& installed = *type;
    manager.addAudioDeviceType(std::move(type));
    return installed;
}

SimulatedAudioIODevice* SimulatedAudioIODeviceType::open(juce::AudioDeviceManager& manager,
                                                         const juce::String& deviceName) const
{
    const auto* spec = findSpec(deviceName);

    // Looked up before the manager is touched, so an unknown name leaves its current device
    // running.
    if (spec == nullptr)
        return nullptr;

    // Closing first spares the pause JUCE makes when it switches types under an open device.
    manager.closeAudioDevice();
    manager.setCurrentAudioDeviceType(typeName, true);

    auto setup = manager.getAudioDeviceSetup();
    setup.inputDeviceName = setup.outputDeviceName = deviceName;
    // With the defaults left on, the manager would choose the channels itself and ignore the
    // ranges set below.
    setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
    setup.inputChannels.setRange(0, spec->inputChannelNames.size(), true);
    setup.outputChannels.setRange(0, 2, true);
    setup.sampleRate = spec->sampleRate;
    setup.bufferSize = spec->blockSize;

    // JUCE answers with an error text here; an empty one means success.
    if (manager.setAudioDeviceSetup(setup, true).isNotEmpty())
        return nullptr;

    return dynamic_cast<SimulatedAudioIODevice*>(manager.getCurrentAudioDevice());
}

juce::StringArray SimulatedAudioIODeviceType::getDeviceNames(bool) const
{
    juce::StringArray names;

    for (auto& spec : specs)
        names.add(spec.name);

    return names;
}

int SimulatedAudioIODeviceType::getDefaultDeviceIndex(bool) const
{
    return 0;
}

int SimulatedAudioIODeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool) const
{
    // Input and output share one list, so the direction does not matter. Null gives -1, as does a
    // name that is not in the list.
    return device != nullptr ? getDeviceNames().indexOf(device->getName()) : -1;
}

juce::AudioIODevice* SimulatedAudioIODeviceType::createDevice(const juce::String& outputDeviceName,
                                                              const juce::String& inputDeviceName)
{
    // The output name decides when both are given. The caller owns the new device, and an unknown
    // name gives null.
    const auto* spec = findSpec(outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName);
    return spec != nullptr ? new SimulatedAudioIODevice(*spec, typeName) : nullptr;
}

// The pointer refers into specs, which is filled in the constructor and not changed afterwards.
const SimulatedDeviceSpec* SimulatedAudioIODeviceType::findSpec(const juce::String& deviceName) const
{
    for (auto& spec : specs)
        if (spec.name == deviceName)
            return &spec;

    return nullptr;
}

} // namespace halden::test

#pragma once

#include "Support/SimulatedAudioIODevice.h"

#include <vector>

namespace halden::test
{

/** The device type of simulated sound cards, for adding to a juce::AudioDeviceManager in tests.

    Its devices are the given specs, one name for both directions. open() adds nothing: install()
    adds the type to a manager, then open() selects one of its devices there with every input
    enabled and two outputs.
*/
class SimulatedAudioIODeviceType : public juce::AudioIODeviceType
{
public:
    static constexpr const char* typeName = "Simulated";

    explicit SimulatedAudioIODeviceType(std::vector<SimulatedDeviceSpec>);

    /** Adds a type with these devices to the manager, which owns it. */
    static SimulatedAudioIODeviceType& install(juce::AudioDeviceManager&, std::vector<SimulatedDeviceSpec>);

    /** Makes the named device the manager's current one, all inputs and two outputs enabled, at
        the spec's rate and block size. Answers it, or null when it cannot be opened. */
    SimulatedAudioIODevice* open(juce::AudioDeviceManager&, const juce::String& deviceName) const;

    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames = false) const override;
    int getDefaultDeviceIndex(bool forInput) const override;
    int getIndexOfDevice(juce::AudioIODevice*, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName,
                                      const juce::String& inputDeviceName) override;

private:
    const SimulatedDeviceSpec* findSpec(const juce::String& deviceName) const;

    std::vector<SimulatedDeviceSpec> specs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SimulatedAudioIODeviceType)
};

} // namespace halden::test

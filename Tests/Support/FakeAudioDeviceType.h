#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace halden::test
{

/** An audio device type "Fake" whose devices need no hardware: each offers a given number of
    inputs and two outputs at 48 kHz, runs no audio thread, and counts how often it is opened. */
class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    struct DeviceSpec
    {
        juce::String name;
        int inputs;
    };

    explicit FakeAudioDeviceType(std::vector<DeviceSpec>);

    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice*, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String& inputName) override;

    /** Opens across all devices of this type. */
    int getOpenCount() const { return openCount; }

    static constexpr const char* TYPE_NAME = "Fake";

private:
    std::vector<DeviceSpec> specs;
    std::atomic<int> openCount{0};
};

/** Adds the fake type to a manager and opens `deviceName` with the first `enabledInputs` inputs. */
FakeAudioDeviceType& addFakeAudioDevices(juce::AudioDeviceManager&, std::vector<FakeAudioDeviceType::DeviceSpec>);
void openFakeDevice(juce::AudioDeviceManager&, const juce::String& deviceName, int enabledInputs);

} // namespace halden::test

/*
 * Stands in for audio hardware so that a device manager can open, start, stop and close devices in
 * a test. The type creates a device from its list of specs, and the device records the channels
 * and callback it is given but never asks that callback for audio. The devices share the type's
 * open counter by reference, so the type must outlive them. Tests first add the type to a manager,
 * then open one of its devices by name.
 */
#include "Support/FakeAudioDeviceType.h"

namespace halden::test
{

namespace
{
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice(const juce::String& name, int numInputs, std::atomic<int>& opens)
        : juce::AudioIODevice(name, FakeAudioDeviceType::TYPE_NAME), inputs(numInputs), openCount(opens)
    {
    }

    // Closing here tells a callback that is still attached that the device has stopped.
    ~FakeAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return {"Out 1", "Out 2"}; }
    juce::StringArray getInputChannelNames() override
    {
        juce::StringArray names;
        for (int i = 0; i < inputs; ++i)
            names.add("In " + juce::String(i + 1));
        return names;
    }
    juce::Array<double> getAvailableSampleRates() override { return {48000.0}; }
    juce::Array<int> getAvailableBufferSizes() override { return {512}; }
    int getDefaultBufferSize() override { return 512; }

    juce::String open(const juce::BigInteger& in, const juce::BigInteger& out, double, int) override
    {
        activeInputs = in;
        // Drops requested channels the device lacks: asking for inputs 0 to 3 of a two-input
        // device leaves 0 and 1 active.
        activeInputs.setRange(inputs, 256, false);
        activeOutputs = out;
        activeOutputs.setRange(2, 256, false);
        isDeviceOpen = true;
        ++openCount;
        return {};
    }

    void close() override
    {
        stop();
        isDeviceOpen = false;
    }

    bool isOpen() override { return isDeviceOpen; }
    void start(juce::AudioIODeviceCallback* cb) override
    {
        // Stored before the notice, so isPlaying() is already true inside it. A null callback
        // leaves the device stopped.
        callback = cb;
        if (callback != nullptr)
            callback->audioDeviceAboutToStart(this);
    }
    void stop() override
    {
        // The pointer is cleared before the call, so a second stop, such as the one from close()
        // or the destructor, sends no second notice.
        if (auto* cb = std::exchange(callback, nullptr))
            cb->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 24; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    const int inputs;
    std::atomic<int>& openCount;
    juce::BigInteger activeInputs, activeOutputs;
    bool isDeviceOpen = false;
    juce::AudioIODeviceCallback* callback = nullptr;
};
} // namespace

FakeAudioDeviceType::FakeAudioDeviceType(std::vector<DeviceSpec> devices)
    : juce::AudioIODeviceType(TYPE_NAME), specs(std::move(devices))
{
}

juce::StringArray FakeAudioDeviceType::getDeviceNames(bool) const
{
    juce::StringArray names;
    for (const auto& spec : specs)
        names.add(spec.name);
    return names;
}

int FakeAudioDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool) const
{
    // Devices are matched by name, so names in the specs must be unique for the index to be right.
    return device != nullptr ? getDeviceNames(false).indexOf(device->getName()) : -1;
}

juce::AudioIODevice* FakeAudioDeviceType::createDevice(const juce::String& outputName, const juce::String& inputName)
{
    // The output name wins and the input name counts only when there is none. An unknown name
    // yields null; otherwise the caller owns the new device.
    const auto& name = outputName.isNotEmpty() ? outputName : inputName;
    for (const auto& spec : specs)
        if (spec.name == name)
            return new FakeAudioDevice(spec.name, spec.inputs, openCount);
    return nullptr;
}

FakeAudioDeviceType& addFakeAudioDevices(juce::AudioDeviceManager& manager,
                                         std::vector<FakeAudioDeviceType::DeviceSpec> devices)
{
    auto type = std::make_unique<FakeAudioDeviceType>(std::move(devices));
    // Taken before the move, since the manager owns the type afterwards. The reference is valid
    // only while the manager keeps it.
    auto& ref = *type;
    manager.addAudioDeviceType(std::move(type));
    manager.setCurrentAudioDeviceType(FakeAudioDeviceType::TYPE_NAME, false);
    // Selecting a type can open its default device, so this leaves none open until a test asks.
    // Such an open also counts, so the counter may not start from zero.
    manager.closeAudioDevice();
    return ref;
}

void openFakeDevice(juce::AudioDeviceManager& manager, const juce::String& deviceName, int enabledInputs)
{
    juce::AudioDeviceManager::AudioDeviceSetup setup;
    setup.outputDeviceName = deviceName;
    setup.inputDeviceName = deviceName;
    setup.sampleRate = 48000.0;
    setup.bufferSize = 512;
    setup.inputChannels.setRange(0, enabledInputs, true);
    // With the default flags left on, the manager would replace the channel sets chosen here with
    // its own.
    setup.useDefaultInputChannels = false;
    setup.outputChannels.setRange(0, 2, true);
    setup.useDefaultOutputChannels = false;
    manager.setAudioDeviceSetup(setup, true);
}

} // namespace halden::test

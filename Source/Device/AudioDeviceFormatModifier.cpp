/*
 * Listens to the device manager and compares the input device's name with the last one handled, so
 * that only a change of input leads to enableAllInputs(). The public class just owns the Impl,
 * which is registered as a listener from its construction to its destruction. Having no open
 * device counts as an empty name, so opening the same input again afterwards is handled as a new
 * device.
 */
#include "Device/AudioDeviceFormatModifier.h"

class AudioDeviceFormatModifier::Impl : private juce::ChangeListener
{
public:
    explicit Impl(juce::AudioDeviceManager& manager) : deviceManager(manager)
    {
        // Covers a device that is already open, for which no change message need come.
        update();
        deviceManager.addChangeListener(this);
    }

    ~Impl() override { deviceManager.removeChangeListener(this); }

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        if (source == &deviceManager)
            update();
    }

    // Falls back to the first type when no type has the current name; null only when there are no
    // types.
    juce::AudioIODeviceType* findCurrentType() const
    {
        const auto& types = deviceManager.getAvailableDeviceTypes();
        for (auto* type : types)
            if (type->getTypeName() == deviceManager.getCurrentAudioDeviceType())
                return type;
        return types.isEmpty() ? nullptr : types.getFirst();
    }

    // The name as the type lists it; a device missing from that list has index -1 and gives an
    // empty name.
    static juce::String nameOf(juce::AudioIODeviceType& type, juce::AudioIODevice& device, bool input)
    {
        const auto names = type.getDeviceNames(input);
        const auto index = type.getIndexOfDevice(&device, input);
        return juce::isPositiveAndBelow(index, names.size()) ? names[index] : juce::String();
    }

    void update()
    {
        auto* type = findCurrentType();
        if (type == nullptr)
            return;

        juce::String outputName, inputName;
        auto* device = deviceManager.getCurrentAudioDevice();
        if (device != nullptr)
        {
            outputName = nameOf(*type, *device, false);
            inputName = nameOf(*type, *device, true);
        }

        if (outputName != lastOutputName)
            lastOutputName = outputName;

        if (inputName == lastInputName)
            return;
        lastInputName = inputName;

        if (device != nullptr)
            enableAllInputs(*device);
    }

    void enableAllInputs(juce::AudioIODevice& device)
    {
        const auto offered = device.getInputChannelNames().size();
        if (device.getActiveInputChannels().countNumberOfSetBits() >= offered)
            return;

        auto setup = deviceManager.getAudioDeviceSetup();
        // With 8 inputs offered and 2 active, bits 0 to 7 get set. The default flags must be off,
        // or the manager would choose the channels itself; the outputs are copied from the open
        // device so that they stay as they are.
        setup.inputChannels.clear();
        setup.inputChannels.setRange(0, offered, true);
        setup.useDefaultInputChannels = false;
        setup.outputChannels = device.getActiveOutputChannels();
        setup.useDefaultOutputChannels = false;
        // The false keeps this setup from being recorded as one the user chose.
        deviceManager.setAudioDeviceSetup(setup, false);
    }

    juce::AudioDeviceManager& deviceManager;
    juce::String lastOutputName, lastInputName;
};

AudioDeviceFormatModifier::AudioDeviceFormatModifier(juce::AudioDeviceManager& manager)
    : impl(std::make_unique<Impl>(manager))
{
}

AudioDeviceFormatModifier::~AudioDeviceFormatModifier() = default;

/*
 * Wraps JUCE's MIDI devices in the port interfaces, so that callers work without the JUCE device
 * classes. Listing copies name and identifier, and that identifier is what the open calls expect
 * back. Each opened port owns its JUCE device and closes it when destroyed.
 */
#include "MIDI/JuceMidiPortBackend.h"

namespace
{
juce::Array<MidiPortInfo> toPortInfos(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::Array<MidiPortInfo> ports;
    for (const auto& device : devices)
        ports.add({device.name, device.identifier});
    return ports;
}

// An opened input delivers nothing until start() is called, which gives the caller time to store
// the port first.
struct JuceInPort : MidiInPort
{
    explicit JuceInPort(std::unique_ptr<juce::MidiInput> in) : input(std::move(in)) {}
    void start() override { input->start(); }
    void stop() override { input->stop(); }
    std::unique_ptr<juce::MidiInput> input;
};

struct JuceOutPort : MidiOutPort
{
    explicit JuceOutPort(std::unique_ptr<juce::MidiOutput> out) : output(std::move(out)) {}
    void sendMessageNow(const juce::MidiMessage& message) override { output->sendMessageNow(message); }
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

juce::Array<MidiPortInfo> JuceMidiPortBackend::listInputs() { return toPortInfos(juce::MidiInput::getAvailableDevices()); }

juce::Array<MidiPortInfo> JuceMidiPortBackend::listOutputs()
{
    return toPortInfos(juce::MidiOutput::getAvailableDevices());
}

std::unique_ptr<MidiInPort> JuceMidiPortBackend::openInput(const juce::String& identifier,
                                                           juce::MidiInputCallback& callback)
{
    // The callback is passed by address and not owned, so it must outlive the port. A device that
    // cannot be opened gives null.
    if (auto input = juce::MidiInput::openDevice(identifier, &callback))
        return std::make_unique<JuceInPort>(std::move(input));
    return nullptr;
}

std::unique_ptr<MidiOutPort> JuceMidiPortBackend::openOutput(const juce::String& identifier)
{
    if (auto output = juce::MidiOutput::openDevice(identifier))
        return std::make_unique<JuceOutPort>(std::move(output));
    return nullptr;
}

#pragma once

#include "MIDI/MidiPorts.h"

#include <functional>
#include <memory>
#include <vector>

namespace halden::test
{

/** In-process MIDI ports for the device link's tests.

    Each registered port is both an input and an output of the same name, as a USB MIDI device
    shows itself. What the computer sends goes to the port's receiver (the simulated device),
    which must not answer inside sendMessageNow; what the device sends is delivered with
    `deliver` to every started input opened on that port, with a null source. As in the real
    back end, a delivery holds the input's own lock, which the input's destructor also takes.
    Ports are listed in registration order. Unlisting a port makes its open ends deaf and mute
    until it is listed again, when new ends must be opened.
*/
class LoopbackMidiPorts : public MidiPortBackend
{
public:
    using Receiver = std::function<void(const juce::MidiMessage&)>;

    LoopbackMidiPorts();
    ~LoopbackMidiPorts() override;

    /** Registers a port; a port without a receiver swallows what is sent to it. */
    void addPort(const juce::String& name, Receiver receiver = {});
    void setReceiver(const juce::String& name, Receiver);
    void renamePort(const juce::String& oldName, const juce::String& newName);
    void setListed(const juce::String& name, bool listed);

    /** Calls the port's open, started inputs on the calling thread. */
    void deliver(const juce::String& name, const juce::MidiMessage&);

    /** Every frame the computer sent on a listed port, in order. */
    std::vector<std::vector<uint8_t>> getSentFrames() const;
    void clearSentFrames();
    int getListCount() const { return listCount; }

    juce::Array<MidiPortInfo> listInputs() override;
    juce::Array<MidiPortInfo> listOutputs() override;
    std::unique_ptr<MidiInPort> openInput(const juce::String& identifier, juce::MidiInputCallback&) override;
    std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) override;

    struct InEnd;
    struct Port;

private:
    std::shared_ptr<Port> findById(const juce::String& identifier) const;
    std::shared_ptr<Port> findByName(const juce::String& name) const;
    juce::Array<MidiPortInfo> listed();
    void send(const std::shared_ptr<Port>&, int generation, const juce::MidiMessage&);

    mutable juce::CriticalSection lock;
    std::vector<std::shared_ptr<Port>> portList;
    std::vector<std::vector<uint8_t>> sentFrames;
    std::atomic<int> listCount{0};
    int nextId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoopbackMidiPorts)
};

} // namespace halden::test

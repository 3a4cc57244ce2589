/*
 * Simulates MIDI devices in memory. Opening a port by identifier gives the caller an end stamped
 * with the port's current generation, and traffic passes only while the port is listed and that
 * stamp still matches. Outgoing messages are recorded and then handed to the port's receiver;
 * incoming ones go from `deliver` to the started inputs. The backend's lock guards the ports and
 * recorded frames, each input's own lock guards its delivery, and callbacks run with the backend's
 * lock released.
 */
#include "Support/LoopbackMidiPorts.h"

namespace halden::test
{

// The state of one opened input, owned by its LoopbackIn and only weakly referenced by the port,
// so dropping the input is enough to end its deliveries.
struct LoopbackMidiPorts::InEnd
{
    juce::CriticalSection callbackLock; // held while delivering, and by the end's destructor
    juce::MidiInputCallback* callback = nullptr;
    int generation = 0;
    bool started = false;
    // Set by the destructor for a delivery that already holds a reference to this end and takes
    // the lock later.
    bool closed = false;
};

struct LoopbackMidiPorts::Port
{
    juce::String name, identifier;
    Receiver receiver;
    bool listed = true;
    int generation = 0; // bumped when unlisted, so ends opened before stay dead
    std::vector<std::weak_ptr<InEnd>> inputs;
};

namespace
{
struct LoopbackIn : MidiInPort
{
    explicit LoopbackIn(std::shared_ptr<LoopbackMidiPorts::InEnd> e) : end(std::move(e)) {}
    ~LoopbackIn() override
    {
        // Waits for a callback running on another thread, so once the destructor returns the
        // callback object may be destroyed.
        const juce::ScopedLock sl(end->callbackLock);
        end->closed = true;
    }
    void start() override
    {
        const juce::ScopedLock sl(end->callbackLock);
        end->started = true;
    }
    void stop() override
    {
        const juce::ScopedLock sl(end->callbackLock);
        end->started = false;
    }
    std::shared_ptr<LoopbackMidiPorts::InEnd> end;
};

struct LoopbackOut : MidiOutPort
{
    LoopbackOut(std::function<void(const juce::MidiMessage&)> s) : sender(std::move(s)) {}
    void sendMessageNow(const juce::MidiMessage& message) override { sender(message); }
    std::function<void(const juce::MidiMessage&)> sender;
};
} // namespace

LoopbackMidiPorts::LoopbackMidiPorts() = default;
LoopbackMidiPorts::~LoopbackMidiPorts() = default;

// The new port gets a fresh identifier and no inputs, so the old identifier no longer opens
// anything and inputs opened on the old port receive nothing more.
void LoopbackMidiPorts::addPort(const juce::String& name, Receiver receiver)
{
    const juce::ScopedLock sl(lock);
    // A device plugged in again under the same name replaces its old port.
    portList.erase(std::remove_if(portList.begin(), portList.end(), [&](const auto& p) { return p->name == name; }),
                   portList.end());
    auto port = std::make_shared<Port>();
    port->name = name;
    port->identifier = "loopback-" + juce::String(nextId++);
    port->receiver = std::move(receiver);
    portList.push_back(port);
}

void LoopbackMidiPorts::setReceiver(const juce::String& name, Receiver receiver)
{
    const juce::ScopedLock sl(lock);
    if (auto port = findByName(name))
        port->receiver = std::move(receiver);
}

void LoopbackMidiPorts::renamePort(const juce::String& oldName, const juce::String& newName)
{
    const juce::ScopedLock sl(lock);
    if (auto port = findByName(oldName))
        port->name = newName;
}

void LoopbackMidiPorts::setListed(const juce::String& name, bool listed)
{
    const juce::ScopedLock sl(lock);
    // Only a real change counts: unlisting twice bumps the generation once. An end opened at
    // generation 0 stays dead after unlisting and relisting, because the port is then at 1; an end
    // opened now gets 1 and works.
    if (auto port = findByName(name); port != nullptr && port->listed != listed)
    {
        port->listed = listed;
        if (!listed)
            ++port->generation;
    }
}

// Both finders expect the caller to hold `lock`, and return null when nothing matches.
std::shared_ptr<LoopbackMidiPorts::Port> LoopbackMidiPorts::findById(const juce::String& identifier) const
{
    for (const auto& port : portList)
        if (port->identifier == identifier)
            return port;
    return nullptr;
}

std::shared_ptr<LoopbackMidiPorts::Port> LoopbackMidiPorts::findByName(const juce::String& name) const
{
    for (const auto& port : portList)
        if (port->name == name)
            return port;
    return nullptr;
}

void LoopbackMidiPorts::deliver(const juce::String& name, const juce::MidiMessage& message)
{
    // Strong references keep each end and its lock alive through the loop below, even if a
    // callback destroys its own input.
    std::vector<std::shared_ptr<InEnd>> ends;
    int generation = 0;
    {
        const juce::ScopedLock sl(lock);
        auto port = findByName(name);
        if (port == nullptr || !port->listed)
            return;
        generation = port->generation;
        for (const auto& weak : port->inputs)
            if (auto end = weak.lock())
                ends.push_back(end);
    }

    // The backend's lock is free by now, so a callback can wait for another thread that uses the
    // backend without a deadlock.
    for (const auto& end : ends)
    {
        const juce::ScopedLock sl(end->callbackLock);
        if (end->started && !end->closed && end->generation == generation)
            end->callback->handleIncomingMidiMessage(nullptr, message);
    }
}

std::vector<std::vector<uint8_t>> LoopbackMidiPorts::getSentFrames() const
{
    const juce::ScopedLock sl(lock);
    return sentFrames;
}

void LoopbackMidiPorts::clearSentFrames()
{
    const juce::ScopedLock sl(lock);
    sentFrames.clear();
}

juce::Array<MidiPortInfo> LoopbackMidiPorts::listed()
{
    // Input and output listings share this counter, so asking for both adds two.
    ++listCount;
    const juce::ScopedLock sl(lock);
    juce::Array<MidiPortInfo> infos;
    for (const auto& port : portList)
        if (port->listed)
            infos.add({port->name, port->identifier});
    return infos;
}

juce::Array<MidiPortInfo> LoopbackMidiPorts::listInputs() { return listed(); }

juce::Array<MidiPortInfo> LoopbackMidiPorts::listOutputs() { return listed(); }

std::unique_ptr<MidiInPort> LoopbackMidiPorts::openInput(const juce::String& identifier,
                                                         juce::MidiInputCallback& callback)
{
    const juce::ScopedLock sl(lock);
    auto port = findById(identifier);
    if (port == nullptr || !port->listed)
        return nullptr;

    // The end begins stopped and hears nothing until `start`. The callback is kept by address and
    // must outlive the returned input.
    auto end = std::make_shared<InEnd>();
    end->callback = &callback;
    end->generation = port->generation;
    port->inputs.push_back(end);
    return std::make_unique<LoopbackIn>(end);
}

std::unique_ptr<MidiOutPort> LoopbackMidiPorts::openOutput(const juce::String& identifier)
{
    const juce::ScopedLock sl(lock);
    auto port = findById(identifier);
    if (port == nullptr || !port->listed)
        return nullptr;

    const auto generation = port->generation;
    // The sender holds the port itself, so renaming does not break it, but it also keeps a plain
    // `this`: the backend must outlive its outputs.
    return std::make_unique<LoopbackOut>([this, port, generation](const juce::MidiMessage& message)
                                         { send(port, generation, message); });
}

void LoopbackMidiPorts::send(const std::shared_ptr<Port>& port, int generation, const juce::MidiMessage& message)
{
    // Copied under the lock and called after it, so a receiver replaced meanwhile stays valid for
    // this call.
    Receiver receiver;
    {
        const juce::ScopedLock sl(lock);
        if (!port->listed || port->generation != generation)
            return;
        const auto* raw = message.getRawData();
        sentFrames.emplace_back(raw, raw + message.getRawDataSize());
        receiver = port->receiver;
    }
    if (receiver)
        receiver(message);
}

} // namespace halden::test

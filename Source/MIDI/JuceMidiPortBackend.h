/*
 * Implements the port interface on JUCE's devices without keeping state of its own: the caller
 * owns each opened port, and gets null when the device cannot be opened.
 */
#pragma once

#include "MIDI/MidiPorts.h"

/** The system's MIDI ports, through juce::MidiInput and juce::MidiOutput opened by identifier. */
class JuceMidiPortBackend : public MidiPortBackend
{
public:
    JuceMidiPortBackend() = default;

    juce::Array<MidiPortInfo> listInputs() override;
    juce::Array<MidiPortInfo> listOutputs() override;
    std::unique_ptr<MidiInPort> openInput(const juce::String& identifier, juce::MidiInputCallback&) override;
    std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JuceMidiPortBackend)
};

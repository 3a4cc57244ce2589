#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/*  The seam between the device manager and the system's MIDI ports. The product opens JUCE's
    ports (JuceMidiPortBackend); tests put in-process ports behind it. */

struct MidiPortInfo
{
    juce::String name, identifier;
};

struct MidiInPort
{
    virtual ~MidiInPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

struct MidiOutPort
{
    virtual ~MidiOutPort() = default;
    virtual void sendMessageNow(const juce::MidiMessage&) = 0;
};

struct MidiPortBackend
{
    virtual ~MidiPortBackend() = default;
    virtual juce::Array<MidiPortInfo> listInputs() = 0; // in the system's order
    virtual juce::Array<MidiPortInfo> listOutputs() = 0;
    /** Both open calls answer null when the port cannot be opened. */
    virtual std::unique_ptr<MidiInPort> openInput(const juce::String& identifier, juce::MidiInputCallback&) = 0;
    virtual std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) = 0;
};

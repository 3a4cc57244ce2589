#pragma once

#include "Support/SimulatedAudioIODeviceType.h"

#include <Engine/engine.h>

namespace halden::test
{

/** An engine whose device manager knows the given simulated sound cards, for the device tests.
    Its takes are written through `openTakeStream` when one is given. */
class SimulatedDeviceEngine
{
public:
    explicit SimulatedDeviceEngine(std::vector<SimulatedDeviceSpec>,
                                   engine::TakeWriter::StreamOpener openTakeStream = {});

    engine::Engine& getEngine() { return engine; }
    engine::DeviceManager& getDevices() { return engine.getDeviceManager(); }

    /** Opens the named card and waits until the engine has rebuilt its input list for it. */
    SimulatedAudioIODevice* open(const juce::String& deviceName);

    /** The wave inputs' names, in list order. */
    juce::StringArray getInputNames();

    /** The wave inputs, in list order. */
    juce::Array<engine::WaveInputDevice*> getInputs();

private:
    engine::Engine engine;
    SimulatedAudioIODeviceType& type;
};

/** A value that 24-bit PCM holds exactly, so files can be compared sample for sample. */
float quantiseTo24Bit(double value);

} // namespace halden::test

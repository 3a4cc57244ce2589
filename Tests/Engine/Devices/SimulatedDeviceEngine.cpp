/*
 * Sets up an engine with simulated sound cards for the device tests. The cards are installed while
 * the object is constructed; open() then starts one and runs the message loop until the input list
 * has been rebuilt, after which the getters show that card's inputs.
 */
#include "SimulatedDeviceEngine.h"
#include "Support/MessageLoop.h"

namespace halden::test
{

namespace
{
/** The tests run the audio callback themselves, so playback may wait for its read-ahead. */
struct WaitingForReadAhead : engine::EngineBehaviour
{
    explicit WaitingForReadAhead(engine::TakeWriter::StreamOpener opener) : openTakeStream(std::move(opener)) {}

    int getReadAheadTimeoutMs() const override { return 10000; }

    std::unique_ptr<juce::FileOutputStream> createTakeOutputStream(const juce::File& file) override
    {
        // An empty opener falls back to the engine's own stream.
        return openTakeStream ? openTakeStream(file) : engine::EngineBehaviour::createTakeOutputStream(file);
    }

    const engine::TakeWriter::StreamOpener openTakeStream;
};
} // namespace

// The class declares engine before type, and must keep that order: install() needs the engine's
// device manager.
SimulatedDeviceEngine::SimulatedDeviceEngine(std::vector<SimulatedDeviceSpec> specs,
                                             engine::TakeWriter::StreamOpener openTakeStream)
    : engine(std::make_unique<engine::PropertyStorage>("DeviceTests"), std::make_unique<engine::UIBehaviour>(),
             std::make_unique<WaitingForReadAhead>(std::move(openTakeStream))),
      type(SimulatedAudioIODeviceType::install(engine.getDeviceManager().deviceManager, std::move(specs)))
{
}

SimulatedAudioIODevice* SimulatedDeviceEngine::open(const juce::String& deviceName)
{
    auto* device = type.open(getDevices().deviceManager, deviceName);

    // Without this wait the getters could still show the list from before the card was opened.
    if (device != nullptr)
        runMessageLoopUntil([this] { return !getDevices().waveDeviceListNeedsRebuilding(); });

    return device;
}

juce::StringArray SimulatedDeviceEngine::getInputNames()
{
    juce::StringArray names;

    for (auto* input : getInputs())
        names.add(input->getName());

    return names;
}

juce::Array<engine::WaveInputDevice*> SimulatedDeviceEngine::getInputs()
{
    juce::Array<engine::WaveInputDevice*> inputs;

    for (int i = 0; i < getDevices().getNumWaveInDevices(); ++i)
        inputs.add(getDevices().getWaveInDevice(i));

    return inputs;
}

float quantiseTo24Bit(double value)
{
    // This is 2^23, the number of 24-bit steps from 0 to 1. An input of 1.0 is limited to 8388607
    // steps, the largest positive value; 0.3 gives 2516582.4, which rounds to 2516582 steps.
    constexpr double fullScale = 8388608.0;
    return (float) (std::round(juce::jlimit(-1.0, 1.0 - 1.0 / fullScale, value) * fullScale) / fullScale);
}

} // namespace halden::test

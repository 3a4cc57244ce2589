#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>

namespace halden::test
{

/** What a simulated input carries: the value of device input `channel` at `sampleIndex`,
    counted from the moment the device started. */
using SimulatedInputSignal = std::function<float(int channel, juce::int64 sampleIndex, double sampleRate)>;

/** How a simulated device is built. */
struct SimulatedDeviceSpec
{
    enum class Clock
    {
        stepped, // the test runs each block with SimulatedAudioIODevice::step
        realTime // a thread of the device runs blocks at the device rate
    };

    juce::String name = "Simulated Interface";
    juce::StringArray inputChannelNames = makeInputNames(2);
    double sampleRate = 48000.0;
    int blockSize = 256;
    Clock clock = Clock::stepped;

    /** Null gives each channel c its own sine of 0.25 amplitude at 100·(c+1) Hz. */
    SimulatedInputSignal signal;

    /** "Input 1" to "Input n". */
    static juce::StringArray makeInputNames(int numChannels);
};

/** A sound card for tests: named inputs carrying a generated signal, two outputs, and a callback
    run either by a real-time thread or block by block by the test (sample-exact, on the test's
    thread, which then stands in for the audio thread). */
class SimulatedAudioIODevice : public juce::AudioIODevice
{
public:
    SimulatedAudioIODevice(const SimulatedDeviceSpec&, const juce::String& typeName);
    ~SimulatedAudioIODevice() override;

    juce::StringArray getOutputChannelNames() override { return {"Left", "Right"}; }
    juce::StringArray getInputChannelNames() override { return spec.inputChannelNames; }
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override { return {64, 128, 256, 512, 1024, 2048}; }
    int getDefaultBufferSize() override { return spec.blockSize; }

    juce::String open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                      int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override { return opened; }
    void start(juce::AudioIODeviceCallback*) override;
    void stop() override;
    bool isPlaying() override;
    juce::String getLastError() override { return {}; }

    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 24; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    /** Stepped clock: runs that many callbacks now. Answers false when the device is not playing. */
    bool step(int numBlocks = 1);

    /** Stepped clock: what the callback wrote to the outputs in the last block. */
    const juce::AudioBuffer<float>& getLastOutputBlock() const { return outputBuffer; }

    /** Samples delivered to the callback since the device started. */
    juce::int64 getSamplesDelivered() const { return samplesDelivered; }

private:
    class ClockThread;

    void runBlock();
    float signalAt(int channel, juce::int64 sampleIndex) const;

    const SimulatedDeviceSpec spec;
    juce::BigInteger activeInputs, activeOutputs;
    juce::Array<int> activeInputChannels;
    juce::AudioBuffer<float> inputBuffer, outputBuffer;
    double sampleRate = 0.0;
    int blockSize = 0;
    bool opened = false;

    juce::CriticalSection callbackLock;
    juce::AudioIODeviceCallback* callback = nullptr;
    std::atomic<juce::int64> samplesDelivered{0};
    std::unique_ptr<ClockThread> clockThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SimulatedAudioIODevice)
};

} // namespace halden::test

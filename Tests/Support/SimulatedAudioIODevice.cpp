/*
 * Plays the part of a sound card by computing input samples and passing them to a JUCE callback
 * block by block. open() fixes the channels, rate and block size, start() attaches the callback,
 * and runBlock() then does the work, called by ClockThread or by step() depending on the spec's
 * clock. The callback pointer is guarded by callbackLock, which is held for the whole of a block,
 * so stop() cannot detach a callback in the middle of one.
 */
#include "Support/SimulatedAudioIODevice.h"

namespace halden::test
{

juce::StringArray SimulatedDeviceSpec::makeInputNames(int numChannels)
{
    juce::StringArray names;

    for (int i = 1; i <= numChannels; ++i)
        names.add("Input " + juce::String(i));

    return names;
}

namespace
{
// Callers ask for more channels than a device has to get all of them.
juce::BigInteger limitedTo(juce::BigInteger channels, int numChannels)
{
    // With 32 channels asked for and 2 present, the highest bit is 31, so 30 bits from channel 2
    // upward are cleared. An empty set has highest bit -1 and passes unchanged.
    if (const auto extra = channels.getHighestBit() + 1 - numChannels; extra > 0)
        channels.setRange(numChannels, extra, false);

    return channels;
}
} // namespace

/** Runs the device's blocks at the pace of its sample rate. */
class SimulatedAudioIODevice::ClockThread : public juce::Thread
{
public:
    explicit ClockThread(SimulatedAudioIODevice& d) : juce::Thread("simulated audio"), device(d) {}

    void run() override
    {
        const auto blockMs = 1000.0 * device.blockSize / device.sampleRate;
        auto nextBlockTime = juce::Time::getMillisecondCounterHiRes();

        while (!threadShouldExit())
        {
            device.runBlock();
            // Deadlines add up from the first one instead of from the end of each wait, so
            // rounding does not build up. 256 samples at 48000 Hz last 5.33 ms; a wait rounded up
            // to 6 ms makes the next one shorter, and a late thread runs blocks without waiting
            // until it has caught up.
            nextBlockTime += blockMs;
            const auto waitMs = nextBlockTime - juce::Time::getMillisecondCounterHiRes();

            if (waitMs > 0)
                wait((int) std::ceil(waitMs));
        }
    }

private:
    SimulatedAudioIODevice& device;
};

SimulatedAudioIODevice::SimulatedAudioIODevice(const SimulatedDeviceSpec& s, const juce::String& typeName)
    : juce::AudioIODevice(s.name, typeName), spec(s)
{
}

SimulatedAudioIODevice::~SimulatedAudioIODevice()
{
    close();
}

juce::Array<double> SimulatedAudioIODevice::getAvailableSampleRates()
{
    juce::Array<double> rates{44100.0, 48000.0, 96000.0};
    rates.addIfNotAlreadyThere(spec.sampleRate);
    return rates;
}

juce::String SimulatedAudioIODevice::open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                          double newSampleRate, int bufferSizeSamples)
{
    close();

    activeInputs = limitedTo(inputChannels, spec.inputChannelNames.size());
    activeOutputs = limitedTo(outputChannels, 2);

    // Maps buffer positions to device channels: with inputs 0 and 2 active, buffer 1 carries
    // channel 2.
    activeInputChannels.clear();
    for (int channel = 0; channel < spec.inputChannelNames.size(); ++channel)
        if (activeInputs[channel])
            activeInputChannels.add(channel);

    // Zero or a negative value means no preference and takes the spec's figure.
    sampleRate = newSampleRate > 0 ? newSampleRate : spec.sampleRate;
    blockSize = bufferSizeSamples > 0 ? bufferSizeSamples : spec.blockSize;
    inputBuffer.setSize(juce::jmax(1, activeInputChannels.size()), blockSize);
    outputBuffer.setSize(2, blockSize);
    opened = true;
    return {};
}

void SimulatedAudioIODevice::close()
{
    stop();
    opened = false;
}

void SimulatedAudioIODevice::start(juce::AudioIODeviceCallback* newCallback)
{
    if (!opened || newCallback == nullptr)
        return;

    stop();
    // The callback prepares itself before it is published below, so no block can reach it
    // unprepared. Resetting the count makes the signal begin again at sample 0.
    newCallback->audioDeviceAboutToStart(this);

    {
        const juce::ScopedLock lock(callbackLock);
        callback = newCallback;
        samplesDelivered = 0;
    }

    if (spec.clock == SimulatedDeviceSpec::Clock::realTime)
    {
        clockThread = std::make_unique<ClockThread>(*this);
        clockThread->startThread(juce::Thread::Priority::highest);
    }
}

void SimulatedAudioIODevice::stop()
{
    // The thread is stopped before callbackLock is taken, because its current block needs that
    // lock to finish.
    if (clockThread != nullptr)
    {
        clockThread->stopThread(2000);
        clockThread.reset();
    }

    juce::AudioIODeviceCallback* stoppedCallback = nullptr;

    {
        const juce::ScopedLock lock(callbackLock);
        // Taking the pointer out under the lock means a second stop() finds null and does not
        // report the stop again.
        stoppedCallback = std::exchange(callback, nullptr);
    }

    if (stoppedCallback != nullptr)
        stoppedCallback->audioDeviceStopped();
}

bool SimulatedAudioIODevice::isPlaying()
{
    const juce::ScopedLock lock(callbackLock);
    return callback != nullptr;
}

bool SimulatedAudioIODevice::step(int numBlocks)
{
    jassert(spec.clock == SimulatedDeviceSpec::Clock::stepped);

    if (!isPlaying())
        return false;

    for (int i = 0; i < numBlocks; ++i)
        runBlock();

    return true;
}

float SimulatedAudioIODevice::signalAt(int channel, juce::int64 sampleIndex) const
{
    if (spec.signal)
        return spec.signal(channel, sampleIndex, sampleRate);

    // Channel 0 at 48000 Hz repeats every 480 samples and reaches its peak of 0.25 at sample 120.
    const auto phase = juce::MathConstants<double>::twoPi * 100.0 * (channel + 1) * (double) sampleIndex / sampleRate;
    return 0.25f * (float) std::sin(phase);
}

void SimulatedAudioIODevice::runBlock()
{
    const juce::ScopedLock lock(callbackLock);

    if (callback == nullptr)
        return;

    const auto start = samplesDelivered.load();

    for (int index = 0; index < activeInputChannels.size(); ++index)
    {
        auto* samples = inputBuffer.getWritePointer(index);

        for (int i = 0; i < blockSize; ++i)
            samples[i] = signalAt(activeInputChannels.getUnchecked(index), start + i);
    }

    // Outputs the callback leaves untouched read as silence and not as the previous block.
    outputBuffer.clear();
    callback->audioDeviceIOCallbackWithContext(inputBuffer.getArrayOfReadPointers(), activeInputChannels.size(),
                                               outputBuffer.getArrayOfWritePointers(),
                                               activeOutputs.countNumberOfSetBits(), blockSize, {});
    // Advanced after the callback, so during a block the count still gives that block's first
    // sample.
    samplesDelivered = start + blockSize;
}

} // namespace halden::test

/*
 * Keeps the list of wave inputs in step with the open audio device and does the engine's work in
 * the audio callback. On the message thread, a device change or a stereo-pair switch leads to
 * rebuildWaveInputs, which reuses the inputs that still fit, publishes a new metering table and
 * then tells the listeners. On the audio thread, each block is mapped to device channel numbers,
 * metered, handed to the consumers and then to the renderers. The two sides meet in an atomic
 * table pointer and the client slots, and an old table is freed only after the audio thread has
 * left the callback.
 */
#include "Engine/devices/DeviceManager.h"
#include "Engine/core/ApplicationSettings.h"

#include <algorithm>

namespace engine
{

namespace
{
constexpr int stereoOutputs = 2;
} // namespace

DeviceManager::DeviceManager(ApplicationSettings& s) : settings(s) {}

DeviceManager::~DeviceManager()
{
    // The change listener goes first, so closing the device cannot store a state or rebuild the
    // list during destruction.
    deviceManager.removeChangeListener(this);
    deviceManager.removeAudioCallback(this);
    deviceManager.closeAudioDevice();
}

juce::String DeviceManager::initialise()
{
    // Asking for more inputs than any device has enables all of them.
    auto savedState = settings.getXmlValue(stateKey);
    juce::AudioDeviceManager::AudioDeviceSetup preferred;
    preferred.bufferSize = preferredBufferSize;
    preferred.sampleRate = preferredSampleRate;
    auto error = deviceManager.initialise(maxInputChannels, stereoOutputs, savedState.get(), true, {}, &preferred);
    deviceManager.addAudioCallback(this);
    // JUCE notifies only listeners that are already registered, so the opening above brings no
    // notice here; the rescan below builds the first list.
    deviceManager.addChangeListener(this);
    rescanWaveDeviceList();
    return error;
}

void DeviceManager::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // JUCE gives null while no device has been chosen explicitly; the stored state is then left as
    // it was.
    if (auto state = deviceManager.createStateXml())
        settings.setValue(stateKey, state.get());

    rescanWaveDeviceList();
}

//==============================================================================
int DeviceManager::getNumWaveInDevices() const
{
    return (int) waveInputs.size();
}

WaveInputDevice* DeviceManager::getWaveInDevice(int index) const
{
    return juce::isPositiveAndBelow(index, getNumWaveInDevices()) ? waveInputs[(size_t) index].get() : nullptr;
}

bool DeviceManager::InputSpec::matches(const WaveInputDevice& input) const
{
    return input.getName() == name && input.getFirstChannel() == firstChannel && input.getNumChannels() == numChannels;
}

// Walks the channels pair by pair; bit first / 2 of stereoPairs decides how a pair is split. With
// five channels and only bit 0 set, the result is a stereo input at 0 and mono inputs at 2, 3 and
// 4, the last because channel 4 has no partner. Without an open device the result is empty, so a
// rebuild drops every input.
std::vector<DeviceManager::InputSpec> DeviceManager::buildInputSpecs() const
{
    std::vector<InputSpec> specs;
    auto* device = deviceManager.getCurrentAudioDevice();

    if (device == nullptr)
        return specs;

    const auto names = device->getInputChannelNames();
    const auto numChannels = juce::jmin(names.size(), maxInputChannels);

    for (int first = 0; first < numChannels; first += 2)
    {
        const auto hasPartner = first + 1 < numChannels;

        if (hasPartner && stereoPairs[first / 2])
        {
            specs.push_back({names[first] + " + " + names[first + 1], first, 2});
            continue;
        }

        specs.push_back({names[first], first, 1});

        if (hasPartner)
            specs.push_back({names[first + 1], first + 1, 1});
    }

    return specs;
}

bool DeviceManager::waveDeviceListNeedsRebuilding() const
{
    const auto specs = buildInputSpecs();

    if (specs.size() != waveInputs.size())
        return true;

    // Comparing by position is enough, because both lists are in channel order and waveInputs
    // holds no null entries between rebuilds.
    for (size_t i = 0; i < specs.size(); ++i)
        if (!specs[i].matches(*waveInputs[i]))
            return true;

    return false;
}

void DeviceManager::rescanWaveDeviceList()
{
    rebuildWaveInputs(ReplacementCause::deviceChanged);
}

void DeviceManager::setStereoPair(int pairIndex, bool stereo)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    stereoPairs.setBit(pairIndex, stereo);
    // The mark is kept even if the open device lacks the pair. The list then stays as it is, no
    // listener is called, and the mark takes effect once a device has both channels.
    rebuildWaveInputs(ReplacementCause::stereoPairChanged);
}

// Moves the input out of waveInputs and leaves a null in its place, which is how rebuildWaveInputs
// tells reused inputs from outgoing ones.
std::unique_ptr<WaveInputDevice> DeviceManager::takeMatchingInput(const InputSpec& spec)
{
    for (auto& input : waveInputs)
        if (input != nullptr && spec.matches(*input))
            return std::move(input);

    return {};
}

std::unique_ptr<WaveInputDevice>
DeviceManager::createInput(const InputSpec& spec, const std::vector<std::unique_ptr<WaveInputDevice>>& outgoing)
{
    auto input = std::make_unique<WaveInputDevice>(*this, spec.name, spec.firstChannel, spec.numChannels);

    // A re-paired input carries on with the settings the pair had.
    const auto samePair = [&](const std::unique_ptr<WaveInputDevice>& old)
    { return old != nullptr && old->getFirstChannel() / 2 == spec.firstChannel / 2; };

    // Channels 2 and 3 both belong to pair 1, so splitting a stereo input hands its settings to
    // both mono ones, while joining two mono inputs takes those of the lower channel, which is
    // found first.
    if (auto old = std::find_if(outgoing.begin(), outgoing.end(), samePair); old != outgoing.end())
        input->copySettingsFrom(**old);

    return input;
}

void DeviceManager::rebuildWaveInputs(ReplacementCause cause)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    if (!waveDeviceListNeedsRebuilding())
        return;

    const auto specs = buildInputSpecs();
    std::vector<std::unique_ptr<WaveInputDevice>> kept;
    kept.reserve(specs.size());

    for (auto& spec : specs)
        kept.push_back(takeMatchingInput(spec));

    // What is left in the old list is outgoing; the gaps in the new one are filled afresh.
    auto outgoing = std::exchange(waveInputs, std::move(kept));
    juce::Array<WaveInputDevice*> outgoingInputs, incomingInputs;

    for (auto& old : outgoing)
        if (old != nullptr)
            outgoingInputs.add(old.get());

    for (size_t i = 0; i < specs.size(); ++i)
    {
        if (waveInputs[i] == nullptr)
        {
            waveInputs[i] = createInput(specs[i], outgoing);
            incomingInputs.add(waveInputs[i].get());
        }
    }

    // This must happen before the function returns: `outgoing` owns the old inputs and deletes
    // them then, and until the swap the audio thread may still write to their measurers.
    publishMeteringTable();
    listeners.call([&](Listener& l) { l.waveInputDevicesReplaced(outgoingInputs, incomingInputs, cause); });
}

void DeviceManager::publishMeteringTable()
{
    auto table = std::make_unique<MeteringTable>();

    for (auto& input : waveInputs)
        table->push_back({&input->levelMeasurer, input->getFirstChannel(), input->getNumChannels()});

    // The order matters: later callbacks load the new table, the wait lets a callback still using
    // the old one finish, and only then does the assignment free the old one.
    liveMeteringTable.store(table.get());
    presence.waitUntilAudioThreadHasLeft();
    meteringTable = std::move(table);
}

void DeviceManager::addListener(Listener* listener)
{
    listeners.add(listener);
}

void DeviceManager::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

//==============================================================================
bool DeviceManager::addInputBlockConsumer(InputBlockConsumer& consumer)
{
    // A client takes the first free slot, so the call order need not be the order of adding: after
    // adding A, B and C, removing A and adding D, D is called first.
    return inputConsumers.add(consumer);
}

void DeviceManager::removeInputBlockConsumer(InputBlockConsumer& consumer)
{
    inputConsumers.remove(consumer);
}

bool DeviceManager::addOutputRenderer(OutputRenderer& renderer)
{
    return outputRenderers.add(renderer);
}

void DeviceManager::removeOutputRenderer(OutputRenderer& renderer)
{
    outputRenderers.remove(renderer);
}

//==============================================================================
void DeviceManager::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    // The callback delivers only the active channels, packed; this maps device channels to them.
    const auto active = device->getActiveInputChannels();
    numDeviceInputChannels = juce::jmin(device->getInputChannelNames().size(), maxInputChannels);
    // With channels 0 and 2 of three active, the map becomes 0, -1, 1 and then -1 throughout. The
    // loop covers all slots so that nothing of a previous device remains.
    int nextIndex = 0;

    for (int channel = 0; channel < maxInputChannels; ++channel)
        activeIndexOfChannel[(size_t) channel] = active[channel] ? nextIndex++ : -1;

    currentSampleRate = device->getCurrentSampleRate();
    streamPosition = 0;
}

void DeviceManager::audioDeviceStopped() {}

void DeviceManager::audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                                     float* const* outputChannelData, int numOutputChannels,
                                                     int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    // Entered before any shared pointer is read, since publishMeteringTable and the client lists
    // wait on this mark to know when old pointers are out of use.
    const AudioCallbackPresence::ScopedCallback inCallback(presence);

    const auto block = mapInputChannels(inputChannelData, numInputChannels, numSamples);
    meterInputs(block);
    inputConsumers.forEach([&](InputBlockConsumer& consumer) { consumer.consumeInputBlock(block); });
    renderOutputs(block, outputChannelData, numOutputChannels, numSamples);

    // Advanced only after the block has been handed out, so a block carries the position of its
    // own first sample: 0, then 2048 with blocks of 2048.
    streamPosition += numSamples;
}

DeviceManager::InputBlock DeviceManager::mapInputChannels(const float* const* inputChannelData, int numInputChannels,
                                                          int numSamples) noexcept
{
    for (size_t channel = 0; channel < (size_t) numDeviceInputChannels; ++channel)
    {
        // An index of -1 fails the range check, as does one beyond what the callback delivered, so
        // such a channel becomes null.
        const auto index = activeIndexOfChannel[channel];
        channelPointers[channel] =
            juce::isPositiveAndBelow(index, numInputChannels) ? inputChannelData[index] : nullptr;
    }

    return {channelPointers.data(), numDeviceInputChannels, numSamples, currentSampleRate, streamPosition};
}

void DeviceManager::meterInputs(const InputBlock& block) const noexcept
{
    // The table is null until the first one is published, and it may describe the previous device
    // until the list is rebuilt; inputs reaching past the block's channels are therefore skipped.
    if (auto* table = liveMeteringTable.load())
        for (auto& input : *table)
            if (input.firstChannel + input.numChannels <= block.numChannels)
                input.measurer->processBlock(block.channels + input.firstChannel, input.numChannels, block.numSamples);
}

void DeviceManager::renderOutputs(const InputBlock& input, float* const* outputChannelData, int numOutputChannels,
                                  int numSamples) const noexcept
{
    // Clearing comes first because renderers add to what is there; with none registered, the
    // engine contributes silence.
    for (int channel = 0; channel < numOutputChannels; ++channel)
        if (outputChannelData[channel] != nullptr)
            juce::FloatVectorOperations::clear(outputChannelData[channel], numSamples);

    if (numOutputChannels == 0)
        return;

    // Wraps the device's own channel memory without copying, so what the renderers add lands
    // directly in the output.
    juce::AudioBuffer<float> output(outputChannelData, numOutputChannels, numSamples);
    outputRenderers.forEach([&](OutputRenderer& renderer) { renderer.renderOutputBlock(input, output); });
}

} // namespace engine

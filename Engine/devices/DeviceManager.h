#pragma once

#include "Engine/devices/AudioCallbackPresence.h"
#include "Engine/devices/RealtimeClientList.h"
#include "Engine/devices/WaveInputDevice.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <memory>
#include <vector>

namespace engine
{

class ApplicationSettings;

/** Owns the audio device manager the engine plays and records through, the list of wave inputs
    made from the open device, and the engine's own audio callback.

    It opens the saved device (or the default one) with all inputs enabled and stores the device
    state on every change. It works without any sound card: then simply no device is open and the
    input list is empty.

    The wave inputs: one per channel pair k (channels 2k and 2k+1), in channel order: a stereo
    input named "<name 2k> + <name 2k+1>" when the pair is marked stereo, else two mono inputs
    named after their channels; an odd last channel is mono. The list is rebuilt on every change
    of the device and on every stereo-pair change; inputs whose channels and name stay the same
    keep their identity.

    The audio callback (added next to any others the application adds; JUCE mixes them) measures
    each wave input's raw level, hands each input block to the registered InputBlockConsumers and
    lets the registered OutputRenderers fill the outputs. It never allocates, locks or logs.
*/
class DeviceManager : private juce::ChangeListener, private juce::AudioIODeviceCallback
{
public:
    explicit DeviceManager(ApplicationSettings&);
    ~DeviceManager() override;

    juce::AudioDeviceManager deviceManager;

    static constexpr const char* stateKey = "audioDeviceState";

    /** Opens the saved device, or the default one when none was saved; an error text on failure.
        A device opened without a saved buffer size or rate gets preferredBufferSize and
        preferredSampleRate where it offers them. */
    juce::String initialise();

    //==============================================================================
    // Wave inputs: message thread.

    int getNumWaveInDevices() const;
    WaveInputDevice* getWaveInDevice(int index) const;

    /** Whether the list differs from one freshly built from the open device. */
    bool waveDeviceListNeedsRebuilding() const;

    /** Brings the list in line with the open device; does nothing when it already is. Called by
        the manager itself on every change of `deviceManager`, so callers may call it again in
        their own change listeners. It never makes `deviceManager` broadcast. */
    void rescanWaveDeviceList();

    /** Marks a channel pair (channels 2k and 2k+1) as one stereo input or two mono ones and
        rebuilds the list at once. WaveInputDevice::setStereoPair calls this. */
    void setStereoPair(int pairIndex, bool stereo);

    /** Why inputs left the list. */
    enum class ReplacementCause
    {
        deviceChanged,    // another device, another channel set, or no device
        stereoPairChanged // a pair was switched between stereo and mono
    };

    /** Told, on the message thread, whenever the wave input list has changed. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** The list is already the new one. `outgoing` are no longer listed and are deleted when
            this returns: the edits delete their input instances for them here (and, for a
            stereo-pair change, their stored entries too). `incoming` are new in the list. A new
            input of a re-paired pair has taken over the settings of the pair's old input. */
        virtual void waveInputDevicesReplaced(const juce::Array<WaveInputDevice*>& outgoing,
                                              const juce::Array<WaveInputDevice*>& incoming, ReplacementCause) = 0;
    };

    void addListener(Listener*);
    void removeListener(Listener*);

    //==============================================================================
    // The audio callback's clients.

    /** One block of the device's input, as the audio thread sees it. */
    struct InputBlock
    {
        /** Indexed by device input channel (a WaveInputDevice reads from its getFirstChannel());
            null where the channel is not active. */
        const float* const* channels = nullptr;
        int numChannels = 0;
        int numSamples = 0;
        double sampleRate = 0.0;

        /** Samples the device has delivered since it started, up to this block's first one; takes
            and playback line up on this count. Restarts at 0 when the device restarts. */
        juce::int64 streamPosition = 0;
    };

    /** Receives every input block on the audio thread (the take recorder, monitoring). It must
        not allocate, lock or block, and must copy what it wants to keep. */
    struct InputBlockConsumer
    {
        virtual ~InputBlockConsumer() = default;
        virtual void consumeInputBlock(const InputBlock&) noexcept = 0;
    };

    /** Adds its sound to the device outputs on the audio thread (a playback context). The output
        arrives cleared; every renderer adds to it. Called after the consumers have had the same
        block. The same rules as for consumers apply. */
    struct OutputRenderer
    {
        virtual ~OutputRenderer() = default;
        virtual void renderOutputBlock(const InputBlock& input, juce::AudioBuffer<float>& output) noexcept = 0;
    };

    /** Any thread but the audio thread. Adding answers false when the client is already there or
        all slots are taken. Once remove returns, the client is never called again and may be
        deleted. */
    bool addInputBlockConsumer(InputBlockConsumer&);
    void removeInputBlockConsumer(InputBlockConsumer&);
    bool addOutputRenderer(OutputRenderer&);
    void removeOutputRenderer(OutputRenderer&);

    static constexpr size_t maxInputBlockConsumers = 64;
    static constexpr size_t maxOutputRenderers = 8;
    static constexpr int maxInputChannels = 256;

    /** Frames per block: about 43 ms at 48 kHz. The framework's usual 512 wakes the machine near
        a hundred times a second, and more through a sound server, for a recorder whose takes line
        up on the stream position whatever the block size. */
    static constexpr int preferredBufferSize = 2048;

    /** The rate the project's own files have (takes, pads, renders), so playback need not resample
        them; the framework would take the lowest rate from 44.1 kHz up. */
    static constexpr double preferredSampleRate = 48000.0;

private:
    /** What one input of a freshly built list would be. */
    struct InputSpec
    {
        juce::String name;
        int firstChannel = 0, numChannels = 1;

        bool matches(const WaveInputDevice&) const;
    };

    /** The audio thread's view of one input: where to measure it. */
    struct MeteredInput
    {
        LevelMeasurer* measurer = nullptr;
        int firstChannel = 0, numChannels = 1;
    };

    using MeteringTable = std::vector<MeteredInput>;

    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    std::vector<InputSpec> buildInputSpecs() const;
    void rebuildWaveInputs(ReplacementCause);
    std::unique_ptr<WaveInputDevice> takeMatchingInput(const InputSpec&);
    std::unique_ptr<WaveInputDevice> createInput(const InputSpec&,
                                                 const std::vector<std::unique_ptr<WaveInputDevice>>& outgoing);
    void publishMeteringTable();

    void audioDeviceAboutToStart(juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                          float* const* outputChannelData, int numOutputChannels, int numSamples,
                                          const juce::AudioIODeviceCallbackContext&) override;
    InputBlock mapInputChannels(const float* const* inputChannelData, int numInputChannels, int numSamples) noexcept;
    void meterInputs(const InputBlock&) const noexcept;
    void renderOutputs(const InputBlock&, float* const* outputChannelData, int numOutputChannels,
                       int numSamples) const noexcept;

    ApplicationSettings& settings;
    juce::ListenerList<Listener> listeners;

    // Message thread.
    std::vector<std::unique_ptr<WaveInputDevice>> waveInputs;
    juce::BigInteger stereoPairs;
    std::unique_ptr<MeteringTable> meteringTable;

    // Shared with the audio thread.
    AudioCallbackPresence presence;
    std::atomic<const MeteringTable*> liveMeteringTable{nullptr};
    RealtimeClientList<InputBlockConsumer, maxInputBlockConsumers> inputConsumers{presence};
    RealtimeClientList<OutputRenderer, maxOutputRenderers> outputRenderers{presence};

    // Audio thread, set up in audioDeviceAboutToStart (which never overlaps a callback).
    std::array<int, maxInputChannels> activeIndexOfChannel{};
    std::array<const float*, maxInputChannels> channelPointers{};
    int numDeviceInputChannels = 0;
    double currentSampleRate = 0.0;
    juce::int64 streamPosition = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceManager)
};

} // namespace engine

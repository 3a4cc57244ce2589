#pragma once

#include "Engine/devices/AudioCallbackPresence.h"
#include "Engine/devices/DeviceManager.h"
#include "Engine/devices/LevelMeasurer.h"
#include "Engine/playback/InputDeviceInstance.h"
#include "Engine/playback/PlayHead.h"
#include "Engine/playback/TakeLoss.h"
#include "Engine/stretch/TimeStretchProxyManager.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace engine
{

class Edit;
class TakeRecorder;
class TransportControl;

/** Plays one edit through the engine's audio callback, monitors its inputs and records them.

    The transport owns it. It registers itself as an output renderer of the engine's device
    manager, next to the contexts of other edits: each adds its sound to the outputs.

    What sounds is built on the message thread from the model: the edit's graph (its clips through
    the track chains, read from disk by a read-ahead thread), and which inputs are monitored
    through which track: a monitored input joins its track ahead of the track's own effects, its
    volume and pan, as its clips do. Structural changes rebuild it,
    coalesced (or at once on rebuild()); it is swapped in through an atomic and the old one is
    deleted on the message thread once the audio thread has left it. Mute, solo and fader changes
    reach the audio thread at once. The audio callback never allocates, locks or logs.

    A time-stretched clip is silent while its proxy is pending (its thumbnail shows it as being
    generated); the graph is rebuilt as soon as the proxy is finished.

    An input is heard through its target tracks while its device has end-to-end monitoring on and
    the edit plays, or is stopped with playInStopEnabled set.
*/
class EditPlaybackContext : private DeviceManager::OutputRenderer,
                            private juce::ValueTree::Listener,
                            private juce::ChangeListener,
                            private juce::AsyncUpdater,
                            private TimeStretchProxyManager::Listener
{
public:
    explicit EditPlaybackContext(TransportControl&);
    ~EditPlaybackContext() override;

    Edit& edit;
    TransportControl& transport;

    /** One instance per wave input of the device manager, in its order. */
    juce::Array<InputDeviceInstance*> getAllInputs() const;

    /** The edit's output after the master fader. */
    LevelMeasurer masterLevels;

    PlayHead& getPlayHead() noexcept { return playHead; }

    /** Builds what sounds from the model now. */
    void rebuild();

    //==============================================================================
    // The transport's calls.

    bool hasRecordingEnabledInputs() const;

    /** Blocks start at `position` from the next callback on. */
    void startPlayback(double position);

    /** Once this returns the audio thread plays nothing more and records nothing more. */
    void stopPlayback();

    void seekTo(double position);

    /** Opens a take for every armed destination; false when none could be opened. The takes
        begin with the next block played. */
    bool startRecording(EditTimeRange punchRange);

    /** After stopPlayback: closes the takes and adds them to the edit, or deletes them. Answers
        what the kept takes lost. */
    std::vector<TakeLoss> stopRecording(bool discardTakes);

    /** Null when not recording. */
    const TakeRecorder* getTakeRecorder() const noexcept { return takeRecorder.get(); }

    /** The device list changed: recording stops when one of its inputs leaves, the leaving
        inputs' instances are deleted and new inputs get instances. */
    void inputDevicesReplaced(const juce::Array<WaveInputDevice*>& outgoing,
                              const juce::Array<WaveInputDevice*>& incoming);

private:
    struct Snapshot;

    void renderOutputBlock(const DeviceManager::InputBlock&, juce::AudioBuffer<float>&) noexcept override;
    void renderChunk(const Snapshot&, const DeviceManager::InputBlock&, int start, int numSamples,
                     bool isPlaying) noexcept;
    void applySeek(double sampleRate) noexcept;

    void createInstances();
    std::unique_ptr<Snapshot> buildSnapshot();
    double getDeviceSampleRate() const;
    std::unique_ptr<juce::AudioFormatReader> createReadAheadReader(const juce::File&);
    void updateMonitoringFlag();

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { triggerAsyncUpdate(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { triggerAsyncUpdate(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void proxyFinished(const juce::File&) override;

    DeviceManager& deviceManager;
    PlayHead playHead;
    juce::OwnedArray<InputDeviceInstance> instances;
    juce::TimeSliceThread recordingThread{"Take writer"}, readAheadThread{"Playback read-ahead"};
    std::unique_ptr<TakeRecorder> takeRecorder;
    std::unique_ptr<Snapshot> snapshot;

    // Shared with the audio thread.
    AudioCallbackPresence presence;
    std::atomic<Snapshot*> liveSnapshot{nullptr};
    std::atomic<TakeRecorder*> liveRecorder{nullptr};
    std::atomic<bool> playing{false}, monitorWhileStopped{false};
    std::atomic<double> pendingSeek{-1.0};

    // Audio thread only.
    juce::int64 playSample = 0;
    double lastPublishedPosition = 0.0;
    juce::AudioBuffer<float> mixBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditPlaybackContext)
};

} // namespace engine

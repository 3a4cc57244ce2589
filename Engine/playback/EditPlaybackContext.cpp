/*
 * Renders one edit in the audio callback from a Snapshot that the message thread builds
 * beforehand. rebuild() makes a fresh snapshot, publishes its raw pointer in liveSnapshot, waits
 * on presence until the callback has left, and then deletes the old one; stopRecording() retires
 * the TakeRecorder through liveRecorder the same way. Structural changes and device changes lead
 * to a rebuild, while mute and solo only set flags in the live graph. While playing, a callback
 * applies a pending seek, publishes the position and records the input, then mixes the graph chunk
 * by chunk into the shared output.
 */
#include "Engine/playback/EditPlaybackContext.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/hub/UIBehaviour.h"
#include "Engine/graph/EditGraph.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/playback/TakeRecorder.h"
#include "Engine/playback/TransportControl.h"

namespace engine
{

namespace
{
// The audio thread renders at most this many frames at a time, so no device block size needs
// buffers sized anew.
constexpr int maxChunkSize = 1024;
constexpr int numOutputChannels = 2;

// Each clip reader keeps this much of its file ready, read ahead of the play position.
constexpr double readAheadSeconds = 2.0;

/** The monitored inputs of one chunk, handed to the graph track by track: a mono input feeds
    both sides of its track, ahead of the track's effects and fader. */
class MonitoredInputs final : public TrackChain::LiveInput
{
public:
    struct Route
    {
        const InputDevice* device;
        int firstChannel, numChannels;
        int graphTrackIndex;
    };

    // Keeps references to the routes and the block, so an object of this class must not outlive
    // the chunk it was made for.
    MonitoredInputs(const std::vector<Route>& r, const DeviceManager::InputBlock& block, int startSample, bool on)
        : routes(r), input(block), start(startSample), monitoring(on)
    {
    }

    bool addTo(int trackIndex, juce::AudioBuffer<float>& buffer, int numSamples) noexcept override
    {
        // Becomes true once an input channel was added, even if its samples are all zero.
        bool hasSound = false;

        for (auto& route : routes)
        {
            // The device is asked in every chunk, so switching an input or its monitoring off
            // takes effect without a rebuild.
            if (!monitoring || route.graphTrackIndex != trackIndex || !route.device->isEnabled() ||
                !route.device->isEndToEndEnabled())
                continue;

            for (int channel = 0; channel < numOutputChannels; ++channel)
            {
                // A mono input with firstChannel 2 gives channel 2 to both sides; a stereo one
                // gives 2 to the left and 3 to the right.
                const auto deviceChannel = route.firstChannel + juce::jmin(channel, route.numChannels - 1);

                if (deviceChannel < input.numChannels && input.channels[deviceChannel] != nullptr)
                {
                    buffer.addFrom(channel, 0, input.channels[deviceChannel] + start, numSamples);
                    hasSound = true;
                }
            }
        }

        return hasSound;
    }

private:
    const std::vector<Route>& routes;
    const DeviceManager::InputBlock& input;
    const int start;
    const bool monitoring;
};
} // namespace

/** What sounds, as the audio thread reads it: the edit's graph, and which monitored inputs feed
    which of its tracks. Built and deleted on the message thread; only the audibility flags change
    while it is live. */
struct EditPlaybackContext::Snapshot
{
    std::unique_ptr<EditGraph> graph;
    // The audio device's rate when this was built, or 0 without a device. Clips play only in
    // blocks that have this same rate.
    double sampleRate = 0.0;
    std::vector<MonitoredInputs::Route> routes;

    void updateAudibility(const Edit& edit)
    {
        // Soloing one track changes whether others are heard, so the flags of all graph tracks are
        // worked out again, not just that of the changed one.
        const auto anySolo = edit.areAnyTracksSolo();

        for (int i = 0; i < graph->getNumTracks(); ++i)
            if (auto* track =
                    dynamic_cast<AudioTrack*>(edit.findTrackForID(graph->getSnapshot().tracks[(size_t) i].trackID)))
                graph->setTrackAudible(i, track->isTrackAudible(anySolo));
    }

    // The index counts in this graph's own track list, so it is valid for this snapshot alone; -1
    // means the graph has no such track.
    int findGraphTrack(const Track& track) const
    {
        const auto& tracks = graph->getSnapshot().tracks;
        for (size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i].trackID == track.itemID)
                return (int) i;
        return -1;
    }
};

// The order matters: the instances must exist before rebuild() reads their target tracks, and the
// snapshot before the listeners are added, since their callbacks rely on it. The renderer is
// registered last, when everything a callback reads is in place.
EditPlaybackContext::EditPlaybackContext(TransportControl& t)
    : edit(t.edit), transport(t), deviceManager(t.edit.engine.getDeviceManager()), playHead(t)
{
    mixBuffer.setSize(numOutputChannels, maxChunkSize);

    readAheadThread.startThread();
    recordingThread.startThread();
    createInstances();
    rebuild();
    edit.state.addListener(this);
    deviceManager.deviceManager.addChangeListener(this);
    edit.engine.getAudioFileManager().getProxyManager().addListener(this);
    deviceManager.addOutputRenderer(*this);
}

EditPlaybackContext::~EditPlaybackContext()
{
    // The renderer goes first, because the steps below delete what a callback reads. The pending
    // update is cancelled after the listeners are gone, so none of them can trigger another. The
    // recorder and the graph's readers use the two threads and are deleted before those stop.
    deviceManager.removeOutputRenderer(*this);
    edit.engine.getAudioFileManager().getProxyManager().removeListener(this);
    deviceManager.deviceManager.removeChangeListener(this);
    edit.state.removeListener(this);
    cancelPendingUpdate();
    takeRecorder.reset();
    snapshot.reset();
    recordingThread.stopThread(2000);
    readAheadThread.stopThread(2000);
}

juce::Array<InputDeviceInstance*> EditPlaybackContext::getAllInputs() const
{
    juce::Array<InputDeviceInstance*> inputs;

    for (auto* instance : instances)
        inputs.add(instance);

    return inputs;
}

void EditPlaybackContext::createInstances()
{
    for (int i = 0; i < deviceManager.getNumWaveInDevices(); ++i)
        instances.add(new InputDeviceInstance(*deviceManager.getWaveInDevice(i), *this));
}

void EditPlaybackContext::inputDevicesReplaced(const juce::Array<WaveInputDevice*>& outgoing,
                                               const juce::Array<WaveInputDevice*>&)
{
    // Checked while the old instances still exist: the takes were opened with them, so a recording
    // that uses a leaving input has to stop before they are replaced.
    const auto losesRecordingInput =
        std::any_of(instances.begin(), instances.end(),
                    [&](InputDeviceInstance* i)
                    { return outgoing.contains(dynamic_cast<WaveInputDevice*>(&i->owner)) && i->isRecording(); });

    if (losesRecordingInput)
        transport.stop(false, false);

    // Instances of inputs that stay are kept, in the new device order.
    juce::OwnedArray<InputDeviceInstance> previous;
    // From here `previous` owns the old instances; those not taken back below are deleted when
    // this method returns, after the rebuild.
    previous.swapWith(instances);

    for (int i = 0; i < deviceManager.getNumWaveInDevices(); ++i)
    {
        auto* device = deviceManager.getWaveInDevice(i);
        auto kept = std::find_if(previous.begin(), previous.end(),
                                 [&](InputDeviceInstance* instance) { return &instance->owner == device; });

        // removeAndReturn() hands over ownership without deleting, so a kept instance stays at its
        // address and pointers to it remain valid.
        if (kept != previous.end())
            instances.add(previous.removeAndReturn((int) std::distance(previous.begin(), kept)));
        else
            instances.add(new InputDeviceInstance(*device, *this));
    }

    // The leaving inputs are deleted after this returns: no route may point at them by then.
    rebuild();
}

bool EditPlaybackContext::hasRecordingEnabledInputs() const
{
    return std::any_of(instances.begin(), instances.end(),
                       [](InputDeviceInstance* i) { return i->hasRecordingEnabledDestination(); });
}

//==============================================================================
void EditPlaybackContext::rebuild()
{
    // An update still queued would only build the same thing again.
    cancelPendingUpdate();
    auto fresh = buildSnapshot();
    // The new pointer is stored before the wait: a callback that starts later can then only find
    // the new snapshot, and one that found the old may still be running until the wait ends.
    liveSnapshot.store(fresh.get());
    presence.waitUntilAudioThreadHasLeft();
    snapshot = std::move(fresh);
    updateMonitoringFlag();
}

double EditPlaybackContext::getDeviceSampleRate() const
{
    auto* device = deviceManager.deviceManager.getCurrentAudioDevice();
    return device != nullptr && device->getCurrentSampleRate() > 0.0 ? device->getCurrentSampleRate() : 0.0;
}

std::unique_ptr<EditPlaybackContext::Snapshot> EditPlaybackContext::buildSnapshot()
{
    auto fresh = std::make_unique<Snapshot>();
    fresh->sampleRate = getDeviceSampleRate();

    // The reader factory captures this context, so the graph must not outlive it.
    fresh->graph = std::make_unique<EditGraph>(EditSnapshot::create(edit, {}),
                                               [this](const juce::File& file) { return createReadAheadReader(file); });
    for (auto* instance : instances)
    {
        auto* wave = dynamic_cast<WaveInputDevice*>(&instance->owner);

        // An input feeding two tracks gets two routes. Each track is listed once, so an input in
        // two slots of one track is not added twice.
        for (auto* target : instance->getTargetTracks())
            if (auto index = fresh->findGraphTrack(*target); wave != nullptr && index >= 0)
                fresh->routes.push_back({wave, wave->getFirstChannel(), wave->getNumChannels(), index});
    }

    // Monitored input joins its tracks at the device's rate, so then the tracks mix at that rate.
    fresh->graph->prepare(fresh->sampleRate > 0.0 ? fresh->sampleRate : 48000.0, maxChunkSize,
                          transport.getCurrentPosition(), !fresh->routes.empty());

    // Set before the snapshot is published, so a muted track is not heard in its first block.
    fresh->updateAudibility(edit);
    return fresh;
}

std::unique_ptr<juce::AudioFormatReader> EditPlaybackContext::createReadAheadReader(const juce::File& file)
{
    // Null tells the graph that there is nothing to read, as with a proxy still being generated.
    if (!file.existsAsFile())
        return nullptr;

    auto reader = edit.engine.getAudioFileFormatManager().createCheckedReaderFor(file);

    if (reader == nullptr)
        return nullptr;

    // At 44100 Hz this is 88200 samples. It is counted at the file's own rate, not the device's.
    const auto samplesToBuffer = (int) (reader->sampleRate * readAheadSeconds);
    auto buffered = std::make_unique<juce::BufferingAudioReader>(reader.release(), readAheadThread, samplesToBuffer);
    // Limits how long a read may wait for samples that the read-ahead thread has not delivered
    // yet.
    buffered->setReadTimeout(edit.engine.getEngineBehaviour().getReadAheadTimeoutMs());
    return buffered;
}

void EditPlaybackContext::updateMonitoringFlag()
{
    // Copied into an atomic so that the audio thread need not touch the model.
    monitorWhileStopped = (bool) edit.playInStopEnabled;
}

void EditPlaybackContext::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // The flags are set in the live graph, so playback goes on without a rebuild.
    if (property == IDs::mute || property == IDs::solo)
        return snapshot->updateAudibility(edit);

    if (tree.hasType(IDs::TRANSPORT))
        return updateMonitoringFlag();

    // Faders reach the audio thread through their parameters; views change nothing that sounds.
    if (property == IDs::volume || property == IDs::pan || tree.hasType(IDs::EDITVIEWSTATE) ||
        property == IDs::selected_range_start || property == IDs::selected_range_end)
        return;

    // Several changes made before the message loop runs again end in one rebuild.
    triggerAsyncUpdate();
}

void EditPlaybackContext::handleAsyncUpdate()
{
    rebuild();
}

void EditPlaybackContext::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The device may run at another rate now.
    triggerAsyncUpdate();
}

// A proxy that no clip of the current graph uses causes no rebuild.
void EditPlaybackContext::proxyFinished(const juce::File& proxy)
{
    // The graph opened no reader for the proxy while it was missing.
    for (const auto& track : snapshot->graph->getSnapshot().tracks)
        for (const auto& clip : track.clips)
            if (clip.file == proxy)
                return triggerAsyncUpdate();
}

//==============================================================================
void EditPlaybackContext::startPlayback(double position)
{
    // The position is stored before the flag, so the first callback that sees `playing` also finds
    // the seek. The other way round, a block could play from the old place.
    pendingSeek.store(position);
    playing.store(true);
}

void EditPlaybackContext::stopPlayback()
{
    playing.store(false);
    // A callback that read `playing` as true may still be rendering or recording; later ones read
    // false.
    presence.waitUntilAudioThreadHasLeft();
}

void EditPlaybackContext::seekTo(double position)
{
    // The next playing block picks this up. Of two seeks between blocks the later one wins, and a
    // negative position is ignored, as it marks an empty slot.
    pendingSeek.store(position);
}

bool EditPlaybackContext::startRecording(EditTimeRange punchRange)
{
    auto* device = deviceManager.deviceManager.getCurrentAudioDevice();

    if (device == nullptr || device->getCurrentSampleRate() <= 0.0)
        return false;

    // Built up in a local, so a failed attempt leaves no recorder behind and getTakeRecorder()
    // keeps answering null.
    auto recorder = std::make_unique<TakeRecorder>(edit, recordingThread, device->getCurrentSampleRate(), punchRange);

    for (auto* instance : instances)
    {
        auto* wave = dynamic_cast<WaveInputDevice*>(&instance->owner);

        if (wave == nullptr || !wave->isEnabled() || wave->getMergeMode() == WaveInputDevice::MergeMode::none)
            continue;

        // A take that cannot be opened is reported to the user and the remaining destinations are
        // still tried.
        for (auto& destination : instance->destinations)
            if (auto* track = dynamic_cast<AudioTrack*>(edit.findTrackForID(destination.targetID));
                track != nullptr && destination.recordEnabled)
                if (auto opened = recorder->addTake(*instance, *track); opened.failed())
                    edit.engine.getUIBehaviour().showWarningMessage(opened.getErrorMessage());
    }

    if (!recorder->hasTakes())
        return false;

    takeRecorder = std::move(recorder);
    // Published only when all takes are added, since the audio thread may use the recorder from
    // the next block on.
    liveRecorder.store(takeRecorder.get());
    return true;
}

std::vector<TakeLoss> EditPlaybackContext::stopRecording(bool discardTakes)
{
    // Once the pointer is null and the callback has left, no block can reach the recorder while
    // finish() closes its takes.
    liveRecorder.store(nullptr);
    presence.waitUntilAudioThreadHasLeft();

    // Gone before the clips arrive, so listeners of the edit already see a finished recording.
    if (auto recorder = std::move(takeRecorder))
        return recorder->finish(discardTakes);

    return {};
}

//==============================================================================
void EditPlaybackContext::applySeek(double sampleRate) noexcept
{
    // The exchange empties the slot, so a seek is applied once. A seek to 1.5 s at 48000 Hz sets
    // playSample to 72000.
    if (const auto seek = pendingSeek.exchange(-1.0); seek >= 0.0)
    {
        playSample = (juce::int64) std::llround(seek * sampleRate);
        lastPublishedPosition = seek;
    }
}

void EditPlaybackContext::renderOutputBlock(const DeviceManager::InputBlock& input,
                                            juce::AudioBuffer<float>& output) noexcept
{
    // Must come before the pointers are loaded: the message thread deletes what they point at as
    // soon as presence reports the callback gone.
    const AudioCallbackPresence::ScopedCallback inCallback(presence);
    // Read once, so that seeking, recording and advancing agree within a block even if the
    // transport stops meanwhile.
    const auto isPlaying = playing.load();

    if (isPlaying && input.sampleRate > 0.0)
    {
        applySeek(input.sampleRate);
        transport.publishPosition(lastPublishedPosition, (double) playSample / input.sampleRate);

        // The recorder gets the whole block and the timeline sample of its first frame, before
        // playSample moves on.
        if (auto* recorder = liveRecorder.load())
            recorder->recordBlock(input, playSample);
    }

    if (auto* current = liveSnapshot.load())
    {
        // A block of 2500 frames is rendered as 1024, 1024 and 452.
        for (int start = 0; start < input.numSamples; start += maxChunkSize)
        {
            const auto numSamples = juce::jmin(maxChunkSize, input.numSamples - start);
            // After a rate change the clips stay silent until the rebuilt graph arrives, as this
            // one was prepared for another rate.
            renderChunk(*current, input, start, numSamples, isPlaying && current->sampleRate == input.sampleRate);

            // Added, not copied, because other edits' contexts write to the same output.
            for (int channel = 0; channel < juce::jmin(numOutputChannels, output.getNumChannels()); ++channel)
                output.addFrom(channel, start, mixBuffer, channel, 0, numSamples);
        }
    }

    if (isPlaying)
        playSample += input.numSamples;
}

void EditPlaybackContext::renderChunk(const Snapshot& current, const DeviceManager::InputBlock& input, int start,
                                      int numSamples, bool isPlaying) noexcept
{
    const auto monitoring = !current.routes.empty() && (playing.load() || monitorWhileStopped.load());
    // The time of the chunk's first frame: playSample 48000 and start 1024 at 48000 Hz give about
    // 1.021 s. Without a rate it is 0, which avoids dividing by zero.
    const auto time = current.sampleRate > 0.0 ? (double) (playSample + start) / current.sampleRate : 0.0;

    if (monitoring)
    {
        MonitoredInputs inputs(current.routes, input, start, monitoring);
        current.graph->process(mixBuffer, numSamples, time, isPlaying, inputs);
    }
    else if (isPlaying)
    {
        current.graph->process(mixBuffer, 0, numSamples, time, false);
    }
    else
    {
        // The buffer still holds the previous chunk, which the caller would otherwise add to the
        // output again.
        mixBuffer.clear(0, numSamples);
    }

    // Silent chunks are measured too, so the meter does not stay at the last sound.
    masterLevels.processBlock(mixBuffer.getArrayOfReadPointers(), numOutputChannels, numSamples);
}

} // namespace engine

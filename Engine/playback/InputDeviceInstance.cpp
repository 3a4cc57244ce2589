/*
 * Keeps the list of track slots that one input feeds and writes it to the edit's input devices
 * after a change. A slot belongs to one instance at a time, so setTargetTrack() first asks the
 * context's other instances to give it up. The recording queries hold no state of their own: they
 * ask the context's TakeRecorder, which exists only during a recording.
 */
#include "Engine/playback/InputDeviceInstance.h"

#include "Engine/devices/InputDevice.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/playback/EditInputDevices.h"
#include "Engine/playback/EditPlaybackContext.h"
#include "Engine/playback/TakeRecorder.h"
#include "Engine/playback/TransportControl.h"

namespace engine
{

InputDeviceInstance::InputDeviceInstance(InputDevice& device, EditPlaybackContext& c)
    : destinationList(c.edit.getEditInputDevices().readDestinations(device.getName())), owner(device), context(c),
      edit(c.edit)
{
}

InputDeviceInstance::~InputDeviceInstance() = default;

juce::Array<AudioTrack*> InputDeviceInstance::getTargetTracks() const
{
    juce::Array<AudioTrack*> tracks;

    // Destinations whose track is gone or is not an audio track are skipped, and a track fed in
    // two slots appears once.
    for (auto& destination : destinationList)
        if (auto* track = dynamic_cast<AudioTrack*>(edit.findTrackForID(destination.targetID)))
            tracks.addIfNotAlreadyThere(track);

    return tracks;
}

void InputDeviceInstance::setTargetTrack(AudioTrack& track, int index, bool moveToTrack)
{
    for (auto* other : context.getAllInputs())
        if (other != this)
            other->removeDestination(track.itemID, index);

    // The wanted slot itself is spared, so moving an input to where it already is keeps its
    // recordEnabled flag.
    if (moveToTrack)
        destinationList.removeIf([&](auto& d) { return d.targetID != track.itemID || d.targetIndex != index; });

    const auto alreadyThere = std::any_of(destinationList.begin(), destinationList.end(), [&](auto& d)
                                          { return d.targetID == track.itemID && d.targetIndex == index; });

    // A new destination starts with recording off; it is armed through setRecordingEnabled().
    if (!alreadyThere)
        destinationList.add({track.itemID, index, false});

    storeDestinations();
}

void InputDeviceInstance::removeTargetTrack(AudioTrack& track)
{
    destinationList.removeIf([&](auto& d) { return d.targetID == track.itemID; });
    storeDestinations();
}

void InputDeviceInstance::clearFromTracks()
{
    destinationList.clear();
    storeDestinations();
}

void InputDeviceInstance::removeDestination(EditItemID trackID, int index)
{
    const auto before = destinationList.size();
    destinationList.removeIf([&](auto& d) { return d.targetID == trackID && d.targetIndex == index; });

    // setTargetTrack() calls this on every other instance, so the tree is written only by one that
    // really lost a slot.
    if (destinationList.size() != before)
        storeDestinations();
}

void InputDeviceInstance::setRecordingEnabled(const Track& track, bool enabled)
{
    // All slots of the track get the same flag, while isRecordingEnabled() is content with one
    // that is set.
    for (auto& destination : destinationList)
        if (destination.targetID == track.itemID)
            destination.recordEnabled = enabled;

    storeDestinations();
}

bool InputDeviceInstance::isRecordingEnabled(const Track& track) const
{
    return std::any_of(destinationList.begin(), destinationList.end(),
                       [&](auto& d) { return d.targetID == track.itemID && d.recordEnabled; });
}

bool InputDeviceInstance::hasRecordingEnabledDestination() const
{
    return std::any_of(destinationList.begin(), destinationList.end(), [](auto& d) { return d.recordEnabled; });
}

void InputDeviceInstance::storeDestinations()
{
    edit.getEditInputDevices().writeDestinations(owner.getName(), destinationList);
}

//==============================================================================
bool InputDeviceInstance::isRecording() const
{
    auto* recorder = context.getTakeRecorder();
    return recorder != nullptr && recorder->isRecording(*this);
}

bool InputDeviceInstance::isRecordingActive() const
{
    // isRecording() is tested first, because the -1 that getPunchInTime() gives without a
    // recording would count as already reached.
    return isRecording() && edit.getTransport().getCurrentPosition() >= getPunchInTime();
}

double InputDeviceInstance::getPunchInTime() const
{
    return isRecording() ? context.getTakeRecorder()->getPunchRange().getStart() : -1.0;
}

juce::File InputDeviceInstance::getRecordingFile() const
{
    return isRecording() ? context.getTakeRecorder()->getFirstFileOf(*this) : juce::File();
}

} // namespace engine

#pragma once

#include "Engine/devices/DeviceManager.h"
#include "Engine/playback/InputDeviceInstance.h"

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

class Edit;
class Track;

/** The edit's record of which inputs feed which tracks: the INPUTDEVICES tree, one INPUTDEVICE
    ("name" = the device name) per input with INPUTDEVICEDESTINATION children ("targetID",
    "targetIndex", "armed").

    The tree is the source of truth for the input instances of the edit's playback context, which
    read it when they are made and write it on every change. It is session state: written without
    undo and never a change of the edit. Entries of absent devices stay, so a reopened device
    carries on; only a device replaced by a stereo-pair switch loses its entry. Message thread.
*/
class EditInputDevices : private DeviceManager::Listener
{
public:
    explicit EditInputDevices(Edit&);
    ~EditInputDevices() override;

    Edit& edit;

    /** The instances of the current playback context with a destination for the track. */
    juce::Array<InputDeviceInstance*> getDevicesForTargetTrack(const Track&) const;

    juce::Array<InputDeviceDestination> readDestinations(const juce::String& deviceName) const;

    /** Rewrites the device's entry; an empty list removes it. */
    void writeDestinations(const juce::String& deviceName, const juce::Array<InputDeviceDestination>&);

private:
    juce::ValueTree getState();
    void waveInputDevicesReplaced(const juce::Array<WaveInputDevice*>& outgoing,
                                  const juce::Array<WaveInputDevice*>& incoming, DeviceManager::ReplacementCause) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditInputDevices)
};

} // namespace engine

/*
 * Stores which inputs feed which tracks and reacts when wave inputs are replaced. It listens to
 * the device manager for its whole lifetime, passing a replacement to the current playback context
 * before it clears any stored entry. Reading never creates the tree, while writing fetches it
 * through getState, which adds it when missing.
 */
#include "Engine/playback/EditInputDevices.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/Track.h"
#include "Engine/playback/EditPlaybackContext.h"

namespace engine
{

EditInputDevices::EditInputDevices(Edit& e) : edit(e)
{
    edit.engine.getDeviceManager().addListener(this);
}

EditInputDevices::~EditInputDevices()
{
    edit.engine.getDeviceManager().removeListener(this);
}

juce::ValueTree EditInputDevices::getState()
{
    auto state = edit.state.getChildWithName(IDs::INPUTDEVICES);

    // Appended, so the child indexes that undo steps of the edit hold stay valid.
    if (!state.isValid())
    {
        // Lives until the end of this block, so the append takes place inside the repair scope.
        Edit::ScopedRepair repair(edit);
        state = juce::ValueTree(IDs::INPUTDEVICES);
        edit.state.appendChild(state, nullptr);
    }

    return state;
}

juce::Array<InputDeviceInstance*> EditInputDevices::getDevicesForTargetTrack(const Track& track) const
{
    juce::Array<InputDeviceInstance*> found;

    // Asks the live instances, not the tree, so the result is empty without a playback context
    // even when destinations are stored.
    if (auto* context = edit.getCurrentPlaybackContext())
        for (auto* instance : context->getAllInputs())
            for (auto& destination : instance->destinations)
                if (destination.targetID == track.itemID)
                    found.addIfNotAlreadyThere(instance);

    return found;
}

juce::Array<InputDeviceDestination> EditInputDevices::readDestinations(const juce::String& deviceName) const
{
    juce::Array<InputDeviceDestination> destinations;
    // A missing tree or device gives an invalid ValueTree, which has no children, so an unknown
    // name yields an empty list.
    const auto device = edit.state.getChildWithName(IDs::INPUTDEVICES).getChildWithProperty(IDs::name, deviceName);

    for (const auto& entry : device)
        if (entry.hasType(IDs::INPUTDEVICEDESTINATION))
            destinations.add({EditItemID::fromVar(entry[IDs::targetID]), (int) entry[IDs::targetIndex],
                              (bool) entry[IDs::armed]});

    return destinations;
}

void EditInputDevices::writeDestinations(const juce::String& deviceName,
                                         const juce::Array<InputDeviceDestination>& destinations)
{
    auto state = getState();
    auto device = state.getChildWithProperty(IDs::name, deviceName);

    if (destinations.isEmpty())
    {
        // For a device without an entry this is an invalid tree, and removeChild does nothing.
        state.removeChild(device, nullptr);
        return;
    }

    if (!device.isValid())
    {
        device = juce::ValueTree(IDs::INPUTDEVICE);
        // Named before it is appended, so a listener told of the new child can already tell which
        // device it belongs to.
        device.setProperty(IDs::name, deviceName, nullptr);
        state.appendChild(device, nullptr);
    }

    // Written in place, so listeners hear only what changed.
    while (device.getNumChildren() > destinations.size())
        device.removeChild(device.getNumChildren() - 1, nullptr);

    // Entries are matched by position. With three stored and two given, the last was removed above
    // and the first two are overwritten here; setting an equal value notifies nobody.
    for (int i = 0; i < destinations.size(); ++i)
    {
        // Past the last stored entry getChild gives an invalid tree, which marks the point where
        // new entries are needed.
        auto entry = device.getChild(i);

        if (!entry.isValid())
        {
            entry = juce::ValueTree(IDs::INPUTDEVICEDESTINATION);
            device.appendChild(entry, nullptr);
        }

        entry.setProperty(IDs::targetID, destinations[i].targetID.toVar(), nullptr);
        entry.setProperty(IDs::targetIndex, destinations[i].targetIndex, nullptr);
        entry.setProperty(IDs::armed, destinations[i].recordEnabled, nullptr);
    }
}

void EditInputDevices::waveInputDevicesReplaced(const juce::Array<WaveInputDevice*>& outgoing,
                                                const juce::Array<WaveInputDevice*>& incoming,
                                                DeviceManager::ReplacementCause cause)
{
    // The context goes first, so whatever it writes under the outgoing names during the swap is
    // still cleared below.
    if (auto* context = edit.getCurrentPlaybackContext())
        context->inputDevicesReplaced(outgoing, incoming);

    if (cause != DeviceManager::ReplacementCause::stereoPairChanged)
        return;

    // An empty list removes the whole entry, so a device of that name later starts without
    // destinations.
    for (auto* device : outgoing)
        writeDestinations(device->getName(), {});
}

} // namespace engine

/*
 * Holds the settings of one mono or stereo input and passes a change of its channel pairing up to
 * the owning DeviceManager. The other setters store a value locally, and copySettingsFrom moves
 * those values across when one object takes another's place.
 */
#include "Engine/devices/WaveInputDevice.h"
#include "Engine/devices/DeviceManager.h"

namespace engine
{

WaveInputDevice::WaveInputDevice(DeviceManager& manager, const juce::String& name, int first, int channels)
    : InputDevice(name), owner(manager), firstChannel(first), numChannels(channels)
{
    jassert(numChannels == 1 || numChannels == 2);
}

// Integer division gives the index of the pair: channels 4 and 5 both belong to pair 2.
void WaveInputDevice::setStereoPair(bool stereo)
{
    // May delete this object: nothing of it is touched after the call.
    owner.setStereoPair(firstChannel / 2, stereo);
}

juce::StringArray WaveInputDevice::getMergeModes()
{
    return {"Overlay newly recorded clips onto edit", "Replace old clips in edit with new ones",
            "Don't make recordings from this device"};
}

void WaveInputDevice::setMergeMode(const juce::String& modeText)
{
    // The cases are positions in the getMergeModes() list, so reordering its texts means
    // renumbering them. An unknown text gives -1 and shares the default with position 0.
    switch (getMergeModes().indexOf(modeText))
    {
        case 1:
            mergeMode = MergeMode::replace;
            break;
        case 2:
            mergeMode = MergeMode::none;
            break;
        default:
            mergeMode = MergeMode::overlay;
            break;
    }
}

void WaveInputDevice::setFilenameMask(const juce::String& mask)
{
    filenameMask = mask;
}

void WaveInputDevice::copySettingsFrom(const WaveInputDevice& other)
{
    copyFlagsFrom(other);
    mergeMode = other.mergeMode;
    filenameMask = other.filenameMask;
}

} // namespace engine

#pragma once

#include "Engine/devices/InputDevice.h"

namespace engine
{

class DeviceManager;

/** One input of the audio device: a single channel, or a pair of neighbouring channels (2k, 2k+1)
    used as one stereo input.

    The DeviceManager owns these and rebuilds its list when the device or a pair's stereo flag
    changes. A device keeps its identity (the same object) while its channels and name stay the
    same, so whatever refers to it survives unrelated changes. Its settings are engine-wide and not
    stored; all calls are on the message thread.
*/
class WaveInputDevice : public InputDevice
{
public:
    /** What a stop does with this input's takes. */
    enum class MergeMode
    {
        overlay, // the new clip lies over the old ones
        replace, // the new clip's range is first cut out of the track's other clips
        none     // the input records nothing
    };

    WaveInputDevice(DeviceManager&, const juce::String& name, int firstChannel, int numChannels);

    DeviceType getDeviceType() const override { return waveDevice; }

    /** The device channels this input reads: getFirstChannel() and, for a pair, the next one. */
    int getFirstChannel() const noexcept { return firstChannel; }
    int getNumChannels() const noexcept { return numChannels; }

    bool isStereoPair() const noexcept { return numChannels == 2; }

    /** Marks this input's channel pair as stereo or as two mono inputs, and rebuilds the device
        list at once. Unless nothing changes, this object is replaced (and deleted) by the call:
        do not use it afterwards. Inputs of other pairs stay as they are. A mono last channel
        without a partner cannot become a pair. */
    void setStereoPair(bool);

    /** The merge modes' texts, in MergeMode order. */
    static juce::StringArray getMergeModes();

    /** Selects a mode by its text; an unknown text selects overlay. */
    void setMergeMode(const juce::String&);
    MergeMode getMergeMode() const noexcept { return mergeMode; }

    /** Where takes go: a path with the tokens %projectdir%, %edit%, %track% and %take%, without
        the ".wav" that the recorder appends. */
    void setFilenameMask(const juce::String&);
    const juce::String& getFilenameMask() const noexcept { return filenameMask; }

    /** Takes over every setting of the input this one replaces. */
    void copySettingsFrom(const WaveInputDevice&);

private:
    DeviceManager& owner;
    const int firstChannel, numChannels;
    MergeMode mergeMode = MergeMode::overlay;
    juce::String filenameMask{"%projectdir%/%edit%_%track%_Take_%take%"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveInputDevice)
};

} // namespace engine

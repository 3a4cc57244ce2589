#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** Makes every newly chosen input device record from all of its inputs.

    It follows the audio device manager's changes and remembers the names of the input and output
    devices it last handled. When the input device changes and the opened device has fewer
    inputs enabled than it offers, it reopens the device once with all inputs enabled. Its own
    reopening broadcasts a change too; that one finds the same input name and stops, so it never
    loops. Message thread only; the audio device manager must outlive it.
*/
class AudioDeviceFormatModifier
{
public:
    explicit AudioDeviceFormatModifier(juce::AudioDeviceManager&);
    ~AudioDeviceFormatModifier();

private:
    class Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioDeviceFormatModifier)
};

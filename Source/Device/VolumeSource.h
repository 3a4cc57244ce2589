#pragma once

#include "Device/UsbVolumeList.h"

/** Where UsbVolumeList takes its volumes and its ejections from: the system's mount table in the
    product (LinuxVolumeSource), a fake in tests. */
struct VolumeSource
{
    virtual ~VolumeSource() = default;

    /** The removable, ejectable volumes now mounted; callable from any thread. */
    virtual juce::Array<UsbVolumeList::Volume> scan() = 0;

    /** Starts the ejection of a whole disk; false when the disk is unknown. Called on the message
        thread; `done` is called there once the ejection has finished. */
    virtual bool ejectWholeDisk(const juce::String& diskId, std::function<void(bool ok, juce::String text)> done) = 0;

    /** Set by UsbVolumeList; the source calls it on the message thread when a volume appeared
        (true) or disappeared (false). */
    std::function<void(bool appeared)> onChange;
};

/** The platform's source, built by the platform's implementation file. */
std::shared_ptr<VolumeSource> createPlatformVolumeSource();

#pragma once

#include "Device/VolumeSource.h"

/** The removable volumes of a Linux system, read from the mount table and sysfs, and ejected with
    the system's disk tool.

    A volume is listed when its block device belongs to a whole disk whose sysfs "removable" flag
    is set. Changes are noticed by re-reading the mount table every second on the message
    thread. Ejection unmounts every mounted partition of the disk and powers the disk off, each
    step a separate run of the tool with its arguments passed as a list (no shell), so a disk
    name can never change what is run.
*/
class LinuxVolumeSource : public VolumeSource, private juce::Timer
{
public:
    /** The files and tools the source reads and runs; tests point them at fixtures. */
    struct Roots
    {
        juce::File mountInfo{"/proc/self/mountinfo"};
        juce::File sysBlock{"/sys/block"};
        juce::String deviceFolder{"/dev"};
        juce::String diskTool{"udisksctl"};
        int toolTimeoutMs = 30000;
    };

    LinuxVolumeSource();
    explicit LinuxVolumeSource(Roots);
    ~LinuxVolumeSource() override;

    juce::Array<UsbVolumeList::Volume> scan() override;
    bool ejectWholeDisk(const juce::String& diskId, std::function<void(bool ok, juce::String text)> done) override;

    /** One listed volume with the partition that holds it. */
    struct MountedVolume
    {
        UsbVolumeList::Volume volume;
        juce::String partition;
    };

    /** The removable volumes named by a mount table's text, described from a sysfs block folder. */
    static juce::Array<MountedVolume> parse(const juce::String& mountInfoText, const juce::File& sysBlock);

    /** A mount table field with its octal escapes (\040 and the like) decoded. */
    static juce::String unescapeMountField(const juce::String&);

private:
    void timerCallback() override;
    juce::Array<MountedVolume> scanMounted() const;
    juce::String runDiskTool(const juce::StringArray& arguments) const;

    const Roots roots;
    juce::StringArray lastSeen;
    juce::ThreadPool ejectionThread{1};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinuxVolumeSource)
};

#pragma once

#include <juce_core/juce_core.h>

namespace halden::test
{

/** A small /sys/block tree and mount table written into a folder, for the Linux volume source. */
struct SysfsFixture
{
    explicit SysfsFixture(const juce::File& root);

    /** A whole disk with its device number, removable flag, vendor and model (padded as the
        kernel pads them) and partitions numbered from 1. */
    void addDisk(const juce::String& name, int major, int minor, bool removable, const juce::String& vendor,
                 const juce::String& model, int partitions);

    /** One mount table line of a device number at a mount point (escaped here as the kernel does). */
    void addMount(int id, const juce::String& deviceNumber, const juce::String& root, const juce::String& mountPoint,
                  const juce::String& source);

    juce::File sysBlock, mountInfo;
};

} // namespace halden::test

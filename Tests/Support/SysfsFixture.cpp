/*
 * Writes plain files laid out like the kernel's block device tree and mount table. The constructor
 * makes an empty tree and table, which addDisk() and addMount() then fill, one disk or line per
 * call.
 */
#include "Support/SysfsFixture.h"

namespace halden::test
{

SysfsFixture::SysfsFixture(const juce::File& root)
    : sysBlock(root.getChildFile("sys/block")), mountInfo(root.getChildFile("proc/mountinfo"))
{
    sysBlock.createDirectory();
    mountInfo.create();
}

void SysfsFixture::addDisk(const juce::String& name, int major, int minor, bool removable,
                           const juce::String& vendor, const juce::String& model, int partitions)
{
    auto disk = sysBlock.getChildFile(name);
    disk.getChildFile("device").createDirectory();
    disk.getChildFile("removable").replaceWithText(removable ? "1\n" : "0\n");
    disk.getChildFile("dev").replaceWithText(juce::String(major) + ":" + juce::String(minor) + "\n");
    // Padding only lengthens: a vendor over 8 characters or a model over 16 is written whole.
    disk.getChildFile("device/vendor").replaceWithText(vendor.paddedRight(' ', 8) + "\n");
    disk.getChildFile("device/model").replaceWithText(model.paddedRight(' ', 16) + "\n");
    for (int p = 1; p <= partitions; ++p)
    {
        auto part = disk.getChildFile(name + juce::String(p));
        part.createDirectory();
        part.getChildFile("partition").replaceWithText(juce::String(p) + "\n");
        // Minor numbers follow the disk's own: "sdb" at 8:16 with two partitions gets sdb1 at 8:17
        // and sdb2 at 8:18.
        part.getChildFile("dev").replaceWithText(juce::String(major) + ":" + juce::String(minor + p) + "\n");
    }
}

void SysfsFixture::addMount(int id, const juce::String& deviceNumber, const juce::String& root,
                            const juce::String& mountPoint, const juce::String& source)
{
    // Backslashes go first, or those added for spaces and tabs would be escaped again. "My Disk"
    // becomes "My\040Disk".
    auto escaped = mountPoint.replace("\\", "\\134").replace(" ", "\\040").replace("\t", "\\011");
    // Appends, so mounts keep the order of the calls; `id` also serves as the shared group's
    // number.
    mountInfo.appendText(juce::String(id) + " 1 " + deviceNumber + " " + root + " " + escaped
                         + " rw,nosuid,nodev,relatime shared:" + juce::String(id) + " - vfat " + source
                         + " rw,uid=1000,gid=1000\n");
}

} // namespace halden::test

/*
 * Finds mounted volumes on removable disks by matching the kernel's mount table against sysfs, and
 * ejects a whole disk by running an external disk tool. Each scan first indexes the removable
 * disks and partitions by device number, then looks up every mount line in that index. A timer
 * repeats the scan and calls onChange when the list of mount paths differs from the last one seen.
 * An ejection scans afresh, runs the tool on a background job and posts the outcome to the message
 * thread.
 */
#include "Device/LinuxVolumeSource.h"

#include <map>

namespace
{
constexpr int changePollMs = 1000;

juce::String readSysfsText(const juce::File& file) { return file.loadFileAsString().trim(); }

/** A whole disk or one of its partitions, keyed by its "major:minor" device number. */
struct BlockDevice
{
    // In a whole disk's own entry `partition` repeats the disk name, so a file system made
    // directly on an unpartitioned disk is found and unmounted like one in a partition.
    juce::String disk, partition, vendor, model;
};

// Accepts only names that form a single path component. A slash is outside the allowed set, and
// "." and ".." are refused although their characters are inside it: "sdb1" passes, "../sda" does
// not.
bool isSafeDeviceName(const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".."
           && name.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-");
}

// The keys are the text of the sysfs `dev` files, such as "8:17". A mount line's third field has
// the same form, so it can be looked up without conversion.
std::map<juce::String, BlockDevice> removableBlockDevices(const juce::File& sysBlock)
{
    std::map<juce::String, BlockDevice> devices;

    for (const auto& entry : juce::RangedDirectoryIterator(sysBlock, false, "*",
                                                           juce::File::findDirectories | juce::File::findFiles))
    {
        const auto diskFolder = entry.getFile();
        // A missing or unreadable file reads as empty text, so such a disk counts as not
        // removable.
        if (readSysfsText(diskFolder.getChildFile("removable")) != "1")
            continue;

        BlockDevice disk;
        disk.disk = diskFolder.getFileName();
        disk.vendor = readSysfsText(diskFolder.getChildFile("device/vendor"));
        disk.model = readSysfsText(diskFolder.getChildFile("device/model"));

        auto whole = disk;
        whole.partition = disk.disk;
        devices[readSysfsText(diskFolder.getChildFile("dev"))] = whole;

        for (const auto& child : juce::RangedDirectoryIterator(diskFolder, false, "*", juce::File::findDirectories))
        {
            const auto partFolder = child.getFile();
            // A disk's folder also has subfolders that are no partitions, such as `queue`; only a
            // partition's folder contains a `partition` entry.
            if (!partFolder.getChildFile("partition").exists())
                continue;
            auto part = disk;
            part.partition = partFolder.getFileName();
            devices[readSysfsText(partFolder.getChildFile("dev"))] = part;
        }
    }

    // Devices whose `dev` file gave no text share the empty key and cannot be told apart, so that
    // entry is dropped.
    devices.erase(juce::String());
    return devices;
}

// The result points into `devices` and is valid only as long as that map is.
const BlockDevice* findByPartitionName(const std::map<juce::String, BlockDevice>& devices, const juce::String& name)
{
    for (const auto& [number, device] : devices)
        if (device.partition == name)
            return &device;
    return nullptr;
}
} // namespace

std::shared_ptr<VolumeSource> createPlatformVolumeSource() { return std::make_shared<LinuxVolumeSource>(); }

LinuxVolumeSource::LinuxVolumeSource() : LinuxVolumeSource(Roots{}) {}

LinuxVolumeSource::LinuxVolumeSource(Roots r) : roots(std::move(r))
{
    // Volumes mounted before the timer starts are recorded here, so the first tick does not report
    // them as new.
    for (const auto& mounted : scanMounted())
        lastSeen.add(mounted.volume.path);
    startTimer(changePollMs);
}

LinuxVolumeSource::~LinuxVolumeSource()
{
    stopTimer();
    ejectionThread.removeAllJobs(true, roots.toolTimeoutMs * 2 + 1000);
}

// The mount table writes a space and other special characters as a backslash and three octal
// digits. "\040" becomes 0 * 64 + 4 * 8 + 0 = 32, a space.
juce::String LinuxVolumeSource::unescapeMountField(const juce::String& field)
{
    juce::String result;
    auto text = field.getCharPointer();
    while (!text.isEmpty())
    {
        auto c = text.getAndAdvance();
        if (c == '\\')
        {
            auto digits = juce::String(text).substring(0, 3);
            // A backslash without three octal digits after it is kept as an ordinary character.
            if (digits.length() == 3 && digits.containsOnly("01234567"))
            {
                result += (juce::juce_wchar) ((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                text += 3;
                continue;
            }
        }
        result += c;
    }
    return result;
}

juce::Array<LinuxVolumeSource::MountedVolume> LinuxVolumeSource::parse(const juce::String& mountInfoText,
                                                                      const juce::File& sysBlock)
{
    const auto devices = removableBlockDevices(sysBlock);
    juce::Array<MountedVolume> result;
    juce::StringArray seenPartitions;

    for (const auto& line : juce::StringArray::fromLines(mountInfoText))
    {
        auto fields = juce::StringArray::fromTokens(line, " ", "");
        fields.removeEmptyStrings();
        // The number of optional fields before the "-" varies, so the source is located from the
        // separator. In "36 25 8:17 / /media/CARD rw shared:1 - vfat /dev/sdb1 rw" the separator
        // is field 7 and the source field 9.
        const auto separator = fields.indexOf("-");
        if (fields.size() < 5 || separator < 5 || separator + 2 >= fields.size())
            continue;

        const auto number = fields[2];
        const auto root = unescapeMountField(fields[3]);
        const auto mountPoint = unescapeMountField(fields[4]);
        const auto mountSource = unescapeMountField(fields[separator + 2]);

        // A bind mount of a folder inside a volume is not the volume.
        if (root != "/")
            continue;

        // The device number decides first. Some file systems, btrfs among them, show a number that
        // is not the block device's; then the end of the source path is tried as a partition name,
        // "sdb1" for "/dev/sdb1".
        const BlockDevice* device = nullptr;
        if (auto found = devices.find(number); found != devices.end())
            device = &found->second;
        else if (mountSource.startsWith("/dev/"))
            device = findByPartitionName(devices, mountSource.fromLastOccurrenceOf("/", false, false));
        // A partition mounted in several places is listed once, under its first mount point in the
        // table.
        if (device == nullptr || seenPartitions.contains(device->partition))
            continue;

        seenPartitions.add(device->partition);
        MountedVolume mounted;
        mounted.volume.name = juce::File(mountPoint).getFileName() + ": " + device->vendor + " " + device->model;
        mounted.volume.path = mountPoint;
        // All volumes of one disk carry the same identity, which is what lets ejectWholeDisk
        // gather them.
        mounted.volume.bsdName = device->disk;
        mounted.partition = device->partition;
        result.add(mounted);
    }
    return result;
}

juce::Array<LinuxVolumeSource::MountedVolume> LinuxVolumeSource::scanMounted() const
{
    return parse(roots.mountInfo.loadFileAsString(), roots.sysBlock);
}

juce::Array<UsbVolumeList::Volume> LinuxVolumeSource::scan()
{
    juce::Array<UsbVolumeList::Volume> volumes;
    for (const auto& mounted : scanMounted())
        volumes.add(mounted.volume);
    return volumes;
}

void LinuxVolumeSource::timerCallback()
{
    juce::StringArray seen;
    for (const auto& mounted : scanMounted())
        seen.add(mounted.volume.path);
    if (seen == lastSeen)
        return;

    // One new path is enough for true, even if another vanished in the same interval: going from
    // {A} to {B} gives a single call with true.
    bool appeared = false;
    for (const auto& path : seen)
        appeared = appeared || !lastSeen.contains(path);
    lastSeen = seen;

    if (onChange)
        onChange(appeared);
}

// Returns empty text on success and otherwise a message for the user: the tool's own output if it
// printed something, else a translated fallback.
juce::String LinuxVolumeSource::runDiskTool(const juce::StringArray& arguments) const
{
    juce::ChildProcess process;
    juce::StringArray command{roots.diskTool};
    command.addArray(arguments);

    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return juce::translate("could not start") + " " + roots.diskTool;

    if (!process.waitForProcessToFinish(roots.toolTimeoutMs))
    {
        process.kill();
        return juce::translate("timed out");
    }

    const auto output = process.readAllProcessOutput().trim();
    if (process.getExitCode() == 0)
        return {};
    return output.isNotEmpty() ? output : juce::translate("failed");
}

// When this returns false, nothing was queued and `done` is never called.
bool LinuxVolumeSource::ejectWholeDisk(const juce::String& diskId, std::function<void(bool, juce::String)> done)
{
    if (!isSafeDeviceName(diskId) || !roots.sysBlock.getChildFile(diskId).exists())
        return false;

    juce::StringArray partitions;
    for (const auto& mounted : scanMounted())
        if (mounted.volume.bsdName.toString() == diskId && isSafeDeviceName(mounted.partition))
            partitions.add(mounted.partition);

    const auto folder = roots.deviceFolder + "/";
    ejectionThread.addJob(
        [this, diskId, partitions, folder, done]
        {
            // `failure` also acts as the stop flag: after the first failed unmount the remaining
            // partitions and the power-off are skipped, so the disk is not powered off while a
            // volume is still in use.
            juce::String failure;
            for (const auto& partition : partitions)
                if (failure.isEmpty())
                    failure = runDiskTool({"unmount", "--block-device", folder + partition, "--no-user-interaction"});
            if (failure.isEmpty())
                failure = runDiskTool({"power-off", "--block-device", folder + diskId, "--no-user-interaction"});

            // The posted call holds its own copies of `done` and `failure` and does not touch this
            // object.
            juce::MessageManager::callAsync([done, failure] { done(failure.isEmpty(), failure); });
        });
    return true;
}

/*
 * Covers the list of USB volumes, its debounce timer and the Linux source that finds and ejects
 * disks. The list is tested with a fake source, whose changes reach it through the message loop,
 * so most steps run the loop until a condition holds. One test replaces the timer with a manual
 * one that fires on request, which makes the burst logic independent of real time. The Linux
 * source reads a made-up mount table and sysfs tree in a temporary folder, and scripts stand in
 * for the disk tool.
 */
#include "Device/LinuxVolumeSource.h"
#include "Device/UsbVolumeList.h"
#include "Support/FakeVolumeSource.h"
#include "Support/ManualDebounceTimer.h"
#include "Support/MessageLoop.h"
#include "Support/SysfsFixture.h"

#include <gtest/gtest.h>

using halden::test::FakeVolumeSource;
using halden::test::ManualDebounceTimer;
using halden::test::runMessageLoopFor;
using halden::test::runMessageLoopUntil;
using halden::test::SysfsFixture;

namespace
{
// The path is built from the disk, so several volumes made for one disk share the same path.
UsbVolumeList::Volume volume(const juce::String& name, const juce::String& disk)
{
    return {name, "/media/user/" + disk, disk};
}

struct EjectResult
{
    bool done = false, ok = false;
    juce::String text;
};

// The returned function refers to the result, which must stay alive until the ejection has
// completed.
UsbVolumeList::EjectCompletion recordInto(EjectResult& result)
{
    return [&result](bool ok, juce::String text) { result = {true, ok, text}; };
}
} // namespace

TEST(UsbVolumeList, ABurstOfChangesGivesOneRefreshAfterTheLast)
{
    auto source = std::make_shared<FakeVolumeSource>();
    auto timer = std::make_unique<ManualDebounceTimer>();
    // Keeps a reference to the timer before its ownership moves into the list. It stays valid for
    // as long as the list holds the timer.
    auto& debounce = *timer;
    UsbVolumeList list(source, std::move(timer));
    int refreshes = 0;
    list.onChange = [&] { ++refreshes; };

    for (int partition = 1; partition <= 3; ++partition)
    {
        source->addVolume(volume("PART" + juce::String(partition) + ": Reader", "sdc"));
        // Waits until this partition has started the timer before adding the next one. Added
        // together, they might not be seen as separate starts.
        ASSERT_TRUE(runMessageLoopUntil([&] { return debounce.getStarts() == partition; }));
        EXPECT_EQ(debounce.getPendingDelayMs(), UsbVolumeList::debounceAfterAppearanceMs)
            << "each one restarts the wait";
    }
    // The manual timer doesn't fire by itself, so running the loop here must not lead to a
    // refresh.
    runMessageLoopFor(20);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(list.getVolumes().isEmpty()) << "the list waits for the burst to settle";

    ASSERT_TRUE(debounce.fire());
    EXPECT_TRUE(runMessageLoopUntil([&] { return refreshes == 1; }));
    EXPECT_EQ(list.getVolumes().size(), 3);
    EXPECT_FALSE(debounce.getPendingDelayMs().has_value()) << "one refresh for the burst";

    // All three partitions are on this disk, so one removal empties the list.
    source->removeDisk("sdc");
    ASSERT_TRUE(runMessageLoopUntil([&] { return debounce.getPendingDelayMs().has_value(); }));
    EXPECT_EQ(*debounce.getPendingDelayMs(), UsbVolumeList::debounceAfterDisappearanceMs)
        << "a disappearance is noticed quickly";
    ASSERT_TRUE(debounce.fire());
    EXPECT_TRUE(runMessageLoopUntil([&] { return refreshes == 2; }));
    EXPECT_TRUE(list.getVolumes().isEmpty());
}

TEST(MessageThreadDebounceTimer, ARestartReplacesTheEarlierWaitAndStopDropsIt)
{
    auto timer = DebounceTimer::createMessageThreadTimer();
    int first = 0, second = 0;

    timer->start(10, [&] { ++first; });
    timer->start(10, [&] { ++second; });
    EXPECT_TRUE(runMessageLoopUntil([&] { return second == 1; }));
    // Waits five times the delay, so that a replaced callback or a repeated one would have had
    // time to run.
    runMessageLoopFor(50);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "it runs once";

    timer->start(10, [&] { ++first; });
    timer->stop();
    runMessageLoopFor(50);
    EXPECT_EQ(first, 0);
}

TEST(UsbVolumeList, EjectsByDiskIdentityEvenWhenTheListShifted)
{
    auto source = std::make_shared<FakeVolumeSource>();
    source->addVolume(volume("CARD: ZARN USB MASS STORAGE", "sdb"));
    UsbVolumeList list(source);
    const auto card = list.getVolumes()[0];

    // The new volume goes to the front, so index 0 now means sdc, while the copy taken earlier
    // still names sdb.
    source->addVolume(volume("STICK: Generic", "sdc"), true);
    list.refresh();
    ASSERT_EQ(list.getVolumes()[0].bsdName.toString(), "sdc");

    EjectResult result;
    // The request must follow the disk name in the copy. Going by position would eject sdc, which
    // has to remain mounted.
    list.ejectWholeDevice(card, recordInto(result));
    EXPECT_TRUE(list.isEjectionInProgress());
    ASSERT_TRUE(runMessageLoopUntil([&] { return result.done; }));

    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(list.isEjectionInProgress());
    EXPECT_EQ(source->getEjectRequests(), juce::StringArray("sdb"));
    EXPECT_TRUE(source->isMounted("sdc"));
}

TEST(UsbVolumeList, RefusesNestedAndUnknownEjectionsAndReportsRefusals)
{
    auto source = std::make_shared<FakeVolumeSource>();
    source->addVolume(volume("A: Reader", "sdb"));
    UsbVolumeList list(source);
    const auto listed = list.getVolumes()[0];

    // The handler only stores the completion, which keeps the first ejection in progress until the
    // test calls it.
    FakeVolumeSource::Done pending;
    source->setEjectHandler("sdb", [&](FakeVolumeSource::Done done) { pending = std::move(done); });

    EjectResult first, nested, unknown;
    list.ejectWholeDevice(listed, recordInto(first));
    list.ejectWholeDevice(listed, recordInto(nested));
    // The refusal and the call of the handler are both waited for through the message loop. The
    // refused second request must neither end the first one nor clear its progress flag.
    ASSERT_TRUE(runMessageLoopUntil([&] { return nested.done && pending != nullptr; }));
    EXPECT_FALSE(nested.ok);
    EXPECT_EQ(nested.text, "nested invocation");
    EXPECT_FALSE(first.done);
    EXPECT_TRUE(list.isEjectionInProgress());

    // The checks follow without running the loop, so the progress flag and the first result must
    // be updated within this call.
    pending(false, "code: 0x0000c010 Resource busy");
    EXPECT_FALSE(list.isEjectionInProgress());
    ASSERT_TRUE(first.done);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.text, "code: 0x0000c010 Resource busy");

    list.ejectWholeDevice(volume("GONE: Reader", "sdq"), recordInto(unknown));
    ASSERT_TRUE(runMessageLoopUntil([&] { return unknown.done; }));
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.text, "disk not found");
    EXPECT_FALSE(list.isEjectionInProgress());
}

// Builds a machine with one internal disk and three removable ones. Mounts are tied to disks by
// device number: 8:17 is minor 16 of sdb plus 1, so partition sdb1, and 8:32 is sdc itself, which
// has no partitions.
class LinuxVolumeSourceTest : public testing::Test
{
protected:
    LinuxVolumeSourceTest() : fixture(folder.getFile())
    {
        fixture.addDisk("sda", 8, 0, false, "ATA", "Internal SSD", 2);
        fixture.addDisk("sdb", 8, 16, true, "ZARN", "USB MASS STORAGE", 1);
        fixture.addDisk("sdc", 8, 32, true, "Generic", "Flash Disk", 0);
        fixture.addDisk("mmcblk0", 179, 0, true, "", "", 2);
        fixture.addMount(20, "8:1", "/", "/", "/dev/sda1");
        fixture.addMount(21, "8:2", "/", "/home", "/dev/sda2");
        fixture.addMount(30, "8:17", "/", "/media/user/MARLUNE SD", "/dev/sdb1");
        // This root is a folder inside the volume, which marks a bind mount of a partition that is
        // already listed.
        fixture.addMount(31, "8:17", "/PODCAST", "/mnt/bound", "/dev/sdb1");
        fixture.addMount(32, "8:32", "/", "/media/user/STICK", "/dev/sdc");
        // The source names sdb1, but device number 0:45 belongs to none of the disks. The number
        // decides, so this mount is left out.
        fixture.addMount(33, "0:45", "/", "/media/user/ODD", "/dev/sdb1");
    }

    // The temporary path holds a folder with contents, which has to be deleted recursively before
    // the member's own cleanup runs.
    ~LinuxVolumeSourceTest() override { folder.getFile().deleteRecursively(); }

    LinuxVolumeSource::Roots roots() const
    {
        LinuxVolumeSource::Roots r;
        r.mountInfo = fixture.mountInfo;
        r.sysBlock = fixture.sysBlock;
        r.deviceFolder = "/dev";
        return r;
    }

    // Must be declared before the fixture, whose constructor call uses its path.
    juce::TemporaryFile folder{juce::String(), juce::TemporaryFile::useHiddenFile};
    SysfsFixture fixture;
};

TEST_F(LinuxVolumeSourceTest, ListsMountedRemovableDisksNamedAfterVolumeVendorAndModel)
{
    const auto volumes = LinuxVolumeSource::parse(fixture.mountInfo.loadFileAsString(), fixture.sysBlock);

    struct Expected
    {
        const char *name, *path, *disk, *partition;
    } expected[] = {
        {"MARLUNE SD: ZARN USB MASS STORAGE", "/media/user/MARLUNE SD", "sdb", "sdb1"},
        {"STICK: Generic Flash Disk", "/media/user/STICK", "sdc", "sdc"},
    };

    ASSERT_EQ(volumes.size(), 2) << "internal disks, bind mounts and second mounts are left out";
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(volumes[i].volume.name, expected[i].name);
        EXPECT_EQ(volumes[i].volume.path, expected[i].path);
        EXPECT_EQ(volumes[i].volume.bsdName.toString(), expected[i].disk);
        EXPECT_EQ(volumes[i].partition, expected[i].partition);
    }
}

TEST_F(LinuxVolumeSourceTest, ToleratesBrokenMountLinesAndEscapes)
{
    // The first three lines have too few fields. The fourth contains the mount table's octal
    // escapes, \134 for a backslash and \011 for a tab. The last line ends right after its
    // separator and is dropped. Device 179:1 is the first partition of the memory card.
    const juce::String text = "garbage\n\n1 2 3\n40 1 179:1 / /media/user/with\\134slash\\011tab - vfat /dev/mmcblk0p1 rw\n"
                              "41 1 179:2 / /media/user/cut -\n";
    const auto volumes = LinuxVolumeSource::parse(text, fixture.sysBlock);
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes[0].volume.path, "/media/user/with\\slash\ttab");
    // Vendor and model are both empty for this disk, so only the colon and the two blanks that
    // separate the parts remain.
    EXPECT_EQ(volumes[0].volume.name, "with\\slash\ttab:  ");
    // An escape needs three octal digits: \040 becomes a blank, while \0c and a backslash at the
    // end stay as they are.
    EXPECT_EQ(LinuxVolumeSource::unescapeMountField("a\\040b\\0c\\"), "a b\\0c\\");
}

TEST_F(LinuxVolumeSourceTest, EjectionUnmountsThenPowersOffWithArgumentLists)
{
    auto log = folder.getFile().getChildFile("calls.txt");
    auto tool = folder.getFile().getChildFile("fake-disk-tool");
    // The script writes each argument followed by a bar and ends the line after the last one. One
    // line is therefore one call, and the bars show exactly how the arguments were divided.
    tool.replaceWithText("#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\" >> '" + log.getFullPathName()
                         + "'; done\necho >> '" + log.getFullPathName() + "'\n",
                         false, false, "\n");
    tool.setExecutePermission(true);

    auto r = roots();
    r.diskTool = tool.getFullPathName();
    LinuxVolumeSource source(r);

    // Refusal is told by the return value at once. It covers a name that leads out of the folder,
    // one with shell characters and one without an entry in sysfs.
    EXPECT_FALSE(source.ejectWholeDisk("../sda", [](bool, juce::String) {}));
    EXPECT_FALSE(source.ejectWholeDisk("sdz; rm -rf /", [](bool, juce::String) {}));
    EXPECT_FALSE(source.ejectWholeDisk("nosuchdisk", [](bool, juce::String) {}));

    bool done = false, ok = false;
    ASSERT_TRUE(source.ejectWholeDisk("sdb", [&](bool success, juce::String) { done = true, ok = success; }));
    ASSERT_TRUE(runMessageLoopUntil([&] { return done; }, 10000));
    EXPECT_TRUE(ok);
    // The partition has to be unmounted before the whole disk is powered off, so the order of the
    // lines matters.
    EXPECT_EQ(juce::StringArray::fromLines(log.loadFileAsString().trim()),
              juce::StringArray({"unmount|--block-device|/dev/sdb1|--no-user-interaction|",
                                 "power-off|--block-device|/dev/sdb|--no-user-interaction|"}));
}

TEST_F(LinuxVolumeSourceTest, ARefusingToolFailsTheEjectionWithItsText)
{
    auto tool = folder.getFile().getChildFile("refusing-tool");
    tool.replaceWithText("#!/bin/sh\necho 'Error unmounting /dev/sdb1: target is busy' >&2\nexit 1\n", false, false,
                         "\n");
    tool.setExecutePermission(true);
    auto r = roots();
    r.diskTool = tool.getFullPathName();
    LinuxVolumeSource source(r);

    // Starts as true, so that only the completion can turn it false.
    bool done = false, ok = true;
    juce::String text;
    ASSERT_TRUE(source.ejectWholeDisk("sdb", [&](bool success, juce::String t) { done = true, ok = success, text = t; }));
    ASSERT_TRUE(runMessageLoopUntil([&] { return done; }, 10000));
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "Error unmounting /dev/sdb1: target is busy");
}

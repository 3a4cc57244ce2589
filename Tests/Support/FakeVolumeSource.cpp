/*
 * Keeps a list of volumes under a lock and reports changes to it through messages posted to the
 * message thread. Adding, removing and ejecting all edit that list, and the notice follows after
 * the lock is released.
 */
#include "Support/FakeVolumeSource.h"

namespace halden::test
{

FakeVolumeSource::FakeVolumeSource() = default;

// Posted notices share this flag and may run after the object is gone; they check it before
// touching any member.
FakeVolumeSource::~FakeVolumeSource() { *alive = false; }

void FakeVolumeSource::postChange(bool appeared)
{
    juce::MessageManager::callAsync(
        [this, appeared, stillAlive = alive]
        {
            if (*stillAlive && onChange)
                onChange(appeared);
        });
}

void FakeVolumeSource::addVolume(const UsbVolumeList::Volume& volume, bool atFront)
{
    {
        const juce::ScopedLock sl(lock);
        if (atFront)
            volumes.insert(0, volume);
        else
            volumes.add(volume);
    }
    postChange(true);
}

bool FakeVolumeSource::removeDisk(const juce::String& diskId)
{
    bool removed = false;
    {
        const juce::ScopedLock sl(lock);
        // Runs backwards so that removing an entry does not shift those still to be visited.
        for (int i = volumes.size(); --i >= 0;)
            if (volumes.getReference(i).bsdName.toString() == diskId)
            {
                volumes.remove(i);
                removed = true;
            }
    }
    if (removed)
        postChange(false);
    return removed;
}

bool FakeVolumeSource::isMounted(const juce::String& diskId) const
{
    const juce::ScopedLock sl(lock);
    for (const auto& v : volumes)
        if (v.bsdName.toString() == diskId)
            return true;
    return false;
}

void FakeVolumeSource::setEjectHandler(const juce::String& diskId, EjectHandler handler)
{
    const juce::ScopedLock sl(lock);
    ejectHandlers[diskId] = std::move(handler);
}

juce::StringArray FakeVolumeSource::getEjectRequests() const
{
    const juce::ScopedLock sl(lock);
    return ejectRequests;
}

juce::Array<UsbVolumeList::Volume> FakeVolumeSource::scan()
{
    const juce::ScopedLock sl(lock);
    return volumes;
}

bool FakeVolumeSource::ejectWholeDisk(const juce::String& diskId, Done done)
{
    EjectHandler handler;
    {
        const juce::ScopedLock sl(lock);
        ejectRequests.add(diskId);
        if (auto found = ejectHandlers.find(diskId); found != ejectHandlers.end())
            handler = found->second;
    }

    // The handler was copied so that it runs without the lock. The volume stays listed and `done`
    // uncalled unless the handler sees to both.
    if (handler)
    {
        handler(std::move(done));
        return true;
    }

    // An unknown disk returns false and `done` is never called.
    if (!removeDisk(diskId))
        return false;
    // Posted after the removal notice, so listeners hear of the disappearance before the ejection
    // completes.
    juce::MessageManager::callAsync([done] { done(true, {}); });
    return true;
}

} // namespace halden::test

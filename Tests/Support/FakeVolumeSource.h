#pragma once

#include "Device/VolumeSource.h"

#include <map>

namespace halden::test
{

/** Volumes that tests add and remove by hand, in place of the system's mount table.

    Change notices reach the volume list on the message thread, as the system's do. A volume
    ejects cleanly (it disappears and the ejection completes true) unless an eject handler was
    installed for its disk; every ejection asked for is recorded by disk id.
*/
class FakeVolumeSource : public VolumeSource
{
public:
    using Done = std::function<void(bool ok, juce::String text)>;
    /** Takes over the ejection of one disk; called on the message thread. */
    using EjectHandler = std::function<void(Done)>;

    FakeVolumeSource();
    ~FakeVolumeSource() override;

    /** Adds a volume at the front or the end of the list and posts "appeared". */
    void addVolume(const UsbVolumeList::Volume&, bool atFront = false);
    /** Removes every volume of the disk and posts "disappeared"; false when there was none. */
    bool removeDisk(const juce::String& diskId);
    bool isMounted(const juce::String& diskId) const;

    void setEjectHandler(const juce::String& diskId, EjectHandler);
    juce::StringArray getEjectRequests() const;

    juce::Array<UsbVolumeList::Volume> scan() override;
    bool ejectWholeDisk(const juce::String& diskId, Done done) override;

private:
    void postChange(bool appeared);

    mutable juce::CriticalSection lock;
    juce::Array<UsbVolumeList::Volume> volumes;
    std::map<juce::String, EjectHandler> ejectHandlers;
    juce::StringArray ejectRequests;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FakeVolumeSource)
};

} // namespace halden::test

#pragma once

#include "Device/DebounceTimer.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

struct VolumeSource;

/** The mounted volumes that lie on removable media, and the ejection of one volume's whole disk.

    The device manager finds the device's card among these volumes while the card is handed over
    and ejects it before giving the card back. The volumes and the ejection come from a
    VolumeSource (the system's mount table in the product, a fake in tests); this class keeps the
    list current, debounces the source's change notices, and guards against nested ejections.

    The list can be refreshed and read from any thread; notices, ejections and their completions
    run on the message thread.
*/
class UsbVolumeList : public juce::ChangeBroadcaster
{
public:
    struct Volume
    {
        juce::String name;  // volume name, ": ", vendor, " ", model
        juce::String path;  // absolute mount path
        juce::var bsdName;  // identity of the whole disk that holds the volume
    };

    using EjectCompletion = std::function<void(bool success, juce::String message)>;

    /** Lists the system's removable volumes. */
    UsbVolumeList();
    explicit UsbVolumeList(std::shared_ptr<VolumeSource>);
    /** Waits out the source's change notices on `debounce` instead of the framework's timer. */
    UsbVolumeList(std::shared_ptr<VolumeSource>, std::unique_ptr<DebounceTimer> debounce);
    ~UsbVolumeList() override;

    /** Rebuilds the list now, then notifies. */
    void refresh();

    /** A copy of the current list. */
    juce::Array<Volume> getVolumes() const;

    /** Unmounts and powers off the whole disk that holds the volume, found by its disk identity in
        the current list (never by position, which may have shifted since the caller looked).
        The completion runs on the message thread. */
    void ejectWholeDevice(const Volume&, EjectCompletion);

    bool isEjectionInProgress() const;

    /** Called on the message thread after a refresh; empty unless set. */
    std::function<void()> onChange;

    static constexpr int debounceAfterAppearanceMs = 1000;
    static constexpr int debounceAfterDisappearanceMs = 100;

private:
    class Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UsbVolumeList)
};

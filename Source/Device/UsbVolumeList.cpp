/*
 * Keeps a list of the source's volumes and ejects one disk at a time, with the work done in Impl
 * and the public class forwarding to it. A change report from the source restarts the debounce
 * wait, whose end runs refresh() to rescan and notify. An ejection passes from ejectWholeDevice()
 * over the message queue to startEjection(), then to the source and back through finishEjection().
 * `lock` guards the list and `ejecting` admits one ejection, while `pendingCompletion` relies on
 * staying on the message thread.
 */
#include "Device/UsbVolumeList.h"
#include "Device/VolumeSource.h"

class UsbVolumeList::Impl : private juce::AsyncUpdater
{
public:
    Impl(UsbVolumeList& list, std::shared_ptr<VolumeSource> volumeSource, std::unique_ptr<DebounceTimer> debounceTimer)
        : owner(list), source(std::move(volumeSource)), debounce(std::move(debounceTimer))
    {
        jassert(source != nullptr && debounce != nullptr);
        // A report replaces the wait under way, so a burst leads to one refresh, timed by the
        // delay of its last report.
        source->onChange = [this](bool appeared) {
            debounce->start(appeared ? debounceAfterAppearanceMs : debounceAfterDisappearanceMs, [this] { refresh(); });
        };
        volumes = source->scan();

        // Make the weak-reference master now, so later references taken on job threads only copy it.
        juce::WeakReference<Impl> makeMaster(this);
    }

    ~Impl() override
    {
        // The handler holds a bare pointer to this object, and the shared source may live on, so
        // it is detached first. Once the weak references are cleared, queued ejection steps find
        // null and do nothing.
        source->onChange = nullptr;
        debounce->stop();
        cancelPendingUpdate();
        masterReference.clear();
    }

    void refresh()
    {
        // Scanned outside the lock, so getVolumes() waits at most for the swap.
        auto fresh = source->scan();
        {
            const juce::ScopedLock sl(lock);
            volumes.swapWith(fresh);
        }
        // Two notices go out: `onChange` through the async update on the message thread, and a
        // change message to the owner's listeners.
        triggerAsyncUpdate();
        owner.sendChangeMessage();
    }

    juce::Array<Volume> getVolumes() const
    {
        const juce::ScopedLock sl(lock);
        return volumes;
    }

    void ejectWholeDevice(const Volume& volume, EjectCompletion completion)
    {
        bool expected = false;
        // Testing and setting in one atomic step lets just one of two simultaneous callers
        // through. The refused one leaves the flag alone, as it belongs to the running ejection.
        if (!ejecting.compare_exchange_strong(expected, true))
        {
            complete(std::move(completion), false, juce::translate("nested invocation"));
            return;
        }

        const auto diskId = volume.bsdName.toString();
        if (diskId.isEmpty() || !isListed(diskId))
        {
            // Released here because finishEjection(), which does it otherwise, is not reached.
            ejecting = false;
            complete(std::move(completion), false, juce::translate("disk not found"));
            return;
        }

        juce::WeakReference<Impl> weak(this);
        // If this object is gone when the message arrives, the completion is not called.
        juce::MessageManager::callAsync(
            [weak, diskId, completion = std::move(completion)]() mutable
            {
                if (auto* self = weak.get())
                    self->startEjection(diskId, std::move(completion));
            });
    }

    bool isEjectionInProgress() const { return ejecting; }

private:
    bool isListed(const juce::String& diskId) const
    {
        const juce::ScopedLock sl(lock);
        for (const auto& v : volumes)
            if (v.bsdName.toString() == diskId)
                return true;
        return false;
    }

    void startEjection(const juce::String& diskId, EjectCompletion completion)
    {
        pendingCompletion = std::move(completion);
        juce::WeakReference<Impl> weak(this);
        auto done = [weak](bool ok, juce::String text)
        {
            if (auto* self = weak.get())
                self->finishEjection(ok, text);
        };

        // On false the source has not taken the job, so the ejection is finished here to release
        // the flag and answer the caller.
        if (!source->ejectWholeDisk(diskId, done))
            finishEjection(false, juce::translate("disk not found"));
    }

    void finishEjection(bool ok, const juce::String& text)
    {
        // The flag and the stored completion are cleared before the call, so the completion may
        // itself start the next ejection.
        ejecting = false;
        auto completion = std::move(pendingCompletion);
        pendingCompletion = nullptr;
        if (completion)
            completion(ok, text);
    }

    // Answers by message, so the completion never runs inside the caller's own ejectWholeDevice()
    // call.
    static void complete(EjectCompletion completion, bool ok, const juce::String& text)
    {
        if (completion)
            juce::MessageManager::callAsync([completion, ok, text] { completion(ok, text); });
    }

    void handleAsyncUpdate() override
    {
        if (owner.onChange)
            owner.onChange();
    }

    UsbVolumeList& owner;
    std::shared_ptr<VolumeSource> source;
    std::unique_ptr<DebounceTimer> debounce;
    juce::CriticalSection lock;
    juce::Array<Volume> volumes;
    EjectCompletion pendingCompletion; // message thread only
    std::atomic<bool> ejecting{false};

    JUCE_DECLARE_WEAK_REFERENCEABLE(Impl)
};

UsbVolumeList::UsbVolumeList() : UsbVolumeList(createPlatformVolumeSource()) {}

UsbVolumeList::UsbVolumeList(std::shared_ptr<VolumeSource> source)
    : UsbVolumeList(std::move(source), DebounceTimer::createMessageThreadTimer())
{
}

UsbVolumeList::UsbVolumeList(std::shared_ptr<VolumeSource> source, std::unique_ptr<DebounceTimer> debounce)
    : impl(std::make_unique<Impl>(*this, std::move(source), std::move(debounce)))
{
}

UsbVolumeList::~UsbVolumeList() = default;

void UsbVolumeList::refresh() { impl->refresh(); }

juce::Array<UsbVolumeList::Volume> UsbVolumeList::getVolumes() const { return impl->getVolumes(); }

void UsbVolumeList::ejectWholeDevice(const Volume& volume, EjectCompletion completion)
{
    impl->ejectWholeDevice(volume, std::move(completion));
}

bool UsbVolumeList::isEjectionInProgress() const { return impl->isEjectionInProgress(); }

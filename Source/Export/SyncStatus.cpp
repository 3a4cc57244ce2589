/*
 * Keeps a status code and its error text consistent across threads by reading and writing the pair
 * under one mutex.
 */
#include "Export/SyncStatus.h"

namespace Orvantis
{

SyncStatus::SyncStatus(int32_t initialStatus, const juce::String& initialErrorText)
    : status(initialStatus), errorText(initialErrorText)
{
}

SyncStatus::SyncStatus(const SyncStatus& other)
{
    *this = other;
}

SyncStatus& SyncStatus::operator=(const SyncStatus& other)
{
    if (&other == this)
        return *this;

    // The values pass through locals so that two threads assigning two records to each other
    // cannot deadlock.
    int32_t otherStatus;
    juce::String otherText;
    {
        const std::lock_guard<std::mutex> sourceLock(other.lock);
        otherStatus = other.status;
        otherText = other.errorText;
    }
    set(otherStatus, otherText);
    return *this;
}

void SyncStatus::set(int32_t newStatus, const juce::String& newErrorText)
{
    const std::lock_guard<std::mutex> guard(lock);
    status = newStatus;
    errorText = newErrorText;
}

bool SyncStatus::advance(int32_t newStatus, const juce::String& newErrorText)
{
    const std::lock_guard<std::mutex> guard(lock);
    // From 3, a 2 is refused, another 3 replaces the text, and 6 is accepted; from 5, even 7 is
    // refused.
    if (newStatus < status || isFinal(status))
        return false;
    status = newStatus;
    errorText = newErrorText;
    return true;
}

int32_t SyncStatus::getStatus() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return status;
}

juce::String SyncStatus::getErrorMessage() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return status == exportFailed ? errorText : juce::String();
}

} // namespace Orvantis

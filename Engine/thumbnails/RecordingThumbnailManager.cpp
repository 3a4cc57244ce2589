/*
 * Each entry adds itself to the manager's list when built and removes itself when destroyed, so a
 * lookup finds an entry for as long as someone holds it. The list has plain pointers and takes no
 * share in ownership. It has no lock, which is why these methods require the message thread.
 */
#include "Engine/thumbnails/RecordingThumbnailManager.h"

namespace engine
{

namespace
{
// Source samples summarised by one thumbnail point: at 48000 Hz, 187.5 points per second.
constexpr int samplesPerThumbnailSample = 256;
} // namespace

RecordingThumbnailManager::Thumbnail::Thumbnail(RecordingThumbnailManager& manager, const juce::File& f)
    : thumb(samplesPerThumbnailSample, manager.formats, manager.cache), file(f), owner(manager)
{
    owner.thumbnails.add(this);
}

RecordingThumbnailManager::Thumbnail::~Thumbnail()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    owner.thumbnails.removeFirstMatchingValue(this);
}

RecordingThumbnailManager::RecordingThumbnailManager(juce::AudioFormatManager& f) : formats(f) {}

RecordingThumbnailManager::~RecordingThumbnailManager()
{
    // Entries refer back to the manager.
    jassert(thumbnails.isEmpty());
}

RecordingThumbnailManager::Thumbnail::Ptr RecordingThumbnailManager::getThumbnailFor(const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    if (auto* existing = findEntry(file))
        return existing;

    // The constructor registers the entry, and the returned Ptr is its first reference. A caller
    // that drops it destroys the entry at once.
    return new Thumbnail(*this, file);
}

bool RecordingThumbnailManager::isRecording(const juce::File& file) const
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return findEntry(file) != nullptr;
}

RecordingThumbnailManager::Thumbnail* RecordingThumbnailManager::findEntry(const juce::File& file) const
{
    for (auto* existing : thumbnails)
        if (existing->file.getFullPathName().equalsIgnoreCase(file.getFullPathName()))
            return existing;

    return nullptr;
}

} // namespace engine

#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>

namespace engine
{

/** The waveforms of takes being recorded, one per take file, shared by the recording thread that
    fills them and the views that draw them.

    Built and used on the message thread. An entry lives while somebody holds its Ptr and leaves
    the manager when the last one lets go (on the message thread). The manager must outlive its
    entries.
*/
class RecordingThumbnailManager
{
public:
    /** The recording thread appends blocks to `thumb` and advances `nextSampleNum`; the message
        thread draws through `thumb.drawChannel`. */
    struct Thumbnail : public juce::ReferenceCountedObject
    {
        using Ptr = juce::ReferenceCountedObjectPtr<Thumbnail>;

        Thumbnail(RecordingThumbnailManager&, const juce::File&);
        ~Thumbnail() override;

        juce::AudioThumbnail thumb;
        juce::File file;
        double punchInTime = 0.0;
        std::atomic<juce::int64> nextSampleNum{0};
        double sampleRate = 0.0;

    private:
        RecordingThumbnailManager& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Thumbnail)
    };

    explicit RecordingThumbnailManager(juce::AudioFormatManager&);
    ~RecordingThumbnailManager();

    /** The entry whose file matches ignoring case, else a new one. */
    Thumbnail::Ptr getThumbnailFor(const juce::File&);

    /** True while an entry for the file (matched as getThumbnailFor does) lives: its take is
        still being recorded or drawn as one. */
    bool isRecording(const juce::File&) const;

private:
    Thumbnail* findEntry(const juce::File&) const;

    // A recording thumbnail is filled block by block and never read from a file; the format
    // manager and the one-entry cache are only what juce::AudioThumbnail needs to exist.
    juce::AudioFormatManager& formats;
    juce::AudioThumbnailCache cache{1};
    juce::Array<Thumbnail*> thumbnails;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RecordingThumbnailManager)
};

} // namespace engine

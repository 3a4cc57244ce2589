#pragma once

#include "UI/Timeline/ClipComponent.h"

namespace Orvantis
{

/** An audio clip: the clip's waveform, its level line in level-adjust mode, and while selected
    its frame and fade handles. */
class AudioClipComponent : public ClipComponent
{
public:
    AudioClipComponent(EditViewState&, engine::Clip::Ptr);
    ~AudioClipComponent() override;

    void paint(juce::Graphics&) override;

    /** Draws the thumbnail's channels over the file's time range: both in halves when both
        channel switches are on and it has two, else the one that is on. */
    static void drawChannels(juce::Graphics&, engine::SmartThumbnail&, juce::Rectangle<int> area,
                             engine::EditTimeRange time, bool useLeft, bool useRight, float leftGain, float rightGain);

    bool hasThumbnail() const { return thumbnail != nullptr; }
    bool isThumbnailFullyLoaded() const { return thumbnail != nullptr && thumbnail->isFullyLoaded(); }

private:
    void updateThumbnail();
    void drawWaveform(juce::Graphics&, engine::AudioClipBase&);
    void drawLevelLine(juce::Graphics&);
    void drawSelection(juce::Graphics&);

    std::unique_ptr<engine::SmartThumbnail> thumbnail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioClipComponent)
};

} // namespace Orvantis

#pragma once

#include "UI/Pads/_ClipComponent.h"

namespace Orvantis
{

/** A wave clip of the pad wave editor's lane: the rounded block with the part of the sound's
    waveform that lies in the visible window. A clip whose file is missing or not audio gets no
    thumbnail and shows only the block. The engine builds the thumbnail on its own threads and
    repaints this component as data arrive. Message thread only.
*/
class PadClipComponent : public _ClipComponent
{
public:
    PadClipComponent(EditViewState&, engine::Clip::Ptr);
    ~PadClipComponent() override;

    void paint(juce::Graphics&) override;

    bool hasThumbnail() const { return thumbnail != nullptr; }
    bool isThumbnailFullyLoaded() const { return thumbnail != nullptr && thumbnail->isFullyLoaded(); }

private:
    void makeThumbnail();
    void drawWaveform(juce::Graphics&, engine::AudioClipBase&);

    std::unique_ptr<engine::SmartThumbnail> thumbnail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadClipComponent)
};

} // namespace Orvantis

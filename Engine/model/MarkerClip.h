#pragma once

#include "Engine/model/Clip.h"

namespace engine
{

/** A named marker on the marker track ("MARKERCLIP"): a name and a position. */
class MarkerClip : public Clip
{
public:
    MarkerClip(ClipTrack&, const juce::ValueTree&);
    ~MarkerClip() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MarkerClip)
};

} // namespace engine

#pragma once

#include "Engine/model/ClipTrack.h"

namespace engine
{

/** The edit's one marker track ("MARKERTRACK"), before all other tracks; it holds markers. */
class MarkerTrack : public ClipTrack
{
public:
    MarkerTrack(Edit&, const juce::ValueTree&);
    ~MarkerTrack() override;

    static juce::ValueTree createState(Edit&);

    bool canContainClipType(const juce::Identifier&) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MarkerTrack)
};

} // namespace engine

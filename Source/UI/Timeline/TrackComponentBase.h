#pragma once

#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The common part of the timeline's track rows (header, lane) and of the pad editor's lane:
    the view state and the track, with every value-tree callback funnelled into
    valueTreeChanged. */
class TrackComponentBase : public juce::Component, public engine::ValueTreeAllEventListener
{
public:
    TrackComponentBase(EditViewState&, engine::Track::Ptr);
    ~TrackComponentBase() override;

    EditViewState& editViewState;
    engine::Track::Ptr track;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackComponentBase)
};

} // namespace Orvantis

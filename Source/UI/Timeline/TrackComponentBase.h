#pragma once

#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The common part of the timeline's track rows (header, lane) and of the pad editor's lane:
    the view state and the track. Of the track tree's events, those that move, add or remove
    clips reach clipsChanged; the others are funnelled into valueTreeChanged. */
class TrackComponentBase : public juce::Component, public engine::ValueTreeAllEventListener
{
public:
    TrackComponentBase(EditViewState&, engine::Track::Ptr);
    ~TrackComponentBase() override;

    /** What a change below a track's tree asks of the clip components of its lane: to be placed
        again (a clip moved or was reordered) or made again (clips came, went or changed speed). */
    enum class ClipChange
    {
        positions,
        rebuild
    };

    EditViewState& editViewState;
    engine::Track::Ptr track;

protected:
    /** A lane hears here of each change below its track's tree that concerns its clip components,
        once it listens to the track's tree; a row without clips ignores them. */
    virtual void clipsChanged(ClipChange) {}

    /** The lane's grid: a one-pixel line over the whole height at every tick of the ruler. */
    void paintGrid(juce::Graphics&, juce::Colour) const;

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackComponentBase)
};

} // namespace Orvantis

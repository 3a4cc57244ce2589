#pragma once

#include "UI/Timeline/TickInfo.h"

#include <Engine/engine.h>

namespace Orvantis
{

class EditComponent;

/** The view settings of one timeline, stored in the edit under "EDITVIEWSTATE" so that they
    are saved and reloaded with the document.

    Every timeline component converts between time and pixels through it. Scrolling, zooming and
    following the playhead go through setViewRange, which never makes an undo step.
    Message thread only. */
class EditViewState
{
public:
    EditViewState(engine::Edit&, engine::SelectionManager&, EditComponent*);
    ~EditViewState();

    int timeToPixel(double time, int width) const;
    double pixelToTime(double x, int width) const;
    double getViewLength() const { return viewX2.get() - viewX1.get(); }

    /** Ticks from at or before the left edge to the last one before the right edge. */
    juce::Array<TickInfo> getTickInfos(int width) const;

    /** Writes the visible range without undo; an empty, inverted or not finite range is
        refused. */
    void setViewRange(double start, double end);

    static bool isUsableRange(double start, double end);

    juce::CachedValue<bool> showGlobalTrack, showMarkerTrack, showChordTrack, showArranger;
    juce::CachedValue<bool> drawWaveforms, showHeaders, showFooters, showMidiDevices, showWaveDevices;
    juce::CachedValue<double> viewX1, viewX2, viewY;
    juce::CachedValue<bool> MultiSelecthMode, TimeStretchMode;
    juce::CachedValue<int> showTrackEffectIndex;

    engine::Edit& edit;

    /** Upper limit of the horizontal scroll range, seconds. */
    double timelineEnd = 0.0;
    /** While the transport plays, the playhead keeps the play position in view. */
    bool followPlayhead = true;
    /** A one-shot request to bring the play position into view at the next playhead tick. */
    bool scrollToPlayheadOnce = false;
    bool& scrollToPlayhead = scrollToPlayheadOnce;

    engine::SelectionManager& selectionManager;
    /** Null where the view state serves a single lane without a timeline. */
    EditComponent* editComponent;

    juce::ValueTree state;

private:
    void writeWithoutUndo(const juce::Identifier& property, juce::CachedValue<double>& value, double newValue);
    void dropUnusableStoredRange();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditViewState)
};

} // namespace Orvantis

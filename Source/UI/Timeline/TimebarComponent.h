#pragma once

#include "UI/Timeline/EditViewState.h"
#include "UI/Timeline/LongPressTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Height of the time ruler, pixels; the playhead's head is drawn against it. */
constexpr int timeRulerHeight = 28;

/** The time ruler: ticks, time labels and the edit's markers. A click moves the transport, a
    drag selects a time range, and a long press or a right click removes the marker under the
    mouse. Message thread only. */
class TimebarComponent : public juce::Component
{
public:
    TimebarComponent(engine::Edit&, EditViewState&);
    ~TimebarComponent() override;

    /** Run by a long press or a right click; removes the marker under the mouse. */
    std::function<void()> onRightClick;

    void paint(juce::Graphics&) override;
    bool hitTest(int, int) override { return true; }
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    static constexpr int longPressMilliseconds = 500;
    static constexpr float markerHalfWidth = 6.5f;

private:
    using LongPressWatcher = LongPressTimer;

    void setRightClickEnabled(bool enabled);
    void removeMarkerUnderMouse();
    void drawTicks(juce::Graphics&);
    void drawMarkers(juce::Graphics&);
    void noteMousePosition(const juce::MouseEvent&);
    juce::Array<engine::Clip*> getMarkers() const;
    float getMarkerX(double time) const;

    engine::Edit& edit;
    EditViewState& editViewState;
    std::unique_ptr<LongPressWatcher> longPressWatcher;
    // Where the mouse was last seen by the ruler; the long press acts there.
    juce::Point<float> lastMousePosition;
    // Supplies the label font through the look-and-feel, so the ruler scales like labels do.
    juce::Label tickLabelFontSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimebarComponent)
};

} // namespace Orvantis

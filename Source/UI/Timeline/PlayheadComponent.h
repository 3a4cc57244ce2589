#pragma once

#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A transparent overlay across ruler and lanes that draws the selected range and the play
    position, lets the user drag the play position, and keeps it in view while the transport
    plays. Only the line and the head take the mouse; the lanes below get the rest.
    Message thread only. */
class PlayheadComponent : public juce::Component, private juce::Timer
{
public:
    PlayheadComponent(engine::Edit&, EditViewState&);
    ~PlayheadComponent() override;

    void paint(juce::Graphics&) override;
    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    int getPlayheadX() const { return xPosition; }

    static constexpr int timerMilliseconds = 33;

private:
    void timerCallback() override;
    void updatePosition();
    void keepPlayPositionInView(int x);
    int timeToX(double time) const;

    engine::Edit& edit;
    EditViewState& editViewState;
    int xPosition = 0;
    bool firstTick = true;
    juce::Path headPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlayheadComponent)
};

} // namespace Orvantis

#pragma once

#include "UI/Common/RestingTimer.h"
#include "UI/Timeline/EditViewState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A transparent overlay across ruler and lanes that draws the selected range and the play
    position, lets the user drag the play position, and keeps it in view while the transport
    plays. Only the line and the head take the mouse; the lanes below get the rest. While the
    transport stands it follows the moves it hears of (position, view, size) and otherwise only
    looks now and then. Message thread only. */
class PlayheadComponent : public juce::Component,
                          private juce::ChangeListener,
                          private juce::ValueTree::Listener,
                          private juce::AsyncUpdater
{
public:
    PlayheadComponent(engine::Edit&, EditViewState&);
    ~PlayheadComponent() override;

    void paint(juce::Graphics&) override;
    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void resized() override { triggerAsyncUpdate(); }

    int getPlayheadX() const { return xPosition; }
    /** Whether it only looks now and then, as while the transport stands and nobody drags. */
    bool isResting() const { return timer.isResting(); }

    static constexpr int timerMilliseconds = 33;
    static constexpr int restingMilliseconds = 250;

private:
    /** One tick; answers whether the position is moving. */
    bool followTransport();
    void changeListenerCallback(juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override { timer.wake(); }
    void updatePosition();
    void keepPlayPositionInView(int x);
    int timeToX(double time) const;

    engine::Edit& edit;
    EditViewState& editViewState;
    int xPosition = 0;
    bool firstTick = true;
    juce::Path headPath;
    RestingTimer timer{timerMilliseconds, restingMilliseconds, [this] { return followTransport(); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlayheadComponent)
};

} // namespace Orvantis

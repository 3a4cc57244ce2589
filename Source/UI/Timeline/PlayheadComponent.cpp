/*
 * Shows the play position and the selected range, and turns drags into transport moves. Messages
 * from the transport and the view state do no drawing themselves; they wake the timer, whose tick
 * goes through followTransport and updatePosition to keepPlayPositionInView. xPosition is the last
 * position worked out, shared by painting, hit testing and the repaint margins, so it changes only
 * together with headPath in updatePosition.
 */
#include "UI/Timeline/PlayheadComponent.h"

#include "Edit/EditHelper.h"
#include "UI/Timeline/TimebarComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour playheadColour(0xff044a78);
const juce::Colour playheadSideColour(0x1a044a78);
const juce::Colour selectedRangeColour(juce::Colours::white.withAlpha((juce::uint8) 0x4c));
constexpr float headHalfWidth = 6.5f;
constexpr int repaintMargin = 13;
constexpr double leadFraction = 0.05;   // the play position stands this far from the left edge
constexpr double followFraction = 0.95; // past this part of the width the view jumps
} // namespace

PlayheadComponent::PlayheadComponent(engine::Edit& e, EditViewState& evs) : edit(e), editViewState(evs)
{
    setInterceptsMouseClicks(true, false);
    edit.getTransport().addChangeListener(this);
    edit.getTransport().positionMoved.addChangeListener(this);
    editViewState.state.addListener(this);
    timer.start();
}

PlayheadComponent::~PlayheadComponent()
{
    // The timer and a pending update both call back into this object, so they are stopped before
    // the listeners are taken off.
    timer.stop();
    cancelPendingUpdate();
    editViewState.state.removeListener(this);
    edit.getTransport().positionMoved.removeChangeListener(this);
    edit.getTransport().removeChangeListener(this);
}

int PlayheadComponent::timeToX(double time) const
{
    // A time outside the view gives a value below 0 or above the width, which
    // keepPlayPositionInView needs to notice that the position has left. With a view of 10 to 20 s
    // on 800 pixels, 15 s gives 400.
    return juce::roundToInt(getWidth() * (time - editViewState.viewX1.get()) / editViewState.getViewLength());
}

void PlayheadComponent::paint(juce::Graphics& g)
{
    constexpr auto R = (float) timeRulerHeight;
    const auto range = EditHelper::getSelectedRange(edit);

    // A range without length counts as no selection; a click on the ruler sets 0 to 0 for this.
    if (!edit.getTrackList().isEmpty() && range.getStart() < range.getEnd())
    {
        const auto x1 = timeToX(range.getStart()), x2 = timeToX(range.getEnd());
        g.setColour(selectedRangeColour);
        g.fillRect(x1, timeRulerHeight, x2 - x1, getHeight());
    }

    const auto top = (float) (timeRulerHeight - 1), bottom = (float) getHeight();
    g.setColour(playheadColour);
    g.drawVerticalLine(xPosition, top, bottom);
    g.setColour(playheadSideColour);
    g.drawVerticalLine(xPosition - 1, top, bottom);
    g.drawVerticalLine(xPosition + 1, top, bottom);

    const auto u = (float) xPosition + 0.5f;
    juce::Path head;
    head.startNewSubPath(u - headHalfWidth, R - 17);
    head.lineTo(u - headHalfWidth, R - headHalfWidth);
    head.lineTo(u, R);
    head.lineTo(u + headHalfWidth, R - headHalfWidth);
    head.lineTo(u + headHalfWidth, R - 17);
    head.closeSubPath();
    g.setColour(playheadColour);
    g.fillPath(head);
}

bool PlayheadComponent::hitTest(int x, int y)
{
    // Takes the line with one pixel on either side, and the tip of the head. Every other point is
    // refused, so the mouse reaches what lies below the overlay.
    return std::abs(x - xPosition) < 2 || headPath.contains((float) x, (float) y);
}

bool PlayheadComponent::followTransport()
{
    if (firstTick)
    {
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        firstTick = false;
    }

    updatePosition();
    const auto& transport = edit.getTransport();
    return transport.isPlaying() || transport.isUserDragging() || editViewState.scrollToPlayheadOnce;
}

void PlayheadComponent::updatePosition()
{
    const auto x = timeToX(edit.getTransport().getCurrentPosition());

    if (x != xPosition)
    {
        // One strip covers the old and the new place, otherwise the old line would stay on screen.
        // A move from 100 to 110 repaints 87 to 123, wide enough for the head on both sides.
        const auto left = std::max(0, std::min(xPosition, x) - repaintMargin);
        const auto right = std::min(getWidth(), std::max(xPosition, x) + repaintMargin);
        repaint(left, 0, right - left, getHeight());
        xPosition = x;

        constexpr auto R = (float) timeRulerHeight;
        const auto u = (float) x + 0.5f;
        headPath.clear();
        headPath.addTriangle(u - headHalfWidth, R - headHalfWidth, u, R, u + headHalfWidth, R - headHalfWidth);
    }

    // Runs even when the pixel has not changed, since a one-shot request has to be served while
    // the transport stands still.
    keepPlayPositionInView(x);
}

void PlayheadComponent::keepPlayPositionInView(int x)
{
    const auto& transport = edit.getTransport();

    if (!((editViewState.followPlayhead && transport.isPlaying()) || editViewState.scrollToPlayheadOnce))
        return;

    const auto width = getWidth();

    // With a view of 0 to 100 s on 1000 pixels, a position of 96 s gives x = 960, past the limit
    // of 950. The view jumps to 91 to 191 s and timelineEnd becomes 191, the new right edge. A
    // jump back to the left leaves timelineEnd alone.
    if (x < 0 || x > followFraction * width)
    {
        const auto position = transport.getCurrentPosition();
        const auto span = editViewState.getViewLength();
        const auto start = std::max(0.0, position - leadFraction * span);
        editViewState.setViewRange(start, start + span);

        if (x > followFraction * width)
            editViewState.timelineEnd = position + followFraction * editViewState.getViewLength();
    }

    // Cleared even if the view did not move: a position that was already in view has met the
    // request.
    editViewState.scrollToPlayheadOnce = false;
}

void PlayheadComponent::mouseDown(const juce::MouseEvent&)
{
    auto& transport = edit.getTransport();

    if (!transport.isRecording())
        transport.setUserDragging(true);
}

void PlayheadComponent::mouseDrag(const juce::MouseEvent& e)
{
    auto& transport = edit.getTransport();

    if (transport.isRecording())
        return;

    transport.setCurrentPosition(editViewState.pixelToTime(e.x, getWidth()));
    // Moves the line with the mouse at once instead of at the next tick.
    updatePosition();
}

void PlayheadComponent::mouseUp(const juce::MouseEvent&)
{
    auto& transport = edit.getTransport();

    if (!transport.isRecording())
        transport.setUserDragging(false);
}

} // namespace Orvantis

/*
 * Paints the ruler and sorts mouse input into clicks, range drags and marker removal. Each press
 * starts the long-press timer; what happens next depends on whether the mouse moves, which button
 * is released and whether the timer fires first. The timer's tick carries no mouse event, so the
 * handlers store the position that removeMarkerUnderMouse later reads. Ticks, markers and mouse
 * positions all go through the view range in EditViewState, using the ruler's own width.
 */
#include "UI/Timeline/TimebarComponent.h"

#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

namespace
{
const juce::Colour rulerBackground(0xffebebeb);
const juce::Colour tickColour(0xffc3c3c3);
const juce::Colour bottomLineColour(0xff999999);
const juce::Colour markerColour(0xff0071bc);

int getTickLength(int level)
{
    return level == 3 ? 20 : (level == 2 ? 10 : 5);
}

int getDragDistance(const juce::MouseEvent& e)
{
    return juce::roundToInt(e.position.x - e.mouseDownPosition.x);
}
} // namespace

TimebarComponent::TimebarComponent(engine::Edit& e, EditViewState& evs) : edit(e), editViewState(evs)
{
    setRightClickEnabled(true);
    onRightClick = [this] { removeMarkerUnderMouse(); };
    tickLabelFontSource.setFont(juce::Font(16.0f));
}

TimebarComponent::~TimebarComponent() = default;

void TimebarComponent::setRightClickEnabled(bool enabled)
{
    if (!enabled)
    {
        // Destroying the watcher also ends a press in progress. The mouse handlers therefore test
        // it for null.
        longPressWatcher.reset();
        return;
    }

    longPressWatcher = std::make_unique<LongPressWatcher>();
    // Looks up onRightClick when the timer fires, so a handler assigned later is used and an empty
    // one does no harm.
    longPressWatcher->onLongPress = [this]
    {
        if (onRightClick)
            onRightClick();
    };
}

void TimebarComponent::paint(juce::Graphics& g)
{
    g.fillAll(rulerBackground);
    drawTicks(g);
    g.setColour(bottomLineColour);
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
    drawMarkers(g);
}

void TimebarComponent::drawTicks(juce::Graphics& g)
{
    const auto height = getHeight();
    const auto textColour = [this]
    {
        // Another look-and-feel may be set, which has no scheme colours; the label text colour
        // then takes over.
        if (auto* lf = dynamic_cast<OrvantisLookAndFeel*>(&getLookAndFeel()))
            return lf->getSchemeColour(OrvantisLookAndFeel::UIColour::defaultText);
        return findColour(juce::Label::textColourId);
    }();
    g.setFont(getLookAndFeel().getLabelFont(tickLabelFontSource));

    for (const auto& tick : editViewState.getTickInfos(getWidth()))
    {
        const auto length = getTickLength(tick.level);
        g.setColour(tickColour);
        g.fillRect(tick.x, height - length, 2, length);

        if (tick.level == 3)
        {
            g.setColour(textColour);
            g.drawText(formatTime(tick.time, true), tick.x + 3, 0, 70, height, juce::Justification::centredLeft, false);
        }
    }
}

juce::Array<engine::Clip*> TimebarComponent::getMarkers() const
{
    if (auto* markerTrack = edit.getMarkerTrack())
        return markerTrack->getClips();

    // Without a marker track the list is empty, so drawing and removal simply find nothing.
    return {};
}

float TimebarComponent::getMarkerX(double time) const
{
    // The same formula as PlayheadComponent::timeToX, so a marker and the playhead at the same
    // time share a pixel. Both must be changed together.
    return (float) juce::roundToInt(getWidth() * (time - editViewState.viewX1.get()) / editViewState.getViewLength());
}

void TimebarComponent::drawMarkers(juce::Graphics& g)
{
    const auto h = (float) timeRulerHeight;
    g.setColour(markerColour);

    for (auto* marker : getMarkers())
    {
        const auto x = getMarkerX(marker->getPosition().getStart()) + 0.5f;
        juce::Path diamond;
        diamond.addQuadrilateral(x, h - 24, x - markerHalfWidth, h - 14, x, h - 4, x + markerHalfWidth, h - 14);
        g.fillPath(diamond);
    }
}

void TimebarComponent::noteMousePosition(const juce::MouseEvent& e)
{
    lastMousePosition = e.position;
}

void TimebarComponent::mouseDown(const juce::MouseEvent& e)
{
    noteMousePosition(e);

    if (longPressWatcher != nullptr)
        longPressWatcher->startTimer(longPressMilliseconds);
}

void TimebarComponent::mouseDrag(const juce::MouseEvent& e)
{
    noteMousePosition(e);
    const auto dx = getDragDistance(e);

    // A shift of one pixel is still a click and leaves the long press running; from two pixels on
    // it is a drag. mouseUp draws the same limit.
    if (std::abs(dx) < 2)
        return;

    // A range drag is never a long press, wherever it goes.
    if (longPressWatcher != nullptr)
        longPressWatcher->stopTimer();

    const auto width = getWidth();
    // e.x - dx leads back to the press: pressed at 100 and now at 160, dx is 60 and the range runs
    // from pixel 100 to 160.
    EditHelper::setSelectedRange(edit, editViewState.pixelToTime(e.x - dx, width),
                                 editViewState.pixelToTime(e.x, width));

    // The range is painted by PlayheadComponent, not by the ruler, so repainting the ruler alone
    // would not show it.
    if (auto* parent = getParentComponent())
        parent->repaint();
}

void TimebarComponent::mouseUp(const juce::MouseEvent& e)
{
    noteMousePosition(e);

    // Returns before the timer is stopped, and this is how a right click removes a marker:
    // released after 100 ms, it still gets the tick at 500 ms. The selection and the play position
    // stay as they are.
    if (e.mods.isRightButtonDown())
        return;

    if (longPressWatcher != nullptr)
        longPressWatcher->stopTimer();

    // A drag has already set its range, which the code below would clear.
    if (std::abs(getDragDistance(e)) > 1)
        return;

    EditHelper::setSelectedRange(edit, 0.0, 0.0);

    if (auto* parent = getParentComponent())
        parent->repaint();

    auto& transport = edit.getTransport();

    if (!transport.isRecording())
        transport.setCurrentPosition(editViewState.pixelToTime(e.x, getWidth()));
}

void TimebarComponent::removeMarkerUnderMouse()
{
    const auto mouseX = lastMousePosition.x;

    for (auto* marker : getMarkers())
    {
        const auto x = getMarkerX(marker->getPosition().getStart());

        // A marker at x = 200 answers from 193.5 to 206.5, the width of its diamond. The first hit
        // ends the search, so one press removes at most one of several overlapping markers.
        if (x - markerHalfWidth <= mouseX && mouseX <= x + markerHalfWidth)
        {
            marker->removeFromParentTrack();
            repaint();
            return;
        }
    }
}

} // namespace Orvantis

/*
 * Paints a clip's block and turns mouse gestures on it into edits. mouseDown records the grabbed
 * area and the starting state in `press`, and mouseDrag and mouseUp act on that record. Trims,
 * fades, level and range selection are written while dragging, whereas moves and time stretches
 * only shift or resize components until mouseUp writes them to the clips. Moves and stretches act
 * on a set of components taken from the edit component, or on this clip alone when that gives
 * none. A right click or long press normally switches to level-adjust mode, in which only the
 * level areas can be grabbed.
 */
#include "UI/Timeline/ClipComponent.h"

#include "Core/AssetUtility.h"
#include "Core/FileUtilities.h"
#include "Core/IDs.h"
#include "Edit/EditHelper.h"
#include "UI/Common/DialogService.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include <cmath>

namespace Orvantis
{

namespace
{
const juce::Colour clipColours[] = {{128, 166, 208}, {73, 139, 205}, {48, 145, 111},  {124, 182, 124}, {206, 174, 77},
                                    {214, 116, 0},   {211, 76, 95},  {226, 154, 190}, {179, 117, 179}};
// Paired by index with clipColours. Both tables need nine entries, because the getters clamp the
// index to 0 to 8.
const juce::Colour clipFrameColours[] = {{0, 113, 188}, {31, 96, 161}, {0, 83, 54},    {47, 123, 47}, {165, 135, 44},
                                         {133, 71, 0},  {126, 0, 16},  {180, 78, 129}, {128, 57, 128}};
constexpr int edgeWidth = 10, fadeHandleSize = 10, combineStripWidth = 2;
constexpr double minimumSpeedRatio = 0.1, maximumSpeedRatio = 10.0;

// Both positions are relative to this component at the time of the event, so the difference stays
// the distance from the press even when the component has moved under the mouse.
int roundedDistance(const juce::MouseEvent& e, bool vertical = false)
{
    return juce::roundToInt(vertical ? e.position.y - e.mouseDownPosition.y : e.position.x - e.mouseDownPosition.x);
}

// How far the mouse went on the screen since the press; the component itself may have moved.
int screenDistanceX(const juce::MouseEvent& e)
{
    return e.getScreenX() - e.getMouseDownScreenX();
}

bool isStereoTrack(const engine::Track* track)
{
    return track != nullptr && (bool) track->state.getProperty(IDs::stereo, false);
}

// Gives -1 when the component is null, is no TrackComponent or is not in the array.
int indexOfLane(const juce::Array<TrackComponent*>& lanes, juce::Component* lane)
{
    return lanes.indexOf(dynamic_cast<TrackComponent*>(lane));
}
} // namespace

ClipComponent::ClipComponent(EditViewState& evs, engine::Clip::Ptr c) : editViewState(evs), clip(std::move(c))
{
    // Keeps a viewport around the lanes from scrolling when a drag starts on a clip.
    setViewportIgnoreDragFlag(true);
    setRightClickEnabled(true);
    onRightClick = [this] { enterLevelAdjustMode(); };
    levelHandleImage = getImageFromAssets("Icons/Clip_LevelAdjustHandle.png");
}

ClipComponent::~ClipComponent() = default;

// Sets up the long press that stands in for a right click: mouseDown starts the watcher's timer,
// and a drag of more than half a pixel or the release stops it. onRightClick is looked up when the
// press fires, so a handler assigned later is the one that runs.
void ClipComponent::setRightClickEnabled(bool enabled)
{
    longPressWatcher.reset();

    if (!enabled)
        return;

    longPressWatcher = std::make_unique<LongPressWatcher>();
    longPressWatcher->onLongPress = [this]
    {
        if (onRightClick)
            onRightClick();
    };
}

// An index of -1, which getAudioTrackIndex gives for a clip on no audio track, takes the first
// colour; indices above 8 share the last.
juce::Colour ClipComponent::getClipColour(int audioTrackIndex)
{
    return clipColours[juce::jlimit(0, 8, audioTrackIndex)];
}

juce::Colour ClipComponent::getClipFrameColour(int audioTrackIndex)
{
    return clipFrameColours[juce::jlimit(0, 8, audioTrackIndex)];
}

int ClipComponent::ClipCompoOrderSorter::compareElements(const ClipComponent* a, const ClipComponent* b)
{
    const auto startA = a->getClip().getPosition().getStart(), startB = b->getClip().getPosition().getStart();
    return startA < startB ? -1 : (startB < startA ? 1 : 0);
}

//==============================================================================
int ClipComponent::getAudioTrackIndex() const
{
    auto* audioTrack = dynamic_cast<engine::AudioTrack*>(clip->getTrack());
    return audioTrack != nullptr ? engine::getAudioTracks(clip->edit).indexOf(audioTrack) : -1;
}

bool ClipComponent::isTrackFolded() const
{
    auto* track = clip->getTrack();
    return track != nullptr && track->hidden.get();
}

bool ClipComponent::isSelected() const
{
    return editViewState.selectionManager.isSelected(clip.get());
}

// The lane's width is what the visible time span covers, so it is the scale for every conversion
// between pixels and seconds here. A clip without a parent falls back to its own width.
int ClipComponent::getLaneWidth() const
{
    auto* lane = getParentComponent();
    return lane != nullptr ? lane->getWidth() : getWidth();
}

// The fades as drawn: when both together exceed the clip, each is scaled down to share it.
double ClipComponent::getDrawnFadeLength(bool fadeInSide) const
{
    auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get());

    if (audio == nullptr)
        return 0.0;

    const auto fadeIn = audio->getFadeIn(), fadeOut = audio->getFadeOut(), length = clip->getPosition().getLength();
    const auto fade = fadeInSide ? fadeIn : fadeOut;
    // Fades of 3 and 2 s on a clip of 4 s are drawn as 3 * 4 / 5 = 2.4 s and 1.6 s, which meet
    // exactly. The clip's own fade values are left alone.
    return fadeIn + fadeOut > length && fadeIn + fadeOut > 0.0 ? fade * length / (fadeIn + fadeOut) : fade;
}

// Maps gain to a height share from the bottom: +6 dB is 1, 0 dB is exp(-0.3), about 0.74, and -100
// dB or less is 0. dragLevel uses the inverse formula, so the two must be changed together or the
// line would not follow the mouse.
double ClipComponent::getLevelPosition(float gainDb)
{
    return juce::Decibels::decibelsToGain(gainDb, -100.0f) > 0.0f ? std::exp((gainDb - 6.0) / 20.0) : 0.0;
}

// Finds a clip on the same audio track whose facing edge lies within combineTolerance of this
// clip's edge, be it a small gap or a small overlap. The first match in track order is returned,
// and null means there is nothing to combine with.
engine::Clip* ClipComponent::findNeighbour(bool leftSide) const
{
    auto* track = clip->getTrack();

    if (track == nullptr || dynamic_cast<engine::AudioTrack*>(track) == nullptr)
        return nullptr;

    const auto position = clip->getPosition();

    for (auto* other : track->getClips())
    {
        if (other == clip.get())
            continue;

        const auto otherPosition = other->getPosition();
        const auto gap =
            leftSide ? otherPosition.getEnd() - position.getStart() : otherPosition.getStart() - position.getEnd();

        if (std::abs(gap) <= combineTolerance)
            return other;
    }

    return nullptr;
}

// The one source of geometry for drawing, hit-testing and cursors, in this component's
// coordinates. An empty rectangle means the area does not exist at present, and since it contains
// no point, getAreaType passes over it.
juce::Rectangle<int> ClipComponent::getAreaBounds(AreaType area) const
{
    const auto w = getWidth(), h = getHeight();
    const auto isAudio = dynamic_cast<engine::AudioClipBase*>(clip.get()) != nullptr;

    // In this mode every area but the two level ones is empty, so the clip can't be moved or
    // trimmed by accident. At 0 dB and a height of 100 the line is centred on y = 26, from 23 to
    // 29, and the handle spans 16 to 35.
    if (levelAdjustMode)
    {
        auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get());
        const auto p = audio != nullptr ? getLevelPosition(audio->getGainDB()) : 0.0;
        const auto yL = juce::roundToInt(h * (1.0 - p));

        if (area == areaLevelLine)
            return {0, yL - 3, w, 7};
        if (area == areaLevelHandle)
            return {(w - 24) / 2, yL - 10, 24, 20};
        return {};
    }

    const auto span = editViewState.getViewLength();
    const auto laneWidth = getLaneWidth();

    switch (area)
    {
        case areaBody:
            return {0, 0, w, h};
        case areaMove:
            return {0, 0, w, h / 2};
        case areaLeftEdge:
            return {0, 0, edgeWidth, h};
        case areaRightEdge:
            return {w - edgeWidth, 0, edgeWidth, h};
        case areaFadeIn:
            // The handle's left side marks the end of the fade: 0.5 s in a lane of 1000 pixels
            // showing 10 s puts it at x = 50. The fade-out handle mirrors this with its right
            // side.
            return isAudio ? juce::Rectangle<int>(juce::roundToInt(laneWidth * getDrawnFadeLength(true) / span), 0,
                                                  fadeHandleSize, fadeHandleSize)
                           : juce::Rectangle<int>();
        case areaFadeOut:
            return isAudio ? juce::Rectangle<int>(w - fadeHandleSize -
                                                      juce::roundToInt(laneWidth * getDrawnFadeLength(false) / span),
                                                  0, fadeHandleSize, fadeHandleSize)
                           : juce::Rectangle<int>();
        case areaCombineLeft:
            return isAudio && findNeighbour(true) != nullptr ? juce::Rectangle<int>(0, 0, combineStripWidth, h)
                                                             : juce::Rectangle<int>();
        case areaCombineRight:
            return isAudio && findNeighbour(false) != nullptr
                       ? juce::Rectangle<int>(w - combineStripWidth, 0, combineStripWidth, h)
                       : juce::Rectangle<int>();
        case areaNone:
        case areaLevelLine:
        case areaLevelHandle:
            break;
    }

    return {};
}

ClipComponent::AreaType ClipComponent::getAreaType(int x, int y) const
{
    // The order is the priority where areas overlap. The fade handles and the 2-pixel combine
    // strips lie on the 10-pixel edges and would be unreachable if tested after them. areaBody
    // covers the whole clip and comes last, so in practice it means the lower half.
    for (auto area : {areaFadeIn, areaFadeOut, areaCombineLeft, areaCombineRight, areaLeftEdge, areaRightEdge,
                      areaLevelHandle, areaLevelLine, areaMove, areaBody})
        if (getAreaBounds(area).contains(x, y))
            return area;

    return areaNone;
}

juce::Array<ClipComponent*> ClipComponent::getSiblingComponents() const
{
    juce::Array<ClipComponent*> siblings;

    if (auto* parent = getParentComponent())
        for (auto* child : parent->getChildren())
            if (auto* other = dynamic_cast<ClipComponent*>(child); other != nullptr && other != this)
                siblings.add(other);

    return siblings;
}

//==============================================================================
void ClipComponent::setLevelAdjustMode(bool shouldAdjust)
{
    if (levelAdjustMode == shouldAdjust)
        return;

    levelAdjustMode = shouldAdjust;
    repaint();
}

// Without an edit component no other lanes can be reached, so only this clip leaves the mode.
void ClipComponent::resetLevelAdjustModeEverywhere()
{
    if (auto* editComponent = editViewState.editComponent)
        TrackComponent::restLevelAdjustMode(*editComponent);
    else
        setLevelAdjustMode(false);
}

void ClipComponent::enterLevelAdjustMode()
{
    if (levelAdjustMode)
        return;

    // The reset must come before the flag is set, since it can clear this clip's flag as well.
    resetLevelAdjustModeEverywhere();
    levelAdjustMode = true;
    editViewState.selectionManager.deselectAll();
    editViewState.selectionManager.selectOnly(clip.get());
    repaint();
}

//==============================================================================
void ClipComponent::mouseMove(const juce::MouseEvent& e)
{
    if (isTrackFolded())
    {
        setMouseCursor(juce::MouseCursor::NormalCursor);
        return;
    }

    switch (getAreaType(e.x, e.y))
    {
        case areaMove:
            setMouseCursor(juce::MouseCursor::DraggingHandCursor);
            break;
        case areaLeftEdge:
            // dragLeftEdge does nothing in time-stretch mode, so the cursor offers no resize
            // there.
            setMouseCursor(editViewState.TimeStretchMode.get() ? juce::MouseCursor::NormalCursor
                                                               : juce::MouseCursor::LeftRightResizeCursor);
            break;
        case areaRightEdge:
            setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
            break;
        case areaLevelLine:
        case areaLevelHandle:
            setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
            break;
        case areaFadeIn:
        case areaFadeOut:
        case areaCombineLeft:
        case areaCombineRight:
            setMouseCursor(juce::MouseCursor::PointingHandCursor);
            break;
        case areaNone:
        case areaBody:
            setMouseCursor(juce::MouseCursor::NormalCursor);
            break;
    }
}

// Reads press.mouseDownArea, so mouseDown must have filled it in. A press on a clip that is
// already selected keeps the whole selection, which lets a drag move all selected clips together.
void ClipComponent::updateSelectionAtPress(const juce::MouseEvent& e)
{
    auto& selection = editViewState.selectionManager;

    // Only adds. Taking a selected clip out again waits for mouseUp, when it is known that the
    // press was a click and not the start of a drag.
    if (e.mods.isCommandDown() || editViewState.MultiSelecthMode.get())
    {
        selection.addToSelection(clip.get());
        return;
    }

    // When the clip's track is selected, the track selection is kept for a stretch: selecting the
    // clip would replace it, and getStretchSet could no longer fall back to the clips of the
    // selected track.
    if (editViewState.TimeStretchMode.get() && press.mouseDownArea == areaRightEdge &&
        EditHelper::getSelectedAudioTracks(clip->edit, selection)
            .contains(dynamic_cast<engine::AudioTrack*>(clip->getTrack())))
        return;

    if (!isSelected())
        selection.selectOnly(clip.get());
}

// Needs the edit component, whose dialog service doCombine is given; without one the press on the
// strip combines nothing.
void ClipComponent::combineWithNeighbour(bool leftSide)
{
    auto* editComponent = editViewState.editComponent;
    auto* neighbour = findNeighbour(leftSide);

    if (editComponent != nullptr && neighbour != nullptr)
        EditHelper::doCombine(clip->edit, juce::Array<engine::Clip*>{clip.get(), neighbour},
                              editComponent->getDialogService(), [] {});
}

void ClipComponent::mouseDown(const juce::MouseEvent& e)
{
    if (isTrackFolded())
        return;

    if (e.mods.isPopupMenu())
    {
        if (onRightClick)
            onRightClick();
        return;
    }

    // A press on a clip that is not being level-adjusted ends the mode elsewhere, while a press on
    // the adjusted clip keeps it so that its line can be dragged.
    if (!levelAdjustMode)
        resetLevelAdjustModeEverywhere();

    // Taken before updateSelectionAtPress changes the selection; mouseUp needs the earlier state
    // to tell whether a click should deselect.
    press.wasSelectedAtMouseDown = isSelected();
    press.mouseDownArea = getAreaType(e.x, e.y);
    press.positionAtMouseDown = clip->getPosition();
    // Remembered because dragMove may hand this component to another lane, while finishMove must
    // count tracks from the lane where the press began.
    press.parentAtMouseDown = getParentComponent();
    press.mouseDownPosition = e.getPosition();

    if (auto* parent = getParentComponent())
    {
        // Brought to the front of its lane, so a dragged clip passes over the others.
        parent->removeChildComponent(this);
        parent->addAndMakeVisible(this);
    }

    updateSelectionAtPress(e);

    if (press.mouseDownArea == areaCombineLeft || press.mouseDownArea == areaCombineRight)
        combineWithNeighbour(press.mouseDownArea == areaCombineLeft);

    if (longPressWatcher != nullptr)
        longPressWatcher->startTimer(longPressMilliseconds);
}

void ClipComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (isTrackFolded())
        return;

    // A press that starts to move is a drag, so it must no longer turn into a long press. The half
    // pixel lets a finger or pen tremble slightly.
    if (longPressWatcher != nullptr && longPressWatcher->isTimerRunning() &&
        e.position.getDistanceFrom(e.mouseDownPosition) > 0.5f)
        longPressWatcher->stopTimer();

    const auto dx = roundedDistance(e);

    switch (press.mouseDownArea)
    {
        case areaBody:
            dragRange(e, dx);
            break;
        case areaMove:
            dragMove(e);
            break;
        case areaLeftEdge:
            dragLeftEdge(dx);
            break;
        case areaRightEdge:
            dragRightEdge(dx);
            break;
        case areaFadeIn:
        case areaFadeOut:
            if (auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get()))
            {
                const auto span = editViewState.getViewLength();
                const auto laneWidth = getLaneWidth();

                // The mouse's distance from the clip's own edge becomes the fade length: x = 50 in
                // a lane of 1000 pixels showing 10 s gives 0.5 s.
                if (press.mouseDownArea == areaFadeIn)
                    audio->setFadeIn(span * e.x / laneWidth);
                else
                    audio->setFadeOut(span * (getWidth() - e.x) / laneWidth);

                repaint();
            }
            break;
        case areaLevelLine:
        case areaLevelHandle:
            dragLevel(e);
            break;
        case areaNone:
        case areaCombineLeft:
        case areaCombineRight:
            break;
    }
}

// Selects a time range from the press to the mouse and leaves the clip where it is. Adding getX()
// turns clip pixels into lane pixels, which pixelToTime works on together with the lane's width.
// Drags below two pixels are ignored so that a slightly shaky click sets no range.
void ClipComponent::dragRange(const juce::MouseEvent& e, int dx)
{
    if (std::abs(dx) < 2)
        return;

    const auto laneWidth = getLaneWidth();
    EditHelper::setSelectedRange(clip->edit, editViewState.pixelToTime(getX() + press.mouseDownPosition.x, laneWidth),
                                 editViewState.pixelToTime(getX() + e.x, laneWidth));

    if (auto* lane = getParentComponent())
        if (auto* row = lane->getParentComponent())
            row->repaint();

    repaint();
}

void ClipComponent::dragLeftEdge(int dx)
{
    if (editViewState.TimeStretchMode.get())
        return;

    const auto start = press.positionAtMouseDown.getStart(), end = press.positionAtMouseDown.getEnd(),
               offset = press.positionAtMouseDown.getOffset();
    // The start can't go before time zero or before the beginning of the source, nor closer to the
    // end than minimumLength. With start 4, offset 1 and a drag of -2 s, dt stops at -1, giving
    // start 3 and offset 0.
    const auto dt = juce::jlimit(-std::min(offset, start), end - minimumLength - start,
                                 editViewState.getViewLength() * dx / getLaneWidth());
    // Start and offset shift together, so the audio stays at its place in time while the edge
    // moves. Both are based on the position at the press, because dx is the total distance and
    // would otherwise be added again on each drag event.
    clip->setPosition({{start + dt, end}, offset + dt});
}

void ClipComponent::dragRightEdge(int dx)
{
    const auto span = editViewState.getViewLength();
    const auto laneWidth = getLaneWidth();

    if (!editViewState.TimeStretchMode.get())
    {
        const auto start = press.positionAtMouseDown.getStart();
        const auto end = std::max(start + minimumLength, press.positionAtMouseDown.getEnd() + span * dx / laneWidth);
        clip->setPosition({{start, end}, press.positionAtMouseDown.getOffset()});
        return;
    }

    // Only the components are resized here. The clips keep their old lengths until finishStretch,
    // so each drag event computes the ratio from the same starting point and does not stack it on
    // the last one.
    const auto set = getStretchSet();
    const auto ratio = getStretchRatio(set, dx);

    for (auto* component : set)
        component->setSize(juce::roundToInt(laneWidth * component->getClip().getPosition().getLength() * ratio / span),
                           component->getHeight());
}

void ClipComponent::dragLevel(const juce::MouseEvent& e)
{
    auto* audio = dynamic_cast<engine::AudioClipBase*>(clip.get());

    if (audio == nullptr)
        return;

    const auto h = (double) getHeight();
    // The share of the height is capped at 1, so dragging above the clip stops at +6 dB. At half
    // height the gain is 20 * ln(0.5) + 6, about -7.9 dB; at or below the bottom it is -100 dB,
    // since the logarithm has no value there.
    const auto p = std::min(1.0, (h - e.y) / h);
    audio->setGainDB(p > 0.0 ? (float) (20.0 * std::log(p) + 6.0) : -100.0f);
    repaint();
}

//==============================================================================
juce::Array<TrackComponent*> ClipComponent::getLanes() const
{
    if (auto* editComponent = editViewState.editComponent)
        return editComponent->getTrackComponents();

    if (auto* lane = dynamic_cast<TrackComponent*>(getParentComponent()))
        return {lane};

    return {};
}

juce::Array<ClipComponent*> ClipComponent::getMovingSet()
{
    juce::Array<ClipComponent*> set;

    if (auto* editComponent = editViewState.editComponent)
        set = editComponent->getSelectedClipComponents();

    if (set.isEmpty())
        set.add(this);

    return set;
}

// The selected clips come first, then the clips of the selected track, then this clip alone, so
// the set is never empty.
juce::Array<ClipComponent*> ClipComponent::getStretchSet()
{
    juce::Array<ClipComponent*> set;

    if (auto* editComponent = editViewState.editComponent)
    {
        set = editComponent->getSelectedClipComponents();

        if (set.isEmpty())
            set = editComponent->getClipComponentsInSelectedTrack();
    }

    if (set.isEmpty())
        set.add(this);

    return set;
}

// The ratio of the grabbed clip's new length to its old one, kept so that every clip of the set
// stays within the engine's speed limits and so plays exactly its stretched length.
double ClipComponent::getStretchRatio(const juce::Array<ClipComponent*>& set, int dx) const
{
    // The old width comes from the clip's length, not from getWidth(), because dragRightEdge has
    // already resized the component.
    const auto w0 = juce::roundToInt(getLaneWidth() * clip->getPosition().getLength() / editViewState.getViewLength());

    if (w0 <= 0)
        return 1.0;

    auto lowest = 0.0, highest = std::numeric_limits<double>::max();

    for (auto* component : set)
        if (auto* audio = dynamic_cast<engine::AudioClipBase*>(&component->getClip()))
        {
            // finishStretch divides each speed by the ratio, so these bounds keep the new speed
            // between 0.1 and 10. For speeds 1 and 2 the ratio may run from 0.2 to 10; a clip 400
            // pixels wide dragged by 200 gives 1.5.
            lowest = std::max(lowest, audio->getSpeedRatio() / maximumSpeedRatio);
            highest = std::min(highest, audio->getSpeedRatio() / minimumSpeedRatio);
        }

    return juce::jlimit(lowest, std::max(lowest, highest), (double) (w0 + dx) / w0);
}

TrackComponent* ClipComponent::getLaneUnderMouse(const juce::MouseEvent& e) const
{
    const auto screen = e.getScreenPosition();

    for (auto* lane : getLanes())
        if (lane->getScreenBounds().contains(screen))
            return lane;

    return nullptr;
}

// Returns how many audio tracks the moving set shifts, negative for up. The mouse picks the target
// lane, and a release below the last lane counts as that lane.
int ClipComponent::getTrackIndexDiff(juce::Component* originalLane, const juce::MouseEvent& e)
{
    const auto lanes = getLanes();
    const auto i0 = indexOfLane(lanes, originalLane);

    if (i0 < 0)
        return 0;

    auto target = i0;
    const auto screen = e.getScreenPosition();
    auto* under = getLaneUnderMouse(e);

    if (under != nullptr && under != originalLane)
        target = lanes.indexOf(under);
    else if (under == nullptr && !lanes.isEmpty() && screen.y >= lanes.getLast()->getScreenBounds().getBottom())
        target = lanes.size() - 1;

    const auto audioTracks = engine::getAudioTracks(clip->edit);
    auto lo = audioTracks.size(), hi = -1;

    for (auto* component : getMovingSet())
    {
        const auto index = audioTracks.indexOf(dynamic_cast<engine::AudioTrack*>(component->getClip().getTrack()));
        lo = std::min(lo, index);
        hi = std::max(hi, index);
    }

    if (hi < 0)
        return 0;

    // Clamped so that the topmost and bottommost clips of the set both stay on existing tracks.
    // With five tracks and clips on tracks 1 and 3, counted from 0, a drag by 3 down becomes
    // min(3, 4 - 3) = 1.
    return std::max(-lo, std::min(target - i0, audioTracks.size() - 1 - hi));
}

void ClipComponent::dragMove(const juce::MouseEvent& e)
{
    if (std::abs(roundedDistance(e)) < 2)
        return;

    auto set = getMovingSet();
    const auto lanes = getLanes();
    auto* laneUnderMouse = getLaneUnderMouse(e);
    // Counted from the lane the component is in now, since earlier drag events may already have
    // moved it. This differs from getTrackIndexDiff, which counts from the lane at the press.
    const auto laneDiff = laneUnderMouse != nullptr && laneUnderMouse != getParentComponent()
                              ? lanes.indexOf(laneUnderMouse) - indexOfLane(lanes, getParentComponent())
                              : 0;

    // If one clip of the set would leave the lanes, the whole step is dropped, so the set keeps
    // its shape.
    if (laneDiff != 0)
        for (auto* component : set)
            if (!juce::isPositiveAndBelow(indexOfLane(lanes, component->getParentComponent()) + laneDiff, lanes.size()))
                return;

    // The stored press point is fixed while e.x is relative to the moving component, so this is
    // only the distance still to go. Pressed at x = 40 and moved 15 right, e.x is 55 and the clip
    // moves 15; the next event at the same spot gives 0.
    const auto d = snapMovement(set, e.x - press.mouseDownPosition.x);

    for (auto* component : set)
        component->setTopLeftPosition(component->getX() + d, component->getY());

    if (laneDiff == 0)
        return;

    for (auto* component : set)
    {
        auto* target = lanes[indexOfLane(lanes, component->getParentComponent()) + laneDiff];
        target->addAndMakeVisible(component);
    }
}

// Returns one shift for the whole set, so the distances between its clips survive a snap. Clips
// are tried from the earliest start, and the first hit wins: the start of the timeline, the
// playhead at either edge, then the edges of other clips in the lane. With no hit d comes back
// unchanged.
int ClipComponent::snapMovement(const juce::Array<ClipComponent*>& movingSet, int d) const
{
    auto set = movingSet;

    if (set.size() > 1)
    {
        ClipCompoOrderSorter sorter;
        set.sort(sorter);
    }

    const auto laneWidth = getLaneWidth();
    const auto x0 = editViewState.timeToPixel(0.0, laneWidth);
    const auto xp = editViewState.timeToPixel(clip->edit.getTransport().getCurrentPosition(), laneWidth);

    for (auto* c : set)
    {
        const auto left = c->getX() + d;

        if (left < x0)
            return x0 - c->getX();
        if (std::abs(left - xp) < snapPixels)
            return xp - c->getX();
        if (std::abs(left + c->getWidth() - xp) < snapPixels)
            return xp - c->getRight();

        for (auto* s : c->getSiblingComponents())
        {
            if (std::abs(left - s->getRight()) < snapPixels)
                return s->getRight() - c->getX();
            if (std::abs(left + c->getWidth() - s->getX()) < snapPixels)
                return s->getX() - c->getRight();
        }
    }

    return d;
}

// Repeats the tests of snapMovement in the same order but answers in seconds. The two must stay in
// step, or a clip would land elsewhere than it was shown. Working from clip positions makes edges
// meet exactly, free of pixel rounding: a clip starting at 4 s, snapped to a neighbour ending at
// 7.013 s, shifts by 3.013 s.
double ClipComponent::snapTimeShift(const juce::Array<ClipComponent*>& movingSet, int d, double unsnapped) const
{
    auto set = movingSet;

    if (set.size() > 1)
    {
        ClipCompoOrderSorter sorter;
        set.sort(sorter);
    }

    const auto laneWidth = getLaneWidth();
    const auto position = clip->edit.getTransport().getCurrentPosition();
    const auto x0 = editViewState.timeToPixel(0.0, laneWidth);
    const auto xp = editViewState.timeToPixel(position, laneWidth);

    for (auto* c : set)
    {
        const auto cp = c->getClip().getPosition();
        const auto h = c->getX() + d;

        if (h < x0)
            return -cp.getStart();
        if (std::abs(h - xp) < snapPixels)
            return position - cp.getStart();
        if (std::abs(h + c->getWidth() - xp) < snapPixels)
            return position - cp.getEnd();

        for (auto* s : c->getSiblingComponents())
        {
            const auto sp = s->getClip().getPosition();

            if (std::abs(h - s->getRight()) < snapPixels)
                return sp.getEnd() - cp.getStart();
            if (std::abs(h + c->getWidth() - s->getX()) < snapPixels)
                return sp.getStart() - cp.getEnd();
        }
    }

    return unsnapped;
}

//==============================================================================
void ClipComponent::mouseUp(const juce::MouseEvent& e)
{
    if (longPressWatcher != nullptr)
        longPressWatcher->stopTimer();

    // A press without movement is a click. Returning here leaves press.mouseDownArea in place,
    // which mouseDoubleClick reads after this call.
    if (roundedDistance(e) == 0 && roundedDistance(e, true) == 0)
    {
        if ((e.mods.isCommandDown() || editViewState.MultiSelecthMode.get()) && press.wasSelectedAtMouseDown)
            editViewState.selectionManager.deselect(clip.get());
        return;
    }

    const auto area = press.mouseDownArea;
    press.mouseDownArea = areaNone;

    // Only stretches and moves are still to be written; the other drags changed the clip or the
    // selected range as they went.
    if (area == areaRightEdge && editViewState.TimeStretchMode.get())
        finishStretch(screenDistanceX(e));
    else if (area == areaMove)
        finishMove(e);

    press.mouseDownPosition = {};
}

void ClipComponent::finishStretch(int dx)
{
    const auto set = getStretchSet();
    const auto ratio = getStretchRatio(set, dx);

    for (auto* component : set)
        if (auto* audio = dynamic_cast<engine::AudioClipBase*>(&component->getClip()))
        {
            // Read before the speed changes, so the new end is worked out from the old length. For
            // 4 s at speed 1 and a ratio of 2, the speed becomes 0.5 and the length 8 s.
            const auto position = audio->getPosition();
            audio->setSpeedRatio(audio->getSpeedRatio() / ratio);
            audio->setTimeStretchMode(engine::TimeStretcher::soundtouchBetter);
            const auto end = juce::jlimit(position.getStart(), engine::Edit::maximumLength,
                                          position.getStart() + position.getLength() * ratio);
            audio->setPosition({{position.getStart(), end}, position.getOffset()});
        }
}

// The clips have not been changed when this is called, so rebuilding the tracks puts the dragged
// components back where their clips are. The safe pointer covers an edit component deleted before
// the posted call runs.
void ClipComponent::refuseMove(const juce::String& message)
{
    if (auto* editComponent = editViewState.editComponent)
    {
        editComponent->getDialogService().showMessage(juce::MessageBoxIconType::WarningIcon, {}, message);

        // The rebuild deletes this component, so it runs after the mouse event has finished.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<EditComponent>(editComponent)]
            {
                if (safe != nullptr)
                    safe->buildTracks();
            });
    }
}

void ClipComponent::finishMove(const juce::MouseEvent& e)
{
    auto set = getMovingSet();
    const auto diff = getTrackIndexDiff(press.parentAtMouseDown, e);

    // All clips are checked before the first one changes, so a refusal never leaves the set half
    // moved.
    if (diff != 0)
        for (auto* component : set)
        {
            auto* track = component->getClip().getTrack();
            auto* target =
                track != nullptr ? dynamic_cast<engine::ClipTrack*>(track->getSiblingTrack(diff, true)) : nullptr;

            if (isStereoTrack(track) && target != nullptr && !isStereoTrack(target))
            {
                refuseMove(TRANS("Stereo regions cannot be moved to Mono tracks."));
                return;
            }
        }

    const auto laneWidth = getLaneWidth();
    const auto span = editViewState.getViewLength();
    const auto d = e.x - press.mouseDownPosition.x;
    const auto dT = snapTimeShift(set, d, screenDistanceX(e) * span / laneWidth);

    // The track change can still fail, so it comes before the shift in time; on failure the clips
    // keep their old times too.
    if (diff != 0 && !moveToOtherTracks(set, diff))
        return;

    for (auto* component : set)
    {
        auto& moving = component->getClip();
        const auto position = moving.getPosition();
        const auto start = juce::jlimit(0.0, engine::Edit::maximumLength, position.getStart() + dT);
        // The end moves by the shift that was really applied, which preserves the length. A clip
        // from 1 to 3 s moved by -1.5 s is stopped at 0 and ends at 3 + (0 - 1) = 2 s.
        moving.setPosition({{start, position.getEnd() + (start - position.getStart())}, position.getOffset()});
    }

    EditHelper::deleteClipsBySelectedSelectedClips(clip->edit, editViewState.selectionManager);
}

// Converts first and moves only when every clip's file could be brought to its new track's
// channel count, so a failure leaves every clip where it was.
bool ClipComponent::moveToOtherTracks(const juce::Array<ClipComponent*>& movingSet, int diff)
{
    struct Move
    {
        engine::Clip* clip;
        engine::ClipTrack* target;
        juce::File convertedFile;
    };

    juce::Array<Move> moves;
    auto& edit = clip->edit;

    for (auto* component : movingSet)
    {
        auto& moving = component->getClip();
        auto* track = moving.getTrack();
        auto* target =
            track != nullptr ? dynamic_cast<engine::ClipTrack*>(track->getSiblingTrack(diff, true)) : nullptr;

        // A clip with no clip track at that distance stays on its track, and finishMove still
        // shifts it in time.
        if (target == nullptr)
            continue;

        Move move{&moving, target, {}};

        // Only a change between mono and stereo tracks needs a new file. finishMove has already
        // refused stereo to mono, so on its path this writes a two-channel file.
        if (auto* audio = dynamic_cast<engine::AudioClipBase*>(&moving);
            audio != nullptr && isStereoTrack(track) != isStereoTrack(target))
        {
            const auto podcast = engine::SourceFileReference::getProjectFolder(edit).getChildFile("Podcast");
            const auto written = copyFilesToProjectDirectory(
                edit.engine.getAudioFileFormatManager(), podcast,
                {CopyFileInfo{audio->getCurrentSourceFile(), isStereoTrack(target) ? 2 : 1}}, DirectoryType::PODCAST);

            if (written.isEmpty())
            {
                refuseMove(TRANS("The audio file of the region could not be converted."));
                return false;
            }

            move.convertedFile = written.getFirst();
        }

        moves.add(move);
    }

    for (auto& move : moves)
    {
        // The source is switched before the clip moves, so the clip reaches its new track with a
        // file of matching channel count.
        if (move.convertedFile != juce::File())
            engine::SourceFileReference(edit, move.clip->state, engine::IDs::source)
                .setToDirectFileReference(move.convertedFile, true);

        move.clip->moveToTrack(*move.target);
    }

    return true;
}

// The second press has already selected the clip if it was not, so a plain double click on it ends
// with the clip deselected. Edges, handles and strips are left out.
void ClipComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    if ((press.mouseDownArea == areaBody || press.mouseDownArea == areaMove) && isSelected())
        editViewState.selectionManager.deselect(clip.get());
}

//==============================================================================
void ClipComponent::paint(juce::Graphics& g)
{
    // The component can outlast its clip's place in the edit; a clip that is on no track is not
    // drawn.
    if (clip->getTrack() == nullptr)
        return;

    if (dynamic_cast<engine::AudioTrack*>(clip->getTrack()) != nullptr)
        g.setColour(getClipColour(getAudioTrackIndex()));

    g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);
}

} // namespace Orvantis

/*
 * Draws a track's clips as a lane with two fade handles and a level line, and turns mouse drags
 * into a selected range, fades or a master volume. Changes to the clips only set flags;
 * handleAsyncUpdate later rebuilds or lays out the clip components. getAreaType decides what lies
 * under the mouse, and mouseDown keeps its answer for the whole drag. Its geometry must agree with
 * paintOverChildren, or the user would grab something other than what is drawn.
 */
#include "UI/Pads/PadTrackComponent.h"

#include "Core/AssetUtility.h"
#include "Edit/EditHelper.h"
#include "UI/Pads/GainTable.h"
#include "UI/Pads/PadClipComponent.h"

#include <cmath>

namespace Orvantis
{

namespace
{
const juce::Colour LANE_BACKGROUND(0xffe2e2e2);
const juce::Colour GRID_COLOUR(0xffc3c3c3);
const juce::Colour FRAME_COLOUR(0xff9b9b9b);
const juce::Colour FADE_COLOUR(0xff0071bc);
const juce::Colour LEVEL_LINE_COLOUR(0x80044a78);
constexpr double SILENT_DB = -150.0;
constexpr int LEVEL_LINE_HALF_HEIGHT = 3; // the band runs from Y - 3 to Y + 3
constexpr int BUBBLE_DISTANCE = 15;
constexpr int BUBBLE_ARROW_LENGTH = 10;
constexpr float RAMP_THICKNESS = 2.0f;
} // namespace

PadTrackComponent::PadTrackComponent(EditViewState& evs, engine::Track::Ptr t)
    : TrackComponentBase(evs, std::move(t)), fades(track->edit)
{
    // The clip components get no clicks of their own, so mouse events over them arrive here, in
    // lane coordinates.
    setInterceptsMouseClicks(true, false);
    track->state.addListener(this);
    getEdit().getTransport().addChangeListener(this);
    // The first build is deferred as well: until it has run there are no clip components and
    // getSoundLength gives 0.
    setFlagAndUpdate(updateClips);
    levelHandleImage = getImageFromAssets("Icons/Clip_LevelAdjustHandle.png");
}

PadTrackComponent::~PadTrackComponent()
{
    cancelPendingUpdate();
    track->state.removeListener(this);
    getEdit().getTransport().removeChangeListener(this);

    // The bubble is a desktop window of its own, not a child of the lane.
    if (volumeBubble != nullptr)
        volumeBubble->removeFromDesktop();

    clipComponents.clear();
}

//==============================================================================
void PadTrackComponent::clipsChanged(ClipChange change)
{
    if (change == ClipChange::positions)
        setFlagAndUpdate(updatePositions);
    else if (change == ClipChange::rebuild)
        setFlagAndUpdate(updateClips);
}

void PadTrackComponent::handleAsyncUpdate()
{
    // The rebuild comes first, so that a position update lays out the new components and not those
    // about to be deleted.
    if (testAndClearFlag(updateClips))
        buildClips();
    if (testAndClearFlag(updatePositions))
        resized();
}

// Wave clips get the pad's own component and MIDI clips the plain one. Clips of another type get
// none, and so do not count in getSoundLength either. A track that is no ClipTrack leaves the lane
// empty.
void PadTrackComponent::buildClips()
{
    clipComponents.clear();

    if (auto* clipTrack = dynamic_cast<engine::ClipTrack*>(track.get()))
        for (auto* clip : clipTrack->getClips())
        {
            _ClipComponent* component = nullptr;

            if (dynamic_cast<engine::WaveAudioClip*>(clip) != nullptr)
                component = new PadClipComponent(editViewState, clip);
            else if (dynamic_cast<engine::MidiClip*>(clip) != nullptr)
                component = new _ClipComponent(editViewState, clip);
            else
                continue;

            clipComponents.add(component);
            addAndMakeVisible(component);
        }

    resized();
}

//==============================================================================
int PadTrackComponent::getParentWidth() const
{
    auto* parent = getParentComponent();
    return parent != nullptr ? parent->getWidth() : getWidth();
}

// Maps a time to pixels within the visible part: with a width of 800 and a view that starts at 1 s
// and lasts 4 s, 3 s gives 800 * 2 / 4 = 400. Times outside the view give positions outside the
// width.
int PadTrackComponent::timeToLaneX(double time, int width) const
{
    return juce::roundToInt(width * (time - editViewState.viewX1.get()) / editViewState.getViewLength());
}

// Adds up the clips' lengths, so a gap between two clips would not count. The drags use it as
// their upper limit.
double PadTrackComponent::getSoundLength() const
{
    double length = 0.0;

    for (auto* component : clipComponents)
        length += component->getClip().getPosition().getLength();

    return length;
}

// Without a master volume plugin the fader counts as being at 0.
double PadTrackComponent::getMasterLevel() const
{
    auto* master = getEdit().getMasterVolumePlugin();
    return GainTable::faderPositionToLevel(master != nullptr ? master->getSliderPos() : 0.0f, SILENT_DB);
}

// Index 0 of the gain table lies on the bottom edge, and higher entries lie further up: in a lane
// 200 high, an index at a quarter of the table gives y = 150. dragLevel does the reverse.
int PadTrackComponent::getLevelLineY() const
{
    const auto index = GainTable::findIndex(getMasterLevel());
    return juce::roundToInt(getHeight() * (1.0 - index / (double) GainTable::SIZE));
}

juce::Rectangle<int> PadTrackComponent::getLevelHandleArea() const
{
    return {(getWidth() - LEVEL_HANDLE_WIDTH) / 2, getLevelLineY() - LEVEL_HANDLE_HEIGHT / 2, LEVEL_HANDLE_WIDTH,
            LEVEL_HANDLE_HEIGHT};
}

// The order of the tests settles overlaps: fade-in before fade-out, both before the level, and the
// plain lane last. The fade handles are hit only in the margin above the clips.
PadTrackComponent::AreaType PadTrackComponent::getAreaType(int x, int y) const
{
    const auto parentWidth = getParentWidth();
    const auto inHandleRow = 0 < y && y < CLIP_MARGIN;
    const auto xFadeIn = timeToLaneX(fades.getFadeIn(), parentWidth);

    if (inHandleRow && xFadeIn <= x && x < xFadeIn + HANDLE_SIZE)
        return fadeInHandle;

    // This handle lies to the left of its time and the fade-in handle to the right, just as they
    // are drawn.
    const auto xFadeOut = timeToLaneX(getEdit().getLength() - fades.getFadeOut(), parentWidth);

    if (inHandleRow && xFadeOut - HANDLE_SIZE <= x && x < xFadeOut)
        return fadeOutHandle;

    const auto lineY = getLevelLineY();

    if (0 <= x && x < getWidth() && lineY - LEVEL_LINE_HALF_HEIGHT <= y && y <= lineY + LEVEL_LINE_HALF_HEIGHT)
        return levelLine;

    // Catches the parts of the handle that stick out above or below the line's band.
    if (getLevelHandleArea().contains(x, y))
        return levelHandle;

    return getLocalBounds().contains(x, y) ? lane : none;
}

//==============================================================================
void PadTrackComponent::mouseMove(const juce::MouseEvent& e)
{
    const auto area = getAreaType(e.x, e.y);

    if (area == levelLine || area == levelHandle)
    {
        showVolumeBubble(0);
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        return;
    }

    hideVolumeBubble();
    setMouseCursor(area == fadeInHandle || area == fadeOutHandle ? juce::MouseCursor::PointingHandCursor
                                                                 : juce::MouseCursor::NormalCursor);
}

void PadTrackComponent::mouseExit(const juce::MouseEvent&)
{
    hideVolumeBubble();
}

void PadTrackComponent::mouseDown(const juce::MouseEvent& e)
{
    // Fixed for the whole drag: a fade drag stays a fade drag even when the pointer leaves the
    // handle.
    dragAreaType = getAreaType(e.x, e.y);

    if (dragAreaType == levelLine || dragAreaType == levelHandle)
        showVolumeBubble(0);
}

void PadTrackComponent::mouseUp(const juce::MouseEvent&)
{
    if (volumeBubble != nullptr)
        showVolumeBubble(VolumeBubbleComponent::HIDE_DELAY_MS);
}

void PadTrackComponent::mouseDrag(const juce::MouseEvent& e)
{
    switch (dragAreaType)
    {
        case lane:
            dragRange(e);
            break;
        case fadeInHandle:
            dragFadeIn(e);
            break;
        case fadeOutHandle:
            dragFadeOut(e);
            break;
        case levelLine:
        case levelHandle:
            dragLevel(e);
            // dragLevel does its own repainting, so this skips the repaint below.
            return;
        case none:
            return;
    }

    repaint();
}

// Adds the lane's own x to get positions in the parent, whose width stands for the visible time.
// With a parent 800 wide and a view from 0 to 4 s, a drag from 200 to 600 selects 1 s to 3 s.
// Times past the end of the sound are cut to it.
void PadTrackComponent::dragRange(const juce::MouseEvent& e)
{
    const auto parentWidth = (double) getParentWidth();
    const auto soundLength = getSoundLength();
    const auto timeAt = [&](int x)
    { return std::min(x / parentWidth * editViewState.getViewLength() + editViewState.viewX1.get(), soundLength); };

    EditHelper::setSelectedRange(getEdit(), timeAt(e.getMouseDownX() + getX()), timeAt(e.x + getX()));
}

void PadTrackComponent::dragFadeIn(const juce::MouseEvent& e)
{
    const auto soundLength = getSoundLength();
    const auto t = std::min(
        e.x / (double) getParentWidth() * editViewState.getViewLength() + editViewState.viewX1.get(), soundLength);
    fades.setFadeIn(std::max(t, 0.0));

    // The fades must not overlap, so the one being dragged pushes the other back. In a 4 s sound
    // with a fade-out of 1 s, a fade-in of 3.5 s leaves 0.5 s for the fade-out. As t is at most
    // the sound's length, the rest is not negative.
    if (t > soundLength - fades.getFadeOut())
        fades.setFadeOut(soundLength - t);
}

// Mirrors dragFadeIn, measuring back from the end of the edit: with that end at x = 800, a parent
// 800 wide and a view of 4 s, x = 700 gives a fade-out of 0.5 s.
void PadTrackComponent::dragFadeOut(const juce::MouseEvent& e)
{
    const auto parentWidth = getParentWidth();
    const auto soundLength = getSoundLength();
    const auto xEnd = timeToLaneX(getEdit().getLength(), parentWidth);
    const auto t = std::min((xEnd - e.x) / (double) parentWidth * editViewState.getViewLength(), soundLength);
    fades.setFadeOut(std::max(t, 0.0));

    if (t > soundLength - fades.getFadeIn())
        fades.setFadeIn(soundLength - t);
}

void PadTrackComponent::dragLevel(const juce::MouseEvent& e)
{
    const auto height = getHeight();

    // Guards the division below while the lane has no height yet.
    if (height <= 0)
        return;

    // Fractions round up to the next table entry. The top edge gives SIZE, which is cut to the
    // last entry, and a pointer below the lane gives a negative value, which becomes 0.
    const auto k = GainTable::SIZE * (height - e.y) / (double) height;
    const auto index = k <= 0.0 ? 0 : std::min((int) std::ceil(k), GainTable::SIZE - 1);

    if (auto* master = getEdit().getMasterVolumePlugin())
    {
        // The level is the pad's volume, not an edit of its sound: no undo step, no change.
        const engine::Edit::ScopedUndoSuspension withoutUndo(getEdit());
        master->setSliderPos(GainTable::levelToFaderPosition(GainTable::getLevels()[(size_t) index]));
    }

    repaint();

    if (auto* parent = getParentComponent())
        parent->repaint();

    // Comes after the fader was set, as it reads the level back from the plugin and moves the
    // bubble along with the handle.
    updateVolumeDisplay();
}

//==============================================================================
void PadTrackComponent::showVolumeBubble(int hideAfter)
{
    if (volumeBubble == nullptr)
    {
        volumeBubble = std::make_shared<VolumeBubbleComponent>();
        volumeBubble->setAlwaysOnTop(true);
        volumeBubble->addToDesktop(juce::ComponentPeer::windowIsTemporary |
                                   juce::ComponentPeer::windowIgnoresMouseClicks |
                                   juce::ComponentPeer::windowIgnoresKeyPresses);
    }

    volumeBubble->setVisible(true);
    volumeBubble->restartHideTimer(hideAfter);
    updateVolumeDisplay();
}

void PadTrackComponent::hideVolumeBubble()
{
    if (volumeBubble == nullptr)
        return;

    volumeBubble->stopHideTimer();
    volumeBubble->setVisible(false);
}

void PadTrackComponent::updateVolumeDisplay()
{
    if (volumeBubble == nullptr)
        return;

    volumeBubble->valueDb = (float) getMasterLevel();
    volumeBubble->repaint();

    const auto target = localAreaToGlobal(getLevelHandleArea());
    const auto mouseX = juce::roundToInt(juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().x);
    // Puts the bubble on the side away from the pointer: with the handle's right edge at 500, a
    // mouse at 450 puts it on the right and a mouse at 600 on the left.
    volumeBubble->setAllowedPlacement(target.getRight() >= mouseX ? juce::BubbleComponent::right
                                                                  : juce::BubbleComponent::left);
    volumeBubble->setPosition(target, BUBBLE_DISTANCE, BUBBLE_ARROW_LENGTH);
    volumeBubble->repaint();
}

//==============================================================================
void PadTrackComponent::resized()
{
    const auto width = getWidth(), height = getHeight();
    // Leaves a margin above and below the clips; a lane too low for one pixel between them gives
    // the clips no height.
    const auto clipHeight = height >= 2 * CLIP_MARGIN + 1 ? height - 2 * CLIP_MARGIN : 0;

    for (auto* component : clipComponents)
    {
        const auto position = component->getClip().getPosition();
        // Both ends are rounded on their own and then subtracted, so two clips that meet in time
        // also share an edge, without a gap of a pixel.
        const auto x1 = timeToLaneX(position.getStart(), width);
        const auto x2 = timeToLaneX(position.getEnd(), width);
        component->setBounds(x1, CLIP_MARGIN, std::max(0, x2 - x1), clipHeight);
    }
}

void PadTrackComponent::paint(juce::Graphics& g)
{
    g.fillAll(LANE_BACKGROUND);
    paintGrid(g, GRID_COLOUR);

    g.setColour(FRAME_COLOUR);
    g.drawRect(getLocalBounds(), 1);
}

void PadTrackComponent::paintOverChildren(juce::Graphics& g)
{
    // Without clips there is nothing to fade and no lower edge to start the ramps from.
    if (clipComponents.isEmpty())
        return;

    const auto width = getWidth();
    const auto parentWidth = getParentWidth();
    const auto bottom = (float) clipComponents.getFirst()->getBottom();
    const auto top = (float) CLIP_MARGIN;

    const auto drawHandle = [&g](int x)
    {
        const juce::Rectangle<float> square((float) x, 1.0f, (float) HANDLE_SIZE, (float) HANDLE_SIZE);
        g.setColour(juce::Colours::white);
        g.fillRect(square);
        g.setColour(FADE_COLOUR);
        g.drawRect(square, RAMP_THICKNESS);
    };

    const auto xStart = timeToLaneX(0.0, width);
    const auto xFadeIn = timeToLaneX(fades.getFadeIn(), parentWidth);
    g.setColour(FADE_COLOUR);
    // The ramp rises from the clip's bottom at the start to its top where the fade-in ends. Moved
    // by 1, an upright line two pixels thick covers x to x + 2 and is not cut off at the lane's
    // edge.
    g.drawLine((float) (xStart + 1), bottom, (float) (xFadeIn + 1), top, RAMP_THICKNESS);
    drawHandle(xFadeIn);

    const auto xEnd = timeToLaneX(getEdit().getLength(), width);
    const auto xFadeOut = timeToLaneX(getEdit().getLength() - fades.getFadeOut(), parentWidth);
    g.setColour(FADE_COLOUR);
    g.drawLine((float) (xEnd - 1), bottom, (float) (xFadeOut - 1), top, RAMP_THICKNESS);
    // Drawn to the left of its time, matching the range that getAreaType tests.
    drawHandle(xFadeOut - HANDLE_SIZE);

    const auto lineY = getLevelLineY();
    g.setColour(LEVEL_LINE_COLOUR);
    // Seven pixels high, the same rows that getAreaType counts as the level line.
    g.fillRect(0, lineY - LEVEL_LINE_HALF_HEIGHT, width, 2 * LEVEL_LINE_HALF_HEIGHT + 1);

    if (levelHandleImage.isValid())
    {
        // drawImage takes its opacity from the current colour; with the half-transparent line
        // colour still set, the handle would look faded.
        g.setColour(juce::Colours::white);
        g.drawImage(levelHandleImage, getLevelHandleArea().toFloat());
    }
}

} // namespace Orvantis

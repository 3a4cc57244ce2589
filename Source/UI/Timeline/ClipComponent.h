/*
 * Declares the view through which the mouse edits an engine clip. A press is kept in a
 * MouseDownRecord together with the area it hit, and separate routines handle dragging a range, a
 * move, either edge and the level, with finishing routines for stretches and moves. Several
 * helpers take arrays of clip components, so one gesture can act on a group of clips. The
 * EditViewState is held by reference and has to outlive the component.
 */
#pragma once

#include "UI/Timeline/EditViewState.h"
#include "UI/Timeline/LongPressTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

class TrackComponent;

/** One clip inside its track lane, and all direct editing of clips with the mouse: selecting,
    moving (also to other tracks), trimming, time-stretching, fades, the clip level, selecting a
    time range and combining two touching clips. The lane creates and places it.
    Works without an edit component (editViewState.editComponent null), within its own lane.
    Message thread only. */
class ClipComponent : public juce::Component
{
public:
    // Serves both as the result of getAreaType and as the area stored in the press record, where
    // areaNone is the starting value.
    enum AreaType
    {
        areaNone,
        areaBody,
        areaMove,
        areaLeftEdge,
        areaRightEdge,
        areaFadeIn,
        areaFadeOut,
        areaLevelLine,
        areaLevelHandle,
        areaCombineLeft,
        areaCombineRight
    };

    ClipComponent(EditViewState&, engine::Clip::Ptr);
    ~ClipComponent() override;

    /** The long-press action: enters level-adjust mode. */
    std::function<void()> onRightClick;

    // Dereferences the pointer without a check, so the component must be created with a non-null
    // clip.
    engine::Clip& getClip() const { return *clip; }
    AreaType getAreaType(int x, int y) const;
    juce::Rectangle<int> getAreaBounds(AreaType) const;
    juce::Array<ClipComponent*> getSiblingComponents() const;

    bool isInLevelAdjustMode() const { return levelAdjustMode; }
    void setLevelAdjustMode(bool);

    void paint(juce::Graphics&) override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;

    /** Orders clip components by their clip's start. */
    struct ClipCompoOrderSorter
    {
        // Has the form juce::Array::sort expects from a comparator: negative when a goes first,
        // zero when the order does not matter, positive when b goes first.
        static int compareElements(const ClipComponent* a, const ClipComponent* b);
    };

    static juce::Colour getClipColour(int audioTrackIndex);
    static juce::Colour getClipFrameColour(int audioTrackIndex);

    static constexpr int longPressMilliseconds = 1000;
    // Counted in pixels, so the time it covers depends on the zoom: on a lane 600 pixels wide it
    // is 1 second in a 60 second view, but 0.1 second in a 6 second view.
    static constexpr int snapPixels = 10;
    static constexpr double combineTolerance = 0.05;
    static constexpr double minimumLength = 0.01;

protected:
    int getAudioTrackIndex() const;
    bool isTrackFolded() const;
    bool isSelected() const;
    int getLaneWidth() const;
    double getDrawnFadeLength(bool fadeInSide) const;
    static double getLevelPosition(float gainDb);

    EditViewState& editViewState;
    engine::Clip::Ptr clip;
    bool levelAdjustMode = false;
    juce::Image levelHandleImage;

private:
    using LongPressWatcher = LongPressTimer;

    void setRightClickEnabled(bool);
    void enterLevelAdjustMode();
    void resetLevelAdjustModeEverywhere();
    void updateSelectionAtPress(const juce::MouseEvent&);
    void combineWithNeighbour(bool leftSide);
    engine::Clip* findNeighbour(bool leftSide) const;

    juce::Array<ClipComponent*> getMovingSet();
    juce::Array<ClipComponent*> getStretchSet();
    juce::Array<TrackComponent*> getLanes() const;
    TrackComponent* getLaneUnderMouse(const juce::MouseEvent&) const;
    int getTrackIndexDiff(juce::Component* originalLane, const juce::MouseEvent&);
    int snapMovement(const juce::Array<ClipComponent*>& movingSet, int d) const;
    double snapTimeShift(const juce::Array<ClipComponent*>& movingSet, int d, double unsnapped) const;
    double getStretchRatio(const juce::Array<ClipComponent*>& set, int dx) const;

    void dragRange(const juce::MouseEvent&, int dx);
    void dragMove(const juce::MouseEvent&);
    void dragLeftEdge(int dx);
    void dragRightEdge(int dx);
    void dragLevel(const juce::MouseEvent&);
    void finishStretch(int dx);
    void finishMove(const juce::MouseEvent&);
    bool moveToOtherTracks(const juce::Array<ClipComponent*>& movingSet, int diff);
    void refuseMove(const juce::String& message);

    struct MouseDownRecord
    {
        juce::Point<int> mouseDownPosition;
        engine::ClipPosition positionAtMouseDown;
        AreaType mouseDownArea = areaNone;
        bool wasSelectedAtMouseDown = false;
        // Plain pointer without ownership: it does not keep the lane alive.
        juce::Component* parentAtMouseDown = nullptr;
    };

    MouseDownRecord press;
    // Declared after the clip and the press record, so it is destroyed before them.
    std::unique_ptr<LongPressWatcher> longPressWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClipComponent)
};

} // namespace Orvantis

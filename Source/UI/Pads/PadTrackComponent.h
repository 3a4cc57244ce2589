#pragma once

#include "UI/Pads/EditFadeLengths.h"
#include "UI/Pads/VolumeBubbleComponent.h"
#include "UI/Pads/_ClipComponent.h"
#include "UI/Timeline/FlaggedAsyncUpdater.h"
#include "UI/Timeline/TrackComponentBase.h"

namespace Orvantis
{

/** The one lane of the pad wave editor: a grid of the ruler's ticks, the clips with the sound's
    waveform, the fade-in and fade-out ramps with their handles, and the level line with its
    handle. It takes the row's mouse input itself: a drag on the sound selects a time range, a drag
    on a fade handle sets that fade of the edit (undoably), and a drag on the level line or handle
    moves the edit's master fader in the steps of GainTable, without an undo step, while a bubble
    reads the level. It refuses every drag and file drop.

    Clip components follow the track's tree through one coalesced update; a change of the
    transport causes none. Message thread only; the lane lives no longer than the edit.
*/
class PadTrackComponent : public TrackComponentBase,
                          private FlaggedAsyncUpdater,
                          public juce::DragAndDropTarget,
                          public juce::FileDragAndDropTarget,
                          private juce::ChangeListener
{
public:
    enum AreaType
    {
        none,
        lane,
        fadeInHandle,
        fadeOutHandle,
        levelLine,
        levelHandle
    };

    PadTrackComponent(EditViewState&, engine::Track::Ptr);
    ~PadTrackComponent() override;

    /** The area at a point of the lane. */
    AreaType getAreaType(int x, int y) const;

    void buildClips();
    void showVolumeBubble(int hideAfter);
    void updateVolumeDisplay();

    void mouseMove(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void visibilityChanged() override {}
    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDragMove(const SourceDetails&) override {}
    void itemDropped(const SourceDetails&) override {}
    bool isInterestedInFileDrag(const juce::StringArray&) override { return false; }
    void filesDropped(const juce::StringArray&, int, int) override {}

    /** The y of the level line's centre; below the lane for a level that is no step. */
    int getLevelLineY() const;

    // What tests look at.
    int getNumClipComponents() const { return clipComponents.size(); }
    _ClipComponent* getClipComponent(int index) const { return clipComponents[index]; }
    VolumeBubbleComponent* getVolumeBubble() const { return volumeBubble.get(); }

    static constexpr int HANDLE_SIZE = 17;
    static constexpr int CLIP_MARGIN = 18;
    static constexpr int LEVEL_HANDLE_WIDTH = 24;
    static constexpr int LEVEL_HANDLE_HEIGHT = 20;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void valueTreeChanged() override {}
    void clipsChanged(ClipChange) override;
    void handleAsyncUpdate() override;

    engine::Edit& getEdit() const { return track->edit; }
    int getParentWidth() const;
    int timeToLaneX(double time, int width) const;
    double getSoundLength() const;
    double getMasterLevel() const;
    juce::Rectangle<int> getLevelHandleArea() const;
    void hideVolumeBubble();

    void dragRange(const juce::MouseEvent&);
    void dragFadeIn(const juce::MouseEvent&);
    void dragFadeOut(const juce::MouseEvent&);
    void dragLevel(const juce::MouseEvent&);

    juce::Image levelHandleImage;
    juce::OwnedArray<_ClipComponent> clipComponents;
    bool updateClips = false, updatePositions = false;
    AreaType dragAreaType = none;
    std::shared_ptr<VolumeBubbleComponent> volumeBubble;
    EditFadeLengths fades;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadTrackComponent)
};

} // namespace Orvantis

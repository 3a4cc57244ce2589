/*
 * Declares the timeline component that owns the view state, the rows and the zoom and scroll
 * controls. It listens to the edit's value tree, the selection and the scroll bar through private
 * bases, so outside code sees only the component and its accessors. Tree changes are gathered in
 * three flags and handled together in one asynchronous update. The order of the data members
 * matters, since some are built from others.
 */
#pragma once

#include "UI/Timeline/EditViewState.h"
#include "UI/Timeline/FlaggedAsyncUpdater.h"
#include "UI/Timeline/PlayheadComponent.h"
#include "UI/Timeline/TimebarComponent.h"
#include "UI/Timeline/TrackHeaderComponent.h"

namespace Orvantis
{

class ClipComponent;
class DialogService;
class TrackComponent;

/** The multitrack timeline: the ruler, one row per track (header and lane) in a vertically
    scrolling viewport, the playhead over ruler and lanes, and a horizontal scroll bar with the
    zoom controls. It owns the view state and rebuilds or relays out its rows as the edit and
    the view change. Message thread only. */
class EditComponent : public juce::Component,
                      private engine::ValueTreeAllEventListener,
                      private FlaggedAsyncUpdater,
                      private juce::ChangeListener,
                      private juce::ScrollBar::Listener
{
public:
    // The edit, the selection manager and the dialog service are used by reference and must
    // outlive the component.
    EditComponent(engine::Edit&, engine::SelectionManager&, DialogService&, TrackEffectWindowFactory = {});
    ~EditComponent() override;

    juce::Array<TrackComponent*> getTrackComponents() const;
    juce::Array<TrackHeaderComponent*> getTrackHeaders() const;
    // Like the other list getters, this returns a fresh array of pointers without ownership, valid
    // until the next buildTracks.
    juce::Array<ClipComponent*> getClipComponents() const;
    juce::Array<ClipComponent*> getSelectedClipComponents() const;
    juce::Array<ClipComponent*> getClipComponentsInSelectedTrack() const;

    void buildTracks();
    void resized() override;
    void paint(juce::Graphics&) override;
    void mouseMove(const juce::MouseEvent&) override {}

    EditViewState& getEditViewState() { return editViewState; }
    DialogService& getDialogService() { return dialogs; }
    juce::Slider& getZoomSlider() { return zoomSlider; }
    juce::Button& getZoomInButton() { return zoomInButton; }
    juce::Button& getZoomOutButton() { return zoomOutButton; }
    TimebarComponent& getTimebar() { return timebar; }
    PlayheadComponent& getPlayhead() { return playhead; }
    juce::Viewport& getViewport() { return *viewport; }

    static constexpr int headerWidth = 368, rowHeight = 73, foldedRowHeight = 30, bottomBarHeight = 20,
                         scrollBarThickness = 20;

private:
    struct EditViewport : public juce::Viewport
    {
        EditViewport() : juce::Viewport(juce::String()) {}
    };

    // The base class requires this catch-all; it stays empty because the overrides below pick out
    // the changes that matter.
    void valueTreeChanged() override {}
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override;
    void handleAsyncUpdate() override;
    // Registered with the selection manager, so a new selection costs a repaint and no layout.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void scrollBarMoved(juce::ScrollBar*, double newRangeStart) override;
    void zoomTo(double sliderValue);
    void followViewLength();
    void updateScrollRange();
    static bool isTrackState(const juce::ValueTree&);

    engine::Edit& edit;
    // Declared ahead of visibleLength, playhead and timebar, because their initialisers use it.
    EditViewState editViewState;
    DialogService& dialogs;
    TrackEffectWindowFactory effectWindowFactory;
    double visibleLength;
    // Declared before the row arrays and thus destroyed after them, so the rows leave a parent
    // that still exists.
    std::unique_ptr<EditViewport> viewport;
    juce::ScrollBar horizontalScrollBar{false};
    juce::DrawableButton zoomInButton{"+", juce::DrawableButton::ImageFitted};
    juce::DrawableButton zoomOutButton{"-", juce::DrawableButton::ImageFitted};
    juce::Slider zoomSlider;
    PlayheadComponent playhead;
    TimebarComponent timebar;
    juce::OwnedArray<TrackComponent> trackComponents;
    juce::OwnedArray<TrackHeaderComponent> trackHeaders;
    // From the heaviest work to the lightest: rebuild all rows, lay them out again, or follow the
    // view range and then lay out.
    bool updateTracks = false, updateTrackLayout = false, updateZoom = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditComponent)
};

} // namespace Orvantis

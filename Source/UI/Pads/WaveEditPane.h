#pragma once

#include "Core/Pad.h"
#include "Core/ProgressableJob.h"
#include "Core/ProjectManager.h"
#include "UI/Common/IconTextButton.h"
#include "UI/Pads/EditFadeLengths.h"
#include "UI/Pads/PadTrackComponent.h"
#include "UI/Timeline/PlayheadComponent.h"
#include "UI/Timeline/TimebarComponent.h"

#include <atomic>

namespace Orvantis
{

/** The pad wave editor: trims the sound of one pad in a private edit of its own (one track, one
    clip of the pad's file) shown on a one-lane timeline with ruler, playhead, scroll bar and zoom.
    It plays and stops (also with Space), skips back, cuts the selected range, undoes and redoes,
    and "Apply Edit" renders the edit into a new file of the project's "Sound Pad" folder, which
    the pad then names.

    The private edit is never saved. It reaches the pad in two ways only: its master level is the
    pad's "volume" both ways at once, and "Apply Edit" changes the pad's "filename". The pad page
    replaces the pane when the pad's file changes; the pane never switches pads itself.

    Message thread, except the pad tree's callbacks, which the card jobs make from their threads
    (they are posted on), and the render job. The posted steps of the pane keep it through safe
    pointers; statusUpdatePending and isRendering() tell the page not to replace the pane before
    they have run.
*/
class WaveEditPane : public juce::Component,
                     private juce::ChangeListener,
                     private juce::AsyncUpdater,
                     private engine::ValueTreeAllEventListener,
                     private juce::Timer,
                     private juce::ScrollBar::Listener
{
public:
    /** Makes the render job of "Apply Edit" for the edit and target; the pane sets its callbacks. */
    using RenderJobFactory = std::function<std::shared_ptr<ProgressableJob>(engine::Edit&, const juce::File&)>;

    /** The pane for one pad of the project that `projects` holds open. Without a factory "Apply
        Edit" runs the sound pad render. */
    WaveEditPane(std::shared_ptr<Pad>, engine::Engine&, ProjectManager&, RenderJobFactory = {});
    ~WaveEditPane() override;

    void createEditComponents(std::shared_ptr<Pad>);
    void disposeEditComponents();
    void updatePlaybuttonState();
    void updateEditStatus();

    /** Set from a status update (or the start of "Apply Edit") until its posted step has run. */
    bool statusUpdatePending = false;

    /** While the render of "Apply Edit" runs. */
    bool isRendering() const { return renderJob != nullptr; }

    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override;
    void resized() override;

    static constexpr int TIMER_INTERVAL_MS = 30;
    static constexpr int BUTTON_ROW_HEIGHT = 44;
    static constexpr int MIN_ZOOM = -80;
    static constexpr int MAX_ZOOM = 60;

    // What the page and tests look at.
    engine::Edit* getEdit() const { return edit.get(); }
    engine::SelectionManager& getSelectionManager() { return *selectionManager; }
    EditViewState* getViewState() const { return viewState.get(); }
    PadTrackComponent* getLane() const { return lanes.getFirst(); }
    TimebarComponent* getTimebar() const { return timebar.get(); }
    PlayheadComponent* getPlayhead() const { return playhead.get(); }
    juce::Viewport& getViewport() { return viewport; }
    juce::ScrollBar& getScrollBar() { return scrollBar; }
    juce::Slider& getZoomSlider() { return zoomSlider; }
    juce::Button& getZoomInButton() { return zoomInButton; }
    juce::Button& getZoomOutButton() { return zoomOutButton; }
    IconTextButton& getSkipBackButton() { return skipBackButton; }
    IconTextButton& getPlayButton() { return playButton; }
    IconTextButton& getCutButton() { return cutButton; }
    IconTextButton& getUndoButton() { return undoButton; }
    IconTextButton& getRedoButton() { return redoButton; }
    IconTextButton& getApplyButton() { return applyButton; }
    double getVisibleLength() const { return visibleLength; }

    /** The zoom value that fits a sound of `seconds` into the view; the closest zoom for a sound
        of no length. */
    static int getZoomToFit(double seconds);

private:
    struct EditViewport : public juce::Viewport
    {
        EditViewport() : juce::Viewport(juce::String()) {}
    };

    void timerCallback() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void markFromOtherThread(std::atomic<bool>&);
    void scrollBarMoved(juce::ScrollBar*, double newRangeStart) override;
    void valueTreeChanged() override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { valueTreeChanged(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { valueTreeChanged(); }
    void valueTreeParentChanged(juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeRedirected(juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;

    void makeButtons();
    void makeZoomControls();
    void buildEdit();
    void finishSetUp();
    void togglePlayback();
    void skipBack();
    void cut();
    void undoOrRedo(bool undo);
    void applyEdit();
    void finishApply(const juce::Result&, const juce::File& target);
    void zoomChanged();
    void stepZoom(int direction);
    void setScrollBarRange();
    void setMasterFromPadVolume();
    void setPadVolumeFromMaster();

    engine::Engine& engine;
    ProjectManager& projects;
    RenderJobFactory makeRenderJob;
    std::shared_ptr<Project> project; // kept with the edit, whose files resolve in its folder

    std::shared_ptr<engine::Edit> edit;
    std::unique_ptr<engine::SelectionManager> selectionManager;
    std::unique_ptr<EditViewState> viewState;
    std::unique_ptr<TimebarComponent> timebar;
    juce::OwnedArray<PadTrackComponent> lanes;
    std::unique_ptr<PlayheadComponent> playhead;
    std::unique_ptr<EditFadeLengths> fades;
    std::shared_ptr<Pad> pad;
    std::shared_ptr<ProgressableJob> renderJob;
    double visibleLength = 60.0;
    std::atomic<bool> padVolumeChangedElsewhere{false}, masterVolumeChangedElsewhere{false},
        treeChangedElsewhere{false};
    EditViewport viewport;
    juce::ScrollBar scrollBar{false};
    juce::DrawableButton zoomInButton{"+", juce::DrawableButton::ImageFitted};
    juce::DrawableButton zoomOutButton{"-", juce::DrawableButton::ImageFitted};
    juce::Slider zoomSlider;
    IconTextButton skipBackButton{"|<@rectangle@light"};
    IconTextButton playButton{"Play@rectangle@light"};
    IconTextButton cutButton{"Remove@rectangle@light"};
    IconTextButton undoButton{"Undo@rectangle@light"};
    IconTextButton redoButton{"Redo@rectangle@light"};
    IconTextButton applyButton{"Apply Edit@rectangle@light"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveEditPane)
};

} // namespace Orvantis

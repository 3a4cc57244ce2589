/*
 * Runs a small engine edit around one pad's sound: the edit is built from the pad's file, drawn by
 * a lane, a ruler and a playhead, and rendered to a file that becomes the pad's sound on Apply.
 * Tree and change callbacks refresh the buttons and the layout and keep the pad's volume and the
 * edit's master fader in step. Tree callbacks on other threads only leave marks, which
 * handleAsyncUpdate works off on the message thread. Without a file name or a project there is no
 * edit, so methods test for null before using it. The components and listeners are taken down
 * before the edit.
 */
#include "UI/Pads/WaveEditPane.h"

#include "Core/AssetUtility.h"
#include "Core/EngineHelpers.h"
#include "Core/FileUtilities.h"
#include "Core/IDs.h"
#include "Core/ProgressDialog.h"
#include "Core/Project_.h"
#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "UI/Pads/GainTable.h"

#include <cmath>

namespace Orvantis
{

namespace
{
const juce::Colour PANE_BACKGROUND(0xffebebeb);
constexpr int UNDO_LEVELS = 30;
constexpr int MAX_UNDO_UNITS = 1000;
constexpr int MIN_UNDO_TRANSACTIONS = 1000;
constexpr double FULL_VIEW_SECONDS = 60.0;
constexpr double ZOOM_STEP_RATIO = 1.1;
constexpr int BUTTON_GAP = 12;
constexpr int VIEWPORT_TOP = 55;
constexpr int BOTTOM_ROW_HEIGHT = 20;
constexpr int RIGHT_MARGIN = 20;
constexpr int ZOOM_BUTTON_WIDTH = 30;
constexpr int ZOOM_SLIDER_WIDTH = 120;
constexpr double SILENT_PAD_LEVEL = -100.0;
// Level and fader convert through logarithms; a difference this small is no change of the level,
// so the two-way link between pad and fader comes to rest.
constexpr double LEVEL_TOLERANCE_DB = 0.0005;

// Runs a step in a later message rather than inside the current call. The pane may be deleted
// before that message arrives, so the step is reached through a SafePointer and dropped when the
// pane is gone.
void postTo(WaveEditPane& pane, std::function<void(WaveEditPane&)> step)
{
    juce::Component::SafePointer<WaveEditPane> safePane(&pane);
    juce::MessageManager::callAsync(
        [safePane, step = std::move(step)]
        {
            if (safePane != nullptr)
                step(*safePane);
        });
}

void setUpIconButton(IconTextButton& button, const char* icon, const juce::String& caption, bool showCaption,
                     std::function<void()> action, const char* iconOn = nullptr)
{
    button.setIcon(getImageFromAssets(icon), iconOn != nullptr ? getImageFromAssets(iconOn) : juce::Image());
    button.setButtonText(caption);
    button.setShowText(showCaption);
    button.onClick = std::move(action);
}
} // namespace

WaveEditPane::WaveEditPane(std::shared_ptr<Pad> padToEdit, engine::Engine& engineToUse, ProjectManager& projectManager,
                           RenderJobFactory renderJobFactory)
    : engine(engineToUse), projects(projectManager), makeRenderJob(std::move(renderJobFactory)),
      pad(std::move(padToEdit))
{
    // An empty factory falls back to the normal sound pad render; a caller can pass its own to
    // replace the job that applyEdit starts.
    if (!makeRenderJob)
        makeRenderJob = [](engine::Edit& e, const juce::File& target)
        { return EditHelper::createSoundPadRenderJob(e, target, {}, {}); };

    setName("WaveEditPane");
    setWantsKeyboardFocus(true);
    makeButtons();

    startTimer(TIMER_INTERVAL_MS);
    // Set before setScrollBarRange and the zoom controls, which both work from the visible length.
    visibleLength = FULL_VIEW_SECONDS;
    viewport.setViewedComponent(new juce::Component(), true);
    addAndMakeVisible(viewport);

    createEditComponents(pad);
    updatePlaybuttonState();
    resized();
    // The edit's listeners are attached in a later message, once this constructor has returned, so
    // building the edit does not report back into a half-made pane.
    postTo(*this, [](WaveEditPane& pane) { pane.finishSetUp(); });

    addAndMakeVisible(scrollBar);
    scrollBar.setAutoHide(false);
    scrollBar.addListener(this);
    setScrollBarRange();

    makeZoomControls();
}

WaveEditPane::~WaveEditPane()
{
    // The timer and any pending async update are stopped first, so neither can call into the pane
    // while its edit is being taken down.
    stopTimer();
    cancelPendingUpdate();
    disposeEditComponents();
    scrollBar.removeListener(this);
}

void WaveEditPane::makeButtons()
{
    setUpIconButton(skipBackButton, "Icons/PAD_Edit_SkipBack.png", {}, false, [this] { skipBack(); });
    setUpIconButton(
        playButton, "Icons/PAD_Edit_PLAY.png", "Play", false, [this] { togglePlayback(); }, "Icons/PAD_Edit_Pause.png");
    setUpIconButton(cutButton, "Icons/PAD_Edit_Cut.png", juce::translate("Cut"), true, [this] { cut(); });
    setUpIconButton(undoButton, "Icons/PAD_Edit_Undo.png", juce::translate("Undo"), true, [this] { undoOrRedo(true); });
    setUpIconButton(redoButton, "Icons/PAD_Edit_Redo.png", juce::translate("Redo"), true,
                    [this] { undoOrRedo(false); });
    setUpIconButton(applyButton, "Icons/PAD_Edit_Apply.png", juce::translate("Apply Edit"), true,
                    [this] { applyEdit(); });

    for (auto* button : {&skipBackButton, &playButton, &cutButton, &undoButton, &redoButton, &applyButton})
        addAndMakeVisible(button);
}

void WaveEditPane::makeZoomControls()
{
    setDrawableButtonImages(zoomInButton, "Icons/Edit_ZoomUp.png", {}, {}, {}, {}, {}, {}, {});
    setDrawableButtonImages(zoomOutButton, "Icons/Edit_ZoomDown.png", {}, {}, {}, {}, {}, {}, {});
    zoomInButton.onClick = [this] { stepZoom(1); };
    zoomOutButton.onClick = [this] { stepZoom(-1); };
    addAndMakeVisible(zoomInButton);
    addAndMakeVisible(zoomOutButton);

    zoomSlider.setRange(MIN_ZOOM, MAX_ZOOM, 1.0);
    zoomSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    zoomSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    addAndMakeVisible(zoomSlider);
    // The callback is in place before the first value is set below, so the opening zoom reaches
    // zoomChanged and sets the view range like any later one.
    zoomSlider.onValueChange = [this] { zoomChanged(); };

    if (edit != nullptr)
        zoomSlider.setValue(getZoomToFit(edit->getLength()), juce::sendNotificationAsync);
}

// Finds the largest whole zoom step that still shows the given length. For 30 s the ratio is 60 /
// 30 = 2, and log(2) / log(1.1) is about 7.27, so the result is 7, which shows 60 / 1.1^7, about
// 30.8 s. Rounding down keeps the view at least as long as the sound, as far as the slider's
// limits allow; a sound over 60 s asks for a negative step.
int WaveEditPane::getZoomToFit(double seconds)
{
    // A sound of no length would ask for an infinite zoom.
    if (!(seconds > 0.0))
        return MAX_ZOOM;

    const auto zoom = std::floor(std::log10(FULL_VIEW_SECONDS / seconds) / std::log10(ZOOM_STEP_RATIO));
    return (int) juce::jlimit((double) MIN_ZOOM, (double) MAX_ZOOM, zoom);
}

//==============================================================================
void WaveEditPane::createEditComponents(std::shared_ptr<Pad> padToEdit)
{
    pad = std::move(padToEdit);
    disposeEditComponents();
    // Added after disposeEditComponents, which removes this pane from the pad's listeners; in the
    // other order the pane would no longer hear the pad.
    pad->state.addListener(this);

    project = projects.getCurrentProject();

    // The pane stays usable without an edit: the pad is still listened to, but there is no lane,
    // ruler or playhead.
    if (pad->filename.get().isEmpty() || project == nullptr)
        return;

    buildEdit();

    if (selectionManager == nullptr)
        selectionManager = std::make_unique<engine::SelectionManager>(engine);

    viewState = std::make_unique<EditViewState>(*edit, *selectionManager, nullptr);
    viewState->followPlayhead = false;

    const auto tracks = engine::getAudioTracks(*edit);

    if (!tracks.isEmpty())
    {
        if (auto* master = edit->getMasterVolumePlugin())
        {
            // Taking over the pad's level is set-up, not an edit by the user, so it is kept out of
            // the undo history. The level is snapped down to a step of GainTable because the lane
            // draws its level line only at such steps.
            const engine::Edit::ScopedUndoSuspension withoutUndo(*edit);
            master->setSliderPos(GainTable::levelToFaderPosition(GainTable::snapDown(pad->volume.get())));
        }

        auto* lane = lanes.add(new PadTrackComponent(*viewState, tracks.getFirst()));
        viewport.addAndMakeVisible(lane);
        timebar = std::make_unique<TimebarComponent>(*edit, *viewState);
        viewport.addAndMakeVisible(*timebar);
        playhead = std::make_unique<PlayheadComponent>(*edit, *viewState);
        addAndMakeVisible(*playhead);
    }

    setScrollBarRange();
}

void WaveEditPane::buildEdit()
{
    // The edit's callbacks capture these local copies instead of the pane, so resolving a path
    // never reaches back into a pane that may be gone.
    auto heldProject = project;
    auto projectFolder = project->getProjectDirectory();

    edit = std::make_shared<engine::Edit>(engine::Edit::Options{
        engine, engine::createEmptyEdit(engine), engine::ProjectItemID::createNewID(0), engine::Edit::forEditing,
        nullptr, UNDO_LEVELS, [heldProject] { return heldProject->file; },
        [projectFolder](const juce::String& path) { return projectFolder.getChildFile(path); }});
    edit->ensureNumberOfAudioTracks(1);

    const auto tracks = engine::getAudioTracks(*edit);
    const auto soundFile = project->getSoundPadDirectory().getChildFile(pad->filename.get());
    const engine::AudioFile audio(engine, soundFile);

    // A file that does not open as audio leaves the track empty rather than failing. A valid one
    // becomes a single clip from 0 to the file's full length, with no offset into the source.
    if (!tracks.isEmpty() && audio.isValid())
        tracks.getFirst()->insertWaveClip(soundFile.getFileNameWithoutExtension(), soundFile,
                                          {{0.0, audio.getLength()}, 0.0}, false);

    edit->playInStopEnabled = true;
    fades = std::make_unique<EditFadeLengths>(*edit);
}

// Second half of the set-up, posted by the constructor. The history is cleared and the changed
// status reset so that inserting the clip counts neither as an undo step nor as a change to apply;
// updateEditStatus then shows the buttons in that starting state.
void WaveEditPane::finishSetUp()
{
    if (edit == nullptr)
        return;

    edit->state.addListener(this);
    auto& undoManager = edit->getUndoManager();
    undoManager.clearUndoHistory();
    undoManager.setMaxNumberOfStoredUnits(MAX_UNDO_UNITS, MIN_UNDO_TRANSACTIONS);
    edit->getTransport().addChangeListener(this);
    undoManager.addChangeListener(this);
    edit->resetChangedStatus();
    updateEditStatus();
}

// Takes down whatever exists, so it may run on a pane that never had an edit; both the destructor
// and createEditComponents call it. The lane, the playhead and the ruler go first because they
// refer to the edit.
void WaveEditPane::disposeEditComponents()
{
    if (pad != nullptr)
        pad->state.removeListener(this);

    lanes.clear();

    if (playhead != nullptr)
        removeChildComponent(playhead.get());

    playhead.reset();
    timebar.reset(); // it draws the edit, so it goes with it

    if (edit != nullptr)
    {
        // The listeners are removed before the transport stops, so the stop is not reported to a
        // pane that is already partly taken down.
        edit->state.removeListener(this);
        auto& transport = edit->getTransport();
        transport.removeChangeListener(this);
        edit->getUndoManager().removeChangeListener(this);
        transport.stop(false, false);
        // The playback context and the fades, which work on the edit, are released before the pane
        // gives up its reference to it.
        transport.freePlaybackContext();
        fades.reset();
        edit.reset();
    }

    viewState.reset();
}

//==============================================================================
void WaveEditPane::updatePlaybuttonState()
{
    const auto playing = edit != nullptr && edit->getTransport().isPlaying();
    playButton.setEnabled(edit != nullptr);
    // Set without a notification because the button only mirrors the transport here; a notified
    // change would count as a click and toggle playback again.
    playButton.setToggleState(playing, juce::dontSendNotification);
    playButton.setButtonText(playing ? "Stop" : "Play");
}

void WaveEditPane::updateEditStatus()
{
    if (edit == nullptr)
        return;

    cutButton.setEnabled(!EditHelper::getEditTargetClips(*edit, *selectionManager).isEmpty());
    undoButton.setEnabled(edit->getUndoManager().canUndo());
    redoButton.setEnabled(edit->getUndoManager().canRedo());

    // The changed flag is read once the change that brought us here has settled.
    statusUpdatePending = true;
    postTo(*this,
           [](WaveEditPane& pane)
           {
               // The edit is tested again because it may have been dropped between posting this
               // step and running it. The pending mark is cleared either way, so it cannot stay
               // set.
               if (pane.edit != nullptr)
                   pane.applyButton.setEnabled(pane.edit->hasChangedSinceSaved());

               pane.statusUpdatePending = false;
           });
}

//==============================================================================
bool WaveEditPane::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::spaceKey || edit == nullptr)
        return false;

    togglePlayback();
    return true;
}

void WaveEditPane::togglePlayback()
{
    if (edit != nullptr)
        EngineHelpers::togglePlayback(edit->getTransport());
}

void WaveEditPane::skipBack()
{
    if (edit != nullptr)
        edit->getTransport().setCurrentPosition(0.0);
}

// Playback does not end by itself at the end of the sound, so this polls the position. Once past
// the end it stops and parks the position exactly on the end; the strict comparison leaves a
// position equal to the length alone.
void WaveEditPane::timerCallback()
{
    if (edit == nullptr)
        return;

    auto& transport = edit->getTransport();
    const auto length = edit->getLength();

    if (transport.isPlaying() && transport.getCurrentPosition() > length)
    {
        transport.stop(false, false);
        transport.setCurrentPosition(length);
    }
}

void WaveEditPane::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (edit != nullptr && source == &edit->getUndoManager())
        updateEditStatus(); // the tree reports an undo or redo before the history has moved
    else
        updatePlaybuttonState();
}

//==============================================================================
void WaveEditPane::cut()
{
    if (edit == nullptr)
        return;

    // Nothing is deleted when no clip is targeted, but the fades below are still checked against
    // the current length.
    if (!EditHelper::getEditTargetClips(*edit, *selectionManager).isEmpty())
        EditHelper::_doDelete(*edit, *selectionManager, true, true);

    // The fades stay within the shortened sound, the fade-out yielding to the fade-in.
    const auto length = edit->getLength();
    fades->setFadeIn(std::min(fades->getFadeIn(), length));
    fades->setFadeOut(std::min(fades->getFadeOut(), length));

    // With a sound cut to 4 s, a fade-in of 3 s and a fade-out of 2 s, both pass the limits above,
    // yet 3 > 4 - 2, so the fade-out becomes 4 - 3 = 1 s.
    if (fades->getFadeIn() > length - fades->getFadeOut())
        fades->setFadeOut(length - fades->getFadeIn());
}

void WaveEditPane::undoOrRedo(bool undo)
{
    if (edit == nullptr)
        return;

    edit->undoOrRedo(undo);
    repaint();
}

// A held renderJob marks a render in progress, so a second press does nothing until finishApply
// releases it. The target is worked out once and passed on to finishApply, so the file that is
// checked there is the file that was rendered.
void WaveEditPane::applyEdit()
{
    if (edit == nullptr || renderJob != nullptr)
        return;

    auto current = projects.getCurrentProject();

    if (current == nullptr)
        return;

    const auto target = getNonexistentChildFile(current->getSoundPadDirectory(), pad->filename.get());
    statusUpdatePending = true;
    renderJob = makeRenderJob(*edit, target);

    // Without a job nothing would ever close a progress window, so none is shown.
    if (renderJob == nullptr)
    {
        statusUpdatePending = false;
        return;
    }

    juce::Component::SafePointer<WaveEditPane> safeThis(this);
    ProgressDialog::runJob(
        engine.getBackgroundJobManager(), renderJob, juce::translate("Processing..."), true, 0,
        [safeThis, target](const juce::Result& result)
        {
            // The render can outlast the pane; if it does, the result is dropped and the pad is
            // not touched.
            if (safeThis != nullptr)
                safeThis->finishApply(result, target);
        },
        nullptr);
}

void WaveEditPane::finishApply(const juce::Result& result, const juce::File& target)
{
    // Only a file that opens as audio becomes the pad's sound; anything else leaves the pad as it was.
    if (result.wasOk() && edit != nullptr && isAudioFile(engine.getAudioFileFormatManager(), target, true))
    {
        // The changed status is reset only after the pad has taken the file. A failed render skips
        // both steps, so the edit still counts as changed and can be applied again.
        pad->assignFile(target);
        edit->resetChangedStatus();
    }

    // Released before the status update so that Apply can start a new job as soon as its button is
    // enabled again.
    renderJob.reset();
    updateEditStatus(); // its step also ends the wait that "Apply Edit" began, whatever the outcome
}

//==============================================================================
void WaveEditPane::zoomChanged()
{
    visibleLength = FULL_VIEW_SECONDS / std::pow(ZOOM_STEP_RATIO, zoomSlider.getValue());

    if (viewState != nullptr)
        viewState->setViewRange(viewState->viewX1.get(), viewState->viewX1.get() + visibleLength);
}

void WaveEditPane::stepZoom(int direction)
{
    // The slider limits the value to its range, so stepping past either end needs no check here.
    zoomSlider.setValue(zoomSlider.getValue() + direction * zoomSlider.getInterval(), juce::sendNotificationAsync);
}

void WaveEditPane::setScrollBarRange()
{
    const auto length = edit != nullptr ? std::max(0.0, edit->getLength()) : 0.0;
    scrollBar.setRangeLimits(0.0, length, juce::sendNotificationAsync);

    const auto start = viewState != nullptr ? std::trunc(viewState->viewX1.get()) : 0.0;
    // The start is cut to a whole second, so this must stay silent: a view starting at 3.7 s gives
    // 3.0, and a notification would send that through scrollBarMoved and pull the view back to
    // 3.0.
    scrollBar.setCurrentRange(start, visibleLength, juce::dontSendNotification);
}

void WaveEditPane::scrollBarMoved(juce::ScrollBar*, double newRangeStart)
{
    if (viewState != nullptr)
        viewState->setViewRange(newRangeStart, newRangeStart + visibleLength);
}

//==============================================================================
void WaveEditPane::valueTreeChanged()
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        markFromOtherThread(treeChangedElsewhere);
        return;
    }

    updateEditStatus();
    repaint();
}

void WaveEditPane::markFromOtherThread(std::atomic<bool>& mark)
{
    // The mark is set before the update is triggered, so the handler cannot run and miss it.
    // Several triggers before the handler runs merge into one pass.
    mark = true;
    triggerAsyncUpdate();
}

// Each mark is cleared before its work is done, so a change arriving meanwhile sets it again and
// is not lost. When both volumes are marked, the pad goes first: its level reaches the fader
// before the fader is read back.
void WaveEditPane::handleAsyncUpdate()
{
    if (padVolumeChangedElsewhere.exchange(false))
        setMasterFromPadVolume();

    if (masterVolumeChangedElsewhere.exchange(false))
        setPadVolumeFromMaster();

    if (treeChangedElsewhere.exchange(false))
        valueTreeChanged();
}

void WaveEditPane::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // The card jobs write the pad from their threads (and a render may put the fader back from
    // its own): there we only leave a mark, and the work is done on the message thread.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        if (tree.hasType(engine::IDs::TRACK))
            return;

        if (property != engine::IDs::volume)
            markFromOtherThread(treeChangedElsewhere);
        else
            markFromOtherThread(tree == pad->state ? padVolumeChangedElsewhere : masterVolumeChangedElsewhere);

        return;
    }

    // Scrolling and zooming arrive here as changes of the view state; resized also brings the
    // scroll bar to the new start.
    if (tree.hasType(IDs::EDITVIEWSTATE) &&
        (property == IDs::viewX1 || property == IDs::viewX2 || property == IDs::viewY))
    {
        resized();
        repaint();
    }

    if (tree.hasType(engine::IDs::TRACK))
        return;

    if (property == engine::IDs::volume)
    {
        if (tree == pad->state)
            setMasterFromPadVolume();
        else
            setPadVolumeFromMaster();

        // A level change skips the status update below: it goes straight to the pad and does not
        // wait for Apply.
        return;
    }

    updateEditStatus();

    // The playhead draws the selected range but repaints only as the play position moves.
    if (playhead != nullptr &&
        (property == engine::IDs::selected_range_start || property == engine::IDs::selected_range_end))
        playhead->repaint();
}

void WaveEditPane::setMasterFromPadVolume()
{
    auto* master = edit != nullptr ? edit->getMasterVolumePlugin() : nullptr;

    if (master == nullptr)
        return;

    const auto position = GainTable::levelToFaderPosition(pad->volume.get());

    // Writing the fader calls back into setPadVolumeFromMaster. If -6.0 dB then reads back as
    // -6.0002, the difference of 0.0002 is within the tolerance, the pad is not written and the
    // exchange ends.
    if (position != master->getSliderPos())
    {
        const engine::Edit::ScopedUndoSuspension withoutUndo(*edit);
        master->setSliderPos(position);
    }
}

void WaveEditPane::setPadVolumeFromMaster()
{
    auto* master = edit != nullptr ? edit->getMasterVolumePlugin() : nullptr;

    if (master == nullptr)
        return;

    const auto level = GainTable::faderPositionToLevel(master->getSliderPos(), SILENT_PAD_LEVEL);

    if (std::abs(level - pad->volume.get()) > LEVEL_TOLERANCE_DB)
        pad->volume = (float) level;
}

//==============================================================================
void WaveEditPane::paint(juce::Graphics& g)
{
    g.fillAll(PANE_BACKGROUND);
}

void WaveEditPane::resized()
{
    const auto width = getWidth(), height = getHeight();
    auto row = juce::Rectangle<int>(0, 0, width, std::min(height, BUTTON_ROW_HEIGHT));

    for (auto* button : {&skipBackButton, &playButton, &cutButton, &undoButton, &redoButton, &applyButton})
    {
        // Buttons take their width from what is left of the row, so in a narrow pane the last ones
        // shrink, down to nothing, instead of running over the edge.
        button->setBounds(row.removeFromLeft(getLookAndFeel().getTextButtonWidthToFitText(*button, BUTTON_ROW_HEIGHT)));
        row.removeFromLeft(BUTTON_GAP);
    }

    // The lane, the ruler and the playhead are created together, so finding the lane means the
    // other two exist as well.
    if (auto* lane = getLane())
    {
        const auto top = std::min(height, VIEWPORT_TOP);
        const auto viewportHeight = std::max(0, height - top - BOTTOM_ROW_HEIGHT);
        viewport.setBounds(0, top, width, viewportHeight);

        const auto rulerHeight = std::min(viewportHeight, timeRulerHeight);
        timebar->setBounds(0, 0, width, rulerHeight);
        lane->setBounds(0, rulerHeight, width, viewportHeight - rulerHeight);
        // The playhead is a child of the pane, not of the viewport, so it is placed in the pane's
        // coordinates and spans both ruler and lane.
        playhead->setBounds(0, top, width, viewportHeight);

        const auto bottom = height - BOTTOM_ROW_HEIGHT;
        // The bottom row is filled from the right, each part taking at most what remains. At a
        // width of 600 the zoom-in button spans 550 to 580, the slider 430 to 550, the zoom-out
        // button 400 to 430 and the scroll bar 0 to 400. At 100 the slider gets 50 and the
        // zoom-out button and scroll bar get 0.
        const auto a = std::max(width - RIGHT_MARGIN, 0), m1 = std::min(a, ZOOM_BUTTON_WIDTH);
        const auto b = a - m1, m2 = std::min(b, ZOOM_SLIDER_WIDTH);
        const auto c = b - m2, m3 = std::min(c, ZOOM_BUTTON_WIDTH);
        zoomInButton.setBounds(a - m1, bottom, m1, BOTTOM_ROW_HEIGHT);
        zoomSlider.setBounds(b - m2, bottom, m2, BOTTOM_ROW_HEIGHT);
        zoomOutButton.setBounds(c - m3, bottom, m3, BOTTOM_ROW_HEIGHT);
        scrollBar.setBounds(0, bottom, c - m3, BOTTOM_ROW_HEIGHT);

        // Called directly because setBounds does not call resized when the size is unchanged, as
        // after a scroll or zoom, and the clips must still move to the new view range.
        lane->resized();
        lane->repaint();
    }

    setScrollBarRange();
}

} // namespace Orvantis

/*
 * Lays out the timeline and keeps it in step with the edit. Value tree callbacks only raise flags
 * or repaint, and handleAsyncUpdate later turns the flags into a rebuild of the rows or a new
 * layout. The view range in EditViewState is what the controls share: slider and scroll bar write
 * it through setViewRange, the property change raises updateZoom, and followViewLength and resized
 * then bring the controls back in line with it.
 */
#include "UI/Timeline/EditComponent.h"

#include "Core/IDs.h"
#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "UI/Timeline/ClipComponent.h"
#include "UI/Timeline/TrackComponent.h"

#include <cmath>

namespace Orvantis
{

namespace
{
const juce::Colour rulerLineColour(0xff999999);
constexpr double zoomBase = 1.1, unzoomedLength = 60.0;

/** The zoom slider's value that shows `length` seconds. */
double sliderValueFor(double length)
{
    // Inverse of the formula in zoomTo. A length of 60 s gives 0, 30 s gives about 7.27 and 120 s
    // about -7.27; the length must be above zero.
    return std::log(unzoomedLength / length) / std::log(zoomBase);
}

// Identifiers compare by their pooled string, so building them once here keeps the type checks in
// the tree callbacks cheap.
const juce::Identifier trackTypes[] = {"TRACK",      "FOLDERTRACK", "AUTOMATIONTRACK", "MARKERTRACK",
                                       "CHORDTRACK", "TEMPOTRACK",  "ARRANGERTRACK"};

bool isAudioClipState(const juce::ValueTree& tree)
{
    return tree.hasType("AUDIOCLIP");
}
} // namespace

EditComponent::EditComponent(engine::Edit& e, engine::SelectionManager& selectionManager, DialogService& dialogService,
                             TrackEffectWindowFactory effectWindows)
    : edit(e), editViewState(e, selectionManager, this), dialogs(dialogService),
      effectWindowFactory(std::move(effectWindows)), visibleLength(editViewState.getViewLength()),
      viewport(std::make_unique<EditViewport>()), playhead(e, editViewState), timebar(e, editViewState)
{
    // The viewport takes ownership of this plain container and deletes it. Lanes and headers
    // become its children, but are owned by the two OwnedArrays.
    viewport->setViewedComponent(new juce::Component(), true);
    addAndMakeVisible(*viewport);

    edit.state.addListener(this);
    editViewState.selectionManager.addChangeListener(this);

    addAndMakeVisible(timebar);
    addAndMakeVisible(playhead);
    // Rows are not built inside the constructor; buildTracks follows from handleAsyncUpdate.
    setFlagAndUpdate(updateTracks);

    addAndMakeVisible(horizontalScrollBar);
    horizontalScrollBar.setAutoHide(false);
    horizontalScrollBar.addListener(this);
    updateScrollRange();

    setDrawableButtonImages(zoomInButton, "Icons/Edit_ZoomUp.png", "", "", "", "", "", "", "");
    setDrawableButtonImages(zoomOutButton, "Icons/Edit_ZoomDown.png", "", "", "", "", "", "", "");
    // The slider interval is 1, so one click divides the visible length by 1.1: 60 s becomes about
    // 54.5 s. The slider itself stops the value at the ends of its range.
    zoomInButton.onClick = [this]
    { zoomSlider.setValue(zoomSlider.getValue() + zoomSlider.getInterval(), juce::sendNotificationAsync); };
    zoomOutButton.onClick = [this]
    { zoomSlider.setValue(zoomSlider.getValue() - zoomSlider.getInterval(), juce::sendNotificationAsync); };
    addAndMakeVisible(zoomInButton);
    addAndMakeVisible(zoomOutButton);

    // With zoomBase 1.1 the range runs from about 34 hours at -80 to about 0.2 s at 60.
    zoomSlider.setRange(-80.0, 60.0, 1.0);
    zoomSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    zoomSlider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    zoomSlider.setValue(sliderValueFor(visibleLength), juce::sendNotificationAsync);
    zoomSlider.onValueChange = [this] { zoomTo(zoomSlider.getValue()); };
    addAndMakeVisible(zoomSlider);
}

EditComponent::~EditComponent()
{
    // Listeners go first, so no callback can reach this object while its rows are being deleted.
    editViewState.selectionManager.removeChangeListener(this);
    edit.state.removeListener(this);
    trackHeaders.clear();
    trackComponents.clear();
}

juce::Array<TrackComponent*> EditComponent::getTrackComponents() const
{
    return {trackComponents.begin(), trackComponents.size()};
}

juce::Array<TrackHeaderComponent*> EditComponent::getTrackHeaders() const
{
    return {trackHeaders.begin(), trackHeaders.size()};
}

juce::Array<ClipComponent*> EditComponent::getClipComponents() const
{
    juce::Array<ClipComponent*> clips;

    for (auto* lane : trackComponents)
        for (auto* clip : lane->getClipComponents())
            clips.add(clip);

    return clips;
}

juce::Array<ClipComponent*> EditComponent::getSelectedClipComponents() const
{
    // Views are matched through their engine clips, so the result is in lane order and not in the
    // order of selection. A clip that is not an AudioClipBase casts to null.
    const auto selected = EditHelper::getSelectedAudioClips(edit, editViewState.selectionManager);
    juce::Array<ClipComponent*> clips;

    for (auto* clip : getClipComponents())
        if (selected.contains(dynamic_cast<engine::AudioClipBase*>(&clip->getClip())))
            clips.add(clip);

    return clips;
}

juce::Array<ClipComponent*> EditComponent::getClipComponentsInSelectedTrack() const
{
    const auto tracks = EditHelper::getSelectedAudioTracks(edit, editViewState.selectionManager);
    juce::Array<ClipComponent*> clips;

    for (auto* clip : getClipComponents())
        if (tracks.contains(dynamic_cast<engine::AudioTrack*>(clip->getClip().getTrack())))
            clips.add(clip);

    return clips;
}

void EditComponent::buildTracks()
{
    // Every row is deleted and made anew, so pointers from getTrackComponents, getTrackHeaders or
    // getClipComponents must not be kept across this call.
    trackHeaders.clear();
    trackComponents.clear();

    for (auto* track : edit.getTrackList())
    {
        if ((dynamic_cast<engine::TempoTrack*>(track) != nullptr && !editViewState.showGlobalTrack.get()) ||
            (dynamic_cast<engine::MarkerTrack*>(track) != nullptr && !editViewState.showMarkerTrack.get()) ||
            (dynamic_cast<engine::ChordTrack*>(track) != nullptr && !editViewState.showChordTrack.get()) ||
            (dynamic_cast<engine::ArrangerTrack*>(track) != nullptr && !editViewState.showArranger.get()))
            continue;

        // Lane and header are added as a pair for the same track, so one index fits both arrays;
        // resized depends on that.
        auto* lane = trackComponents.add(new TrackComponent(editViewState, track, dialogs));
        viewport->getViewedComponent()->addAndMakeVisible(lane);
        auto* header = trackHeaders.add(new TrackHeaderComponent(editViewState, track, effectWindowFactory));
        viewport->getViewedComponent()->addAndMakeVisible(header);
    }

    playhead.toFront(false);
    resized();
    updateScrollRange();
}

void EditComponent::updateScrollRange()
{
    // The end of the timeline only grows here, so deleting the last clip does not shrink the
    // scroll range. With an end of 90 s and a view up to 120 s, the limits become 0 to 120.
    editViewState.timelineEnd = std::max(editViewState.timelineEnd, edit.getLength());
    horizontalScrollBar.setRangeLimits(0.0, std::max(editViewState.timelineEnd, editViewState.viewX2.get()),
                                       juce::sendNotificationAsync);
    // Must come after the limits, because the scroll bar forces its current range into them.
    horizontalScrollBar.setCurrentRange(editViewState.viewX1.get(), visibleLength, juce::sendNotificationAsync);
}

void EditComponent::resized()
{
    const auto W = getWidth(), H = getHeight();
    // Read before the viewport and its content get new bounds, which can shift the scroll
    // position; it is put back further down.
    const auto verticalPosition = viewport->getViewPositionY();
    // Ruler, playhead and lanes need the same left edge and width, or a time would fall on
    // different pixels in each. A width of 1000 leaves 1000 - 368 - 20 = 612 pixels.
    const auto laneWidth = std::max(0, std::max(0, W - headerWidth) - scrollBarThickness);

    timebar.setBounds(headerWidth, 0, laneWidth, timeRulerHeight);
    playhead.setBounds(headerWidth, 0, laneWidth, std::max(0, H - bottomBarHeight));

    auto y = juce::roundToInt(editViewState.viewY.get());
    const auto rows = std::min(trackComponents.size(), trackHeaders.size());

    for (int i = 0; i < rows; ++i)
    {
        // With viewY at 0, a normal row followed by a folded one takes 0 to 73 and 73 to 103, and
        // the content becomes 103 pixels high.
        const auto h = trackComponents[i]->track->hidden.get() ? foldedRowHeight : rowHeight;
        trackHeaders[i]->setBounds(0, y, headerWidth, h);
        trackComponents[i]->setBounds(headerWidth, y, W - headerWidth - scrollBarThickness, h);
        y += h;
    }

    // setBounds calls resized only when the size changes. After a zoom or scroll the lanes keep
    // their size while the times they show have moved, so they are told explicitly.
    for (auto* lane : trackComponents)
        lane->resized();

    const auto top = std::min(H, timeRulerHeight);
    viewport->setBounds(0, top, W, std::max(0, H - top - bottomBarHeight));
    viewport->setScrollBarThickness(scrollBarThickness);
    viewport->getViewedComponent()->setBounds(0, 0, std::max(0, viewport->getWidth() - scrollBarThickness), y);
    viewport->setViewPosition(viewport->getViewPositionX(), verticalPosition);

    // Pieces are cut from the right, so the order of these calls sets the layout. At a width of
    // 1000 the plus button starts at 950, the slider at 830, the minus button at 800, and the
    // scroll bar gets 0 to 800.
    auto bar = juce::Rectangle<int>(0, H - bottomBarHeight, W, bottomBarHeight);
    bar.removeFromRight(scrollBarThickness);
    zoomInButton.setBounds(bar.removeFromRight(30));
    zoomSlider.setBounds(bar.removeFromRight(120));
    zoomOutButton.setBounds(bar.removeFromRight(30));
    horizontalScrollBar.setBounds(bar);

    updateScrollRange();
}

void EditComponent::paint(juce::Graphics& g)
{
    g.setColour(rulerLineColour);
    g.fillRect(0, timeRulerHeight - 1, getWidth(), 1);
}

void EditComponent::zoomTo(double sliderValue)
{
    const auto oldLength = visibleLength;
    visibleLength = unzoomedLength / std::pow(zoomBase, sliderValue);

    const auto position = edit.getTransport().getCurrentPosition();
    const auto width = playhead.getWidth();
    const auto x1 = editViewState.viewX1.get(), x2 = editViewState.viewX2.get();
    double start;

    // The playhead keeps its pixel while it is on screen; without a laid-out playhead (or off
    // screen) the centre of the view stays.
    if (width > 0 && x1 <= position && position < x2)
    {
        // For a view of 0 to 60 s on 600 pixels and the playhead at 30 s, x is 300. Slider value 7
        // shows about 30.8 s, so the new start is about 14.6 s and the playhead is still at pixel
        // 300.
        const auto x = juce::roundToInt((position - x1) * width / (x2 - x1));
        start = std::max(0.0, position - x * visibleLength / width);
    }
    else
        start = std::max(0.0, x1 + (oldLength - visibleLength) / 2.0);

    // Both branches stop the start at zero, so zooming out near the beginning can move the
    // playhead or the centre after all.
    editViewState.setViewRange(start, start + visibleLength);
}

// The view range is also written by others than the zoom (the owner, the playhead): the zoom
// span and the slider follow it, or the next relayout would put the view back to a stale span.
void EditComponent::followViewLength()
{
    const auto length = editViewState.getViewLength();

    if (length == visibleLength)
        return;

    visibleLength = length;
    // A notification would run zoomTo with the value rounded to a whole step: a 30 s view would
    // give 7 and be rewritten as about 30.8 s.
    zoomSlider.setValue(sliderValueFor(visibleLength), juce::dontSendNotification);
}

void EditComponent::scrollBarMoved(juce::ScrollBar*, double newRangeStart)
{
    // Scrolling keeps the span and moves only the start. If the bar reports the range that is
    // already stored, setViewRange writes nothing, which ends the round trip from
    // updateScrollRange.
    editViewState.setViewRange(newRangeStart, newRangeStart + visibleLength);
}

bool EditComponent::isTrackState(const juce::ValueTree& tree)
{
    for (const auto& type : trackTypes)
        if (tree.hasType(type))
            return true;

    return false;
}

void EditComponent::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener sits on the root of the edit, so changes from the whole tree arrive here and
    // have to be sorted by their source.
    if (tree == editViewState.state)
    {
        if (property == IDs::viewX1 || property == IDs::viewX2 || property == IDs::viewY ||
            property == IDs::showHeaders || property == IDs::showFooters)
            setFlagAndUpdate(updateZoom);
        else if (property == IDs::drawWaveforms)
            repaint();
    }
    else if (isAudioClipState(tree))
        setFlagAndUpdate(updateZoom);
    else if (tree.hasType("TRACK"))
        setFlagAndUpdate(updateTrackLayout);
}

void EditComponent::valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child)
{
    if (isTrackState(child))
        setFlagAndUpdate(updateTracks);
    else if (isAudioClipState(child))
        setFlagAndUpdate(updateZoom);
}

void EditComponent::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // The removed child still has its type, so the same test applies. Until the update runs, the
    // rows of a removed track still exist.
    valueTreeChildAdded(parent, child);
}

void EditComponent::valueTreeChildOrderChanged(juce::ValueTree& parent, int oldIndex, int newIndex)
{
    // After the move newIndex holds the moved child and oldIndex may hold a different one, so both
    // are tested. An index out of range gives an invalid tree, which matches no type.
    if (isTrackState(parent.getChild(oldIndex)) || isTrackState(parent.getChild(newIndex)))
        setFlagAndUpdate(updateTracks);
    else if (isAudioClipState(parent))
        setFlagAndUpdate(updateZoom);
}

void EditComponent::handleAsyncUpdate()
{
    // The rebuild runs first so that the layouts below work on the new rows.
    if (testAndClearFlag(updateTracks))
        buildTracks();
    if (testAndClearFlag(updateTrackLayout))
        resized();
    if (testAndClearFlag(updateZoom))
    {
        // Has to precede resized, which passes visibleLength on to the scroll bar.
        followViewLength();
        resized();
    }
}

} // namespace Orvantis

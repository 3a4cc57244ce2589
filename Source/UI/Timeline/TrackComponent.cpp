/*
 * Runs one lane of the timeline: its clip components, the block of a running take, clicks on the
 * background and dropped files. Changes to the clips or the transport only set a flag;
 * handleAsyncUpdate later does the work, so many changes in a row cost one rebuild. Clip positions
 * come from the edit and the view range whenever resized runs, and are not stored here. Clicks and
 * drops take the opposite way, from a pixel through getTimeAt to a time.
 */
#include "UI/Timeline/TrackComponent.h"

#include "Core/FileUtilities.h"
#include "UI/Edit/FileTreeComponent.h"
#include "UI/Timeline/AudioClipComponent.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/MidiClipComponent.h"
#include "UI/Timeline/TrackFileInsertion.h"

namespace Orvantis
{

namespace
{
const juce::Colour selectedBackground(0xffaeccdf);
const juce::Colour laneBackground(0xffd5d5d5);
const juce::Colour gridColour(0xffc3c3c3);
const juce::Colour bottomLineColour(0x464d4d4d);
const juce::DropShadow leftEdgeShadow(juce::Colour(0x80a7bfcf), 3, {0, 0});
} // namespace

TrackComponent::TrackComponent(EditViewState& evs, engine::Track::Ptr t, DialogService& dialogService)
    : TrackComponentBase(evs, std::move(t)), dialogs(dialogService)
{
    track->state.addListener(this);
    track->edit.getTransport().addChangeListener(this);
    // The clips are first built by the async update, so a new lane has no clip components until
    // the message loop has run.
    setFlagAndUpdate(updateClips);
}

TrackComponent::~TrackComponent()
{
    track->state.removeListener(this);
    track->edit.getTransport().removeChangeListener(this);
    recordingClip.reset();

    // Goes from the last to the first, so that no remaining element has to move up.
    for (int i = clipComponents.size(); --i >= 0;)
        clipComponents.remove(i);
}

void TrackComponent::clipsChanged(ClipChange change)
{
    // New positions keep the existing components and only move them; a rebuild replaces them all.
    // Any other kind of change is ignored here.
    if (change == ClipChange::positions)
        setFlagAndUpdate(updatePositions);
    else if (change == ClipChange::rebuild)
        setFlagAndUpdate(updateClips);
}

void TrackComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The message does not say what changed in the transport, so the recording state is looked up
    // afresh each time.
    setFlagAndUpdate(updateRecording);
}

void TrackComponent::handleAsyncUpdate()
{
    // Clips come before positions, so that the layout never runs over components about to be
    // replaced. The recording block comes last and thereby lands on top of clips added in the same
    // update.
    if (testAndClearFlag(updateClips))
        buildClips();
    if (testAndClearFlag(updatePositions))
        resized();
    if (testAndClearFlag(updateRecording))
        buildRecordClips();
}

void TrackComponent::buildClips()
{
    for (int i = clipComponents.size(); --i >= 0;)
        clipComponents.remove(i);

    // A track that cannot hold clips ends up with an empty lane.
    if (auto* clipTrack = dynamic_cast<engine::ClipTrack*>(track.get()))
        for (auto* clip : clipTrack->getClips())
        {
            ClipComponent* component = nullptr;

            if (dynamic_cast<engine::WaveAudioClip*>(clip) != nullptr)
                component = new AudioClipComponent(editViewState, clip);
            else if (dynamic_cast<engine::MidiClip*>(clip) != nullptr)
                component = new MidiClipComponent(editViewState, clip);
            else
                component = new ClipComponent(editViewState, clip);

            clipComponents.add(component);
            addAndMakeVisible(component);
        }

    // The new components have no bounds yet and would stay invisible without this.
    resized();
}

void TrackComponent::buildRecordClips()
{
    auto& edit = track->edit;
    bool recordingHere = false;

    if (edit.getTransport().isRecording())
        if (auto* context = edit.getTransport().getCurrentPlaybackContext())
            for (auto* input : context->getAllInputs())
                if (input->isRecordingActive() && input->getTargetTracks().getFirst() == track.get())
                    recordingHere = true;

    if (!recordingHere)
    {
        recordingClip.reset();
        return;
    }

    // Replaces a block that is already there. The new one reads the punch-in time and the take
    // file again, as they stand now.
    recordingClip = std::make_unique<RecordingClipComponent>(track, editViewState);
    addAndMakeVisible(*recordingClip);
    // Has to follow addAndMakeVisible: the block measures itself against its parent, and without
    // one it would stay empty until its next timer tick.
    recordingClip->updatePosition();
}

void TrackComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto folded = isFolded();

    for (auto* component : clipComponents)
    {
        const auto position = component->getClip().getPosition();
        const auto x1 = editViewState.timeToPixel(position.getStart(), w);
        // Both edges are converted and the width is their difference, so a clip ending at 4 s and
        // one starting at 4 s meet on the same pixel. Clips are not cut to the view and may reach
        // beyond the lane.
        const auto x2 = editViewState.timeToPixel(position.getEnd(), w);
        component->setBounds(x1, folded ? 10 : 6, x2 - x1, folded ? h - 20 : h - 12);
    }
}

void TrackComponent::paint(juce::Graphics& g)
{
    g.fillAll(editViewState.selectionManager.isSelected(track.get()) ? selectedBackground : laneBackground);
    paintGrid(g, gridColour);

    leftEdgeShadow.drawForRectangle(g, {0, 0, 4, getHeight()});
    g.setColour(bottomLineColour);
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
}

double TrackComponent::getTimeAt(int x) const
{
    return editViewState.pixelToTime(x, getWidth());
}

void TrackComponent::mouseDown(const juce::MouseEvent& e)
{
    // On a marker lane a click neither selects the track nor moves the play position. On other
    // lanes it selects the track even while recording, but leaves the transport alone.
    if (dynamic_cast<engine::MarkerTrack*>(track.get()) == nullptr)
    {
        editViewState.selectionManager.selectOnly(track.get());

        auto& transport = track->edit.getTransport();
        if (!transport.isRecording())
            transport.setCurrentPosition(getTimeAt(e.x));
    }

    if (auto* editComponent = editViewState.editComponent)
        restLevelAdjustMode(*editComponent);
}

void TrackComponent::restLevelAdjustMode(EditComponent& editComponent)
{
    // Covers the clips of all lanes, so a click on any lane's background ends level adjustment in
    // the whole timeline.
    for (auto* lane : editComponent.getTrackComponents())
        for (auto* clip : lane->getClipComponents())
            clip->setLevelAdjustMode(false);
}

//==============================================================================
bool TrackComponent::isInterestedInDragSource(const SourceDetails& details)
{
    // A folded lane takes no drops, here or in isInterestedInFileDrag.
    if (isFolded())
        return false;

    auto* tree = dynamic_cast<FileTreeComponent*>(details.sourceComponent.get());
    // Only the first selected file is tested, and itemDropped inserts only that one.
    return tree != nullptr &&
           isAudioFile(track->edit.engine.getAudioFileFormatManager(), tree->getSelectedFile(0), true);
}

void TrackComponent::itemDragMove(const SourceDetails&)
{
    // The component under the mouse may be a clip instead of the lane, so the cursor is set there.
    if (auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
        under->setMouseCursor(juce::MouseCursor::CopyingCursor);
}

void TrackComponent::itemDragExit(const SourceDetails&)
{
    if (auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
        under->setMouseCursor(juce::MouseCursor::NormalCursor);
}

void TrackComponent::itemDropped(const SourceDetails& details)
{
    if (auto* tree = dynamic_cast<FileTreeComponent*>(details.sourceComponent.get()))
        insertFiles({tree->getSelectedFile(0).getFullPathName()}, details.localPosition.x);
}

bool TrackComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (isFolded() || files.isEmpty())
        return false;

    auto& formats = track->edit.engine.getAudioFileFormatManager();

    // One audio file is enough to accept the drag; filesDropped then hands on the whole list,
    // including files that failed this test.
    for (const auto& path : files)
        if (isAudioFile(formats, juce::File(path), false))
            return true;

    return false;
}

void TrackComponent::filesDropped(const juce::StringArray& files, int x, int)
{
    insertFiles(files, x);
    grabKeyboardFocus();
}

void TrackComponent::insertFiles(const juce::StringArray& files, int x)
{
    // On a track that is not an audio track the drop has no effect.
    if (auto* audioTrack = dynamic_cast<engine::AudioTrack*>(track.get()))
        insertFilesToTrack(track->edit, editViewState.selectionManager, audioTrack, files, getTimeAt(x), dialogs);
}

} // namespace Orvantis

#pragma once

#include "UI/Timeline/ClipComponent.h"
#include "UI/Timeline/FlaggedAsyncUpdater.h"
#include "UI/Timeline/RecordingClipComponent.h"
#include "UI/Timeline/TrackComponentBase.h"

namespace Orvantis
{

class DialogService;
class EditComponent;

/** The lane of one track: its clips at their times, a grid line at every ruler tick and, while
    the track records, the recording clip. A click selects the track and moves the playhead;
    audio files dragged from the file browser or dropped from outside become clips.
    Clip components are rebuilt only for structural changes and merely moved for time changes.
    Message thread only. */
class TrackComponent : public TrackComponentBase,
                       private FlaggedAsyncUpdater,
                       public juce::DragAndDropTarget,
                       public juce::FileDragAndDropTarget,
                       private juce::ChangeListener
{
public:
    TrackComponent(EditViewState&, engine::Track::Ptr, DialogService&);
    ~TrackComponent() override;

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource(const SourceDetails&) override;
    void itemDragMove(const SourceDetails&) override;
    void itemDragExit(const SourceDetails&) override;
    void itemDropped(const SourceDetails&) override;
    bool isInterestedInFileDrag(const juce::StringArray&) override;
    void filesDropped(const juce::StringArray&, int x, int y) override;

    const juce::OwnedArray<ClipComponent>& getClipComponents() const { return clipComponents; }
    RecordingClipComponent* getRecordingClip() const { return recordingClip.get(); }

    /** Switches level-adjust mode off on every clip of the timeline. */
    static void restLevelAdjustMode(EditComponent&);

    void buildClips();
    void buildRecordClips();

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void valueTreeChanged() override {}
    void clipsChanged(ClipChange) override;
    void handleAsyncUpdate() override;

    bool isFolded() const { return track->hidden.get(); }
    double getTimeAt(int x) const;
    void insertFiles(const juce::StringArray&, int x);

    DialogService& dialogs;
    juce::OwnedArray<ClipComponent> clipComponents;
    std::unique_ptr<RecordingClipComponent> recordingClip;
    bool updateClips = false, updatePositions = false, updateRecording = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackComponent)
};

} // namespace Orvantis

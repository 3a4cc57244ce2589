/*
 * Keeps a track's clip objects in step with its child trees and edits them by changing those
 * trees. Adding a tree makes the list create the clip object, or take over the one being moved,
 * after which the sorted array is rebuilt. Insertions and splits prepare a detached tree without
 * undo, then add it through addClipState, so the finished clip enters the undo history as one
 * added child. The listener sorts again when a start changes, since the list itself only follows
 * children.
 */
#include "Engine/model/ClipTrack.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/model/SourceFileReference.h"
#include "Engine/model/WaveAudioClip.h"
#include "Engine/selection/SelectionManager.h"

namespace engine
{

// Keeps getClips() sorted when a clip's start changes.
class ClipTrack::StartListener : private juce::ValueTree::Listener
{
public:
    explicit StartListener(ClipTrack& t) : track(t) { track.state.addListener(this); }
    ~StartListener() override { track.state.removeListener(this); }

private:
    void valueTreePropertyChanged(juce::ValueTree& v, const juce::Identifier& property) override
    {
        // Tree listeners also hear changes deeper down, so the parent test limits sorting to the
        // track's own clips.
        if (property == IDs::start && v.getParent() == track.state)
            track.sortClips();
    }

    ClipTrack& track;
};

namespace
{
int findHighestMarkerNumber(const juce::Array<Clip*>& clips)
{
    int highest = 0;

    for (auto* c : clips)
    {
        auto name = c->getName();

        // The number starts at character 7, after "Marker ". "Marker 12" counts as 12, while
        // "Marker 12b" and a bare "Marker " are passed over.
        if (name.startsWith("Marker ") && name.substring(7).containsOnly("0123456789") && name.length() > 7)
            highest = std::max(highest, name.substring(7).getIntValue());
    }

    return highest;
}
} // namespace

ClipTrack::ClipTrack(Edit& e, const juce::ValueTree& v)
    : Track(e, v),
      clipList(
          state,
          [this](const juce::ValueTree& child) -> Clip::Ptr {
              // A clip arriving from another track keeps its object, so pointers and selections
              // that refer to it stay good; only its track pointer changes.
              if (auto* moving = edit.getClipBeingMoved(child))
              {
                  moving->setTrack(this);
                  return moving;
              }

              return Clip::createClipForState(*this, child);
          },
          [](Clip& c) { c.setTrack(nullptr); }, [this] { sortClips(); })
{
    clipList.start();
    startListener = std::make_unique<StartListener>(*this);
}

ClipTrack::~ClipTrack() = default;

void ClipTrack::sortClips()
{
    juce::Array<Clip*> clips;

    for (auto* c : clipList.getObjects())
        clips.add(c);

    // The sort must be stable: clips with equal starts stay in the order in which the list gave
    // them.
    std::stable_sort(clips.begin(), clips.end(),
                     [](Clip* a, Clip* b) { return a->getPosition().getStart() < b->getPosition().getStart(); });
    sortedClips = clips;
}

Clip* ClipTrack::findClipForState(const juce::ValueTree& v) const
{
    return clipList.findObjectFor(v);
}

Clip* ClipTrack::findClipForID(EditItemID clipID) const
{
    for (auto* c : clipList.getObjects())
        if (c->itemID == clipID)
            return c;

    return nullptr;
}

Clip* ClipTrack::addClipState(const juce::ValueTree& clipState, const juce::ValueTree& after)
{
    if (!isPartOfEdit() || !canContainClipType(clipState.getType()))
        return nullptr;

    // An `after` at index 2 gives index 3. An invalid one, or one from another parent, gives -1,
    // which makes addChild append.
    auto index = after.isValid() && after.getParent() == state ? state.indexOf(after) + 1 : -1;
    state.addChild(clipState, index, edit.getUndoManagerIfRecording());
    // Tree listeners are called during addChild, so the list already has the new object here.
    return findClipForState(clipState);
}

WaveAudioClip::Ptr ClipTrack::insertWaveClip(const juce::String& name, const juce::File& file, ClipPosition position,
                                             bool deleteExistingClips)
{
    if (!isPartOfEdit() || !canContainClipType(IDs::AUDIOCLIP))
        return {};

    position = Clip::clampPosition(position);

    // The range is cleared before the new clip is added; afterwards the new clip would overlap it
    // and be cut too.
    if (deleteExistingClips)
        deleteRegion(position.time, nullptr);

    juce::ValueTree clipState(IDs::AUDIOCLIP);
    edit.createNewItemID().writeID(clipState, nullptr);
    clipState.setProperty(IDs::name, name, nullptr);
    clipState.setProperty(IDs::source, SourceFileReference::findPathFromFile(edit, file, true), nullptr);
    Clip::writePosition(clipState, position);

    return dynamic_cast<WaveAudioClip*>(addClipState(clipState));
}

Clip* ClipTrack::insertNewClip(TrackItem::Type type, EditTimeRange range, SelectionManager* selectionManager)
{
    if (type != TrackItem::Type::marker || !canContainClipType(IDs::MARKERCLIP))
        return nullptr;

    juce::ValueTree clipState(IDs::MARKERCLIP);
    edit.createNewItemID().writeID(clipState, nullptr);
    // One above the highest number in use, so gaps are not refilled: after "Marker 2" and "Marker
    // 7" comes "Marker 8".
    clipState.setProperty(IDs::name, "Marker " + juce::String(findHighestMarkerNumber(getClips()) + 1), nullptr);
    Clip::writePosition(clipState, Clip::clampPosition({range, 0.0}));

    auto* clip = addClipState(clipState);

    if (clip != nullptr && selectionManager != nullptr)
        selectionManager->selectOnly(clip);

    return clip;
}

void ClipTrack::deleteRegion(EditTimeRange range, SelectionManager* selectionManager)
{
    // Deleting changes the array behind getClips(), so the loop runs over a copy. Its references
    // also keep a removed clip alive for the getTrack() test and the deselection below.
    juce::ReferenceCountedArray<Clip> clips;

    for (auto* c : getClips())
        clips.add(c);

    for (auto* c : clips)
    {
        if (!c->getPosition().time.overlaps(range))
            continue;

        deleteRegionOfClip(c, range);

        if (selectionManager != nullptr && c->getTrack() == nullptr)
            selectionManager->deselect(c);
    }
}

Clip* ClipTrack::splitClip(Clip& clip, double time)
{
    auto position = clip.getPosition();

    // Both comparisons are strict, so neither part can end up with length 0, and a time that is
    // not a number splits nothing.
    if (clip.getTrack() != this || !(position.getStart() < time && time < position.getEnd()))
        return nullptr;

    // Copied before the left part is shortened, so the copy still has the original fade out.
    auto right = clip.state.createCopy();
    edit.createNewItemID().writeID(right, nullptr);
    // A clip from 10 to 20 with offset 3, split at 14, gives a right part from 14 to 20 with
    // offset 7, so the material does not shift.
    Clip::writePosition(right, {{time, position.getEnd()}, position.getOffset() + (time - position.getStart())});

    // The cut itself is not faded: the left part keeps only its fade in, the right its fade out.
    if (right.hasProperty(IDs::fadeIn))
        right.setProperty(IDs::fadeIn, 0.0, nullptr);

    if (clip.state.hasProperty(IDs::fadeOut))
        clip.setClipProperty(IDs::fadeOut, 0.0);

    clip.setEnd(time, true);
    return addClipState(right, clip.state);
}

} // namespace engine

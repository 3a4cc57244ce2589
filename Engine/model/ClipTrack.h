#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/model/ClipPosition.h"
#include "Engine/model/Track.h"
#include "Engine/model/TrackItem.h"
#include "Engine/model/TreeObjectList.h"

namespace engine
{

class Clip;
class WaveAudioClip;
class SelectionManager;

/** A track that holds clips. The clips' trees are never reordered when clips move; getClips()
    answers them sorted by start, ties in tree order.
*/
class ClipTrack : public Track
{
public:
    ClipTrack(Edit&, const juce::ValueTree&);
    ~ClipTrack() override;

    /** Sorted by start time, ties in tree order; valid until the next model change. */
    const juce::Array<Clip*>& getClips() const { return sortedClips; }

    Clip* findClipForState(const juce::ValueTree&) const;
    Clip* findClipForID(EditItemID) const;

    /** Whether a clip tree of this type belongs on this kind of track. */
    virtual bool canContainClipType(const juce::Identifier& clipType) const = 0;

    /** Inserts a wave clip, undoably, storing its source relative to the project folder where
        possible. With deleteExistingClips the clip's range is first deleted from the others.
    */
    juce::ReferenceCountedObjectPtr<WaveAudioClip> insertWaveClip(const juce::String& name, const juce::File&,
                                                                  ClipPosition, bool deleteExistingClips);

    /** Makes a new, empty clip of a kind this track holds: markers, named "Marker k".
        With a selection manager the new clip becomes its only selection. Null for other kinds.
    */
    Clip* insertNewClip(TrackItem::Type, EditTimeRange, SelectionManager*);

    /** Deletes the range from every clip it overlaps; removed clips are deselected. */
    void deleteRegion(EditTimeRange, SelectionManager*);

    /** Splits a clip of this track at t when start < t < end: the left part keeps its id and
        the new right part starts at t with its offset advanced. Null when nothing was split.
    */
    Clip* splitClip(Clip&, double time);

    /** Adds a clip tree to this track, undoably, after `after` in tree order (or at the end). */
    Clip* addClipState(const juce::ValueTree& clipState, const juce::ValueTree& after = {});

private:
    class StartListener;
    void sortClips();

    TreeObjectList<Clip> clipList;
    juce::Array<Clip*> sortedClips;
    std::unique_ptr<StartListener> startListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClipTrack)
};

} // namespace engine

#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Clip.h"

namespace engine
{

// The track queries and clip edits the application calls on the message thread.
// Every edit is undoable.

class Edit;
class SelectableList;
class SelectionManager;

/** Audio tracks in edit order. */
juce::Array<AudioTrack*> getAudioTracks(const Edit&);

/** Every track, depth first: the marker track first, then the others in edit order. */
juce::Array<Track*> getAllTracks(const Edit&);

/** Every track that holds clips, in edit order. */
juce::Array<ClipTrack*> getClipTracks(const Edit&);

/** Splits each clip of the list that contains t (start < t < end). */
void splitClips(const SelectableList&, double time);

/** A range covering the whole clip removes it; one covering an edge trims that side (the
    offset follows at the start); one strictly inside splits the clip and removes the middle.
*/
void deleteRegionOfClip(Clip::Ptr, EditTimeRange);

enum class CloseGap
{
    no,
    yes
};

/** Deletes the range from each selected clip. With CloseGap::yes their right-hand remainders
    move earlier by the range's length, and so do the other clips of their tracks that start at
    or after the range's end when moveAllSubsequentClipsOnTrack is set.
*/
void deleteRegionOfSelectedClips(SelectionManager&, EditTimeRange, CloseGap, bool moveAllSubsequentClipsOnTrack);

/** A copy with a new id on the same track, at the same position. */
Clip::Ptr duplicateClip(const Clip&);

} // namespace engine

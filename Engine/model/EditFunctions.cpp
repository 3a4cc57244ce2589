/*
 * Lists an edit's tracks and cuts, splits or copies clips on them. Both region deletions share one
 * helper that works on a single clip and hands back the piece remaining after the range. The
 * selection version gathers those pieces and shifts them only once every clip has been cut. Track
 * lists are built afresh on each call and hold raw pointers, so they don't keep tracks alive.
 */
#include "Engine/model/EditFunctions.h"

#include "Engine/model/Edit.h"
#include "Engine/model/MarkerTrack.h"
#include "Engine/selection/SelectionManager.h"

namespace engine
{

namespace
{
/** Deletes the range from the clip and answers what is left of it after the range, if any. */
Clip::Ptr deleteRegionAndFindRightPart(const Clip::Ptr& clip, EditTimeRange range)
{
    auto* track = clip->getTrack();
    auto time = clip->getPosition().time;

    if (track == nullptr || !range.overlaps(time))
        return {};

    if (range.contains(time))
    {
        clip->removeFromParentTrack();
        return {};
    }

    // Full cover was ruled out above, so the clip must reach past the range's end here. A clip at
    // 2..10 with range 0..4 becomes 4..10 and is itself the remainder.
    if (range.getStart() <= time.getStart())
    {
        clip->setStart(range.getEnd(), true, false);
        return clip;
    }

    if (range.getEnd() >= time.getEnd())
    {
        clip->setEnd(range.getStart(), true);
        return {};
    }

    // Splitting at the far end first leaves the middle in the left piece, where one trim drops it.
    // A clip at 0..10 with range 4..6 becomes 0..6 and 6..10, then 0..4 and 6..10.
    Clip::Ptr right = track->splitClip(*clip, range.getEnd());
    clip->setEnd(range.getStart(), true);
    return right;
}
} // namespace

juce::Array<AudioTrack*> getAudioTracks(const Edit& edit)
{
    juce::Array<AudioTrack*> tracks;

    for (auto* t : edit.getTrackList())
        if (auto* audio = dynamic_cast<AudioTrack*>(t))
            tracks.add(audio);

    return tracks;
}

juce::Array<Track*> getAllTracks(const Edit& edit)
{
    juce::Array<Track*> tracks;

    if (auto* markers = edit.getMarkerTrack())
        tracks.add(markers);

    // Keeps the marker track from appearing twice should the track list hold it too.
    for (auto* t : edit.getTrackList())
        tracks.addIfNotAlreadyThere(t);

    return tracks;
}

juce::Array<ClipTrack*> getClipTracks(const Edit& edit)
{
    juce::Array<ClipTrack*> tracks;

    for (auto* t : getAllTracks(edit))
        if (auto* clipTrack = dynamic_cast<ClipTrack*>(t))
            tracks.add(clipTrack);

    return tracks;
}

void splitClips(const SelectableList& list, double time)
{
    juce::ReferenceCountedArray<Clip> clips;

    for (auto* c : list.getItemsOfType<Clip>())
        clips.add(c);

    for (auto* c : clips)
        if (auto* track = c->getTrack())
            track->splitClip(*c, time);
}

void deleteRegionOfClip(Clip::Ptr clip, EditTimeRange range)
{
    if (clip != nullptr)
        deleteRegionAndFindRightPart(clip, range);
}

void deleteRegionOfSelectedClips(SelectionManager& selectionManager, EditTimeRange range, CloseGap closeGap,
                                 bool moveAllSubsequentClipsOnTrack)
{
    // Counted references keep a clip alive after it leaves its track, so it can still be asked for
    // its track and deselected.
    juce::ReferenceCountedArray<Clip> selected, toMove;
    juce::Array<ClipTrack*> tracks;

    for (auto* c : selectionManager.getItemsOfType<Clip>())
        selected.add(c);

    for (auto* c : selected)
    {
        auto* track = c->getTrack();

        if (track == nullptr || !range.overlaps(c->getPosition().time))
            continue;

        // Noted before the cut, because a clip removed whole no longer answers its track, yet
        // later clips there may have to close up.
        tracks.addIfNotAlreadyThere(track);

        if (auto right = deleteRegionAndFindRightPart(c, range))
            toMove.add(right);

        if (c->getTrack() == nullptr)
            selectionManager.deselect(c);
    }

    if (closeGap == CloseGap::no)
        return;

    // A remainder starts exactly at the range's end and so matches this test too; adding it only
    // once stops it from moving twice.
    if (moveAllSubsequentClipsOnTrack)
        for (auto* track : tracks)
            for (auto* c : track->getClips())
                if (c->getPosition().getStart() >= range.getEnd())
                    toMove.addIfNotAlreadyThere(c);

    for (auto* c : toMove)
        c->setStart(c->getPosition().getStart() - range.getLength(), false, true);
}

Clip::Ptr duplicateClip(const Clip& clip)
{
    auto* track = clip.getTrack();

    if (track == nullptr)
        return {};

    auto copy = clip.state.createCopy();
    // The copy needs its own id before it joins the track, or two clips would share one. It is
    // still detached, so no undo is recorded.
    clip.edit.createNewItemID().writeID(copy, nullptr);
    return track->addClipState(copy, clip.state);
}

} // namespace engine

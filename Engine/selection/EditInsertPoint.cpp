/*
 * Decides where a paste goes by falling back from the track set earlier to the selection and then
 * to the edit's first audio track. The time is always the stored one, whichever track wins.
 */
#include "Engine/selection/EditInsertPoint.h"

#include "Engine/model/Clip.h"
#include "Engine/model/ClipTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/selection/SelectionManager.h"

namespace engine
{

namespace
{
Track* findHighestInEditOrder(const juce::Array<Track*>& tracks)
{
    Track* highest = nullptr;

    for (auto* t : tracks)
        if (highest == nullptr || t->getIndexInEditTrackList() < highest->getIndexInEditTrackList())
            highest = t;

    return highest;
}

Track* chooseTrackFromSelection(const SelectionManager& selectionManager)
{
    auto tracks = selectionManager.getItemsOfType<Track>();

    // Clips count only when no track is selected. Several clips may add the same track twice,
    // which is harmless because only the highest is wanted.
    if (tracks.isEmpty())
        for (auto* c : selectionManager.getItemsOfType<Clip>())
            if (auto* t = c->getTrack())
                tracks.add(t);

    return findHighestInEditOrder(tracks);
}
} // namespace

EditInsertPoint::EditInsertPoint(Edit& e) : edit(e) {}

void EditInsertPoint::setNextInsertPoint(double time, const Track::Ptr& track)
{
    // While locked, both the new time and the new track are ignored.
    if (locked)
        return;

    nextTime = std::max(0.0, time);
    nextTrack = track;
}

void EditInsertPoint::chooseInsertPoint(Track::Ptr& track, double& time, SelectionManager* selectionManager) const
{
    time = nextTime;
    // The stored pointer can keep a track alive after it has left the edit, so such a track is
    // passed over here.
    track = nextTrack != nullptr && nextTrack->isPartOfEdit() ? nextTrack : nullptr;

    if (track == nullptr && selectionManager != nullptr)
        track = chooseTrackFromSelection(*selectionManager);

    if (track == nullptr)
        track = getAudioTracks(edit).getFirst();
}

} // namespace engine

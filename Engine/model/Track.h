#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/plugins/PluginList.h"
#include "Engine/selection/Selectable.h"

namespace engine
{

class Edit;

/** The base of every track: a view over one track tree of the edit, with its plug-ins.

    Every setter goes through the edit's undo manager unless undo recording is suspended.
    A track whose tree has left the edit stays safe to query; its setters then do nothing.
*/
class Track : public juce::ReferenceCountedObject, public Selectable
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<Track>;

    Track(Edit&, const juce::ValueTree&);
    ~Track() override;

    Edit& edit;
    juce::ValueTree state;
    const EditItemID itemID;
    PluginList pluginList;

    /** The fold flag ("hidden"), recorded by the edit's undo manager. */
    juce::CachedValue<bool> hidden;

    juce::String getName() const;
    void setName(const juce::String&);

    /** The position in the depth-first list of all tracks (getAllTracks). */
    int getIndexInEditTrackList() const;

    /** The track `delta` places away in that list; null when there is none. Every track is at
        the top level, so keepWithinSameParent changes nothing.
    */
    Track* getSiblingTrack(int delta, bool keepWithinSameParent) const;

    /** There are no folder tracks: always empty, and no parent. */
    juce::Array<Track*> getAllSubTracks(bool recursive) const;
    Track* getParentTrack() const { return nullptr; }

    /** Both forms answer the track's own flag, since nothing mutes or solos indirectly. */
    bool isMuted(bool includeMutingByDestination) const;
    bool isSolo(bool includeIndirectSolo) const;
    void setMute(bool);
    void setSolo(bool);

    /** False once the tree has left the edit. */
    bool isPartOfEdit() const { return partOfEdit; }

    juce::String getSelectableDescription() override;

protected:
    /** Writes a property of this track unless it has left the edit. */
    void setTrackProperty(const juce::Identifier&, const juce::var&);

private:
    friend class Edit;
    void detachFromEdit();

    bool partOfEdit = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Track)
};

} // namespace engine

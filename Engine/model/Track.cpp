/*
 * Implements what all tracks share as a view over the track's tree. Names and flags are read from
 * the tree on each call, and their setters meet in setTrackProperty, which does nothing once
 * detachFromEdit has run. Index and sibling queries search a fresh getAllTracks list, so they
 * follow the current order.
 */
#include "Engine/model/Track.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/model/StoredValues.h"

namespace engine
{

// The id and the plug-in list are made from the state member, so state must stay declared before
// them in the class.
Track::Track(Edit& e, const juce::ValueTree& v)
    : edit(e), state(v), itemID(e.readOrRepairID(state)), pluginList(e, state)
{
    hidden.referTo(state, IDs::hidden, &edit.getUndoManager());
    pluginList.initialise();
}

Track::~Track()
{
    notifyListenersOfDeletion();
}

juce::String Track::getName() const
{
    return state[IDs::name].toString();
}

void Track::setName(const juce::String& newName)
{
    setTrackProperty(IDs::name, newName);
}

int Track::getIndexInEditTrackList() const
{
    return getAllTracks(edit).indexOf(const_cast<Track*>(this));
}

Track* Track::getSiblingTrack(int delta, bool) const
{
    auto all = getAllTracks(edit);
    auto index = all.indexOf(const_cast<Track*>(this));
    // juce::Array answers null for an index out of range, so delta -1 on the first track needs no
    // check of its own.
    return index < 0 ? nullptr : all[index + delta];
}

juce::Array<Track*> Track::getAllSubTracks(bool) const
{
    return {};
}

bool Track::isMuted(bool) const
{
    return StoredValues::readFlag(state[IDs::mute], false);
}

bool Track::isSolo(bool) const
{
    return StoredValues::readFlag(state[IDs::solo], false);
}

void Track::setMute(bool shouldBeMuted)
{
    setTrackProperty(IDs::mute, shouldBeMuted);
}

void Track::setSolo(bool shouldBeSolo)
{
    setTrackProperty(IDs::solo, shouldBeSolo);
}

juce::String Track::getSelectableDescription()
{
    return "Track \"" + getName() + "\"";
}

void Track::setTrackProperty(const juce::Identifier& property, const juce::var& value)
{
    if (partOfEdit)
        state.setProperty(property, value, edit.getUndoManagerIfRecording());
}

void Track::detachFromEdit()
{
    partOfEdit = false;
}

} // namespace engine

/*
 * Sorts the tree events of a track row by whether a clip is involved and hands the relevant ones
 * to the virtual clipsChanged, as a cheap re-placement or a full rebuild. Nothing here registers
 * the object as a listener; a derived row does that on the trees it wants to follow.
 */
#include "UI/Timeline/TrackComponentBase.h"

namespace Orvantis
{

namespace
{
const juce::Identifier clipTypes[] = {"AUDIOCLIP", "MIDICLIP",     "MARKERCLIP", "STEPCLIP",
                                      "CHORDCLIP", "ARRANGERCLIP", "EDITCLIP"};

bool isClipState(const juce::ValueTree& tree)
{
    for (const auto& type : clipTypes)
        if (tree.hasType(type))
            return true;

    return false;
}
} // namespace

TrackComponentBase::TrackComponentBase(EditViewState& evs, engine::Track::Ptr t)
    : editViewState(evs), track(std::move(t))
{
}

TrackComponentBase::~TrackComponentBase() = default;

void TrackComponentBase::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    if (!isClipState(tree))
        return;

    // Start and length keep the existing clip component, while a new speed asks for a fresh one;
    // other clip properties cause no call.
    if (property == engine::IDs::start || property == engine::IDs::length)
        clipsChanged(ClipChange::positions);
    else if (property == engine::IDs::speed)
        clipsChanged(ClipChange::rebuild);
}

void TrackComponentBase::valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child)
{
    if (isClipState(child))
        clipsChanged(ClipChange::rebuild);
}

void TrackComponentBase::valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int)
{
    if (isClipState(child))
        clipsChanged(ClipChange::rebuild);
}

void TrackComponentBase::valueTreeChildOrderChanged(juce::ValueTree& parent, int oldIndex, int newIndex)
{
    // Either index is enough, since a clip may trade places with a child that is no clip.
    if (isClipState(parent.getChild(oldIndex)) || isClipState(parent.getChild(newIndex)))
        clipsChanged(ClipChange::positions);
}

void TrackComponentBase::paintGrid(juce::Graphics& g, juce::Colour colour) const
{
    if (getHeight() <= 0)
        return;

    g.setColour(colour);
    for (const auto& tick : editViewState.getTickInfos(getWidth()))
        g.fillRect(tick.x, 0, 1, getHeight());
}

} // namespace Orvantis

/*
 * Creates the tree a marker track starts from and limits the track to marker clips.
 */
#include "Engine/model/MarkerTrack.h"

#include "Engine/core/IDs.h"
#include "Engine/model/Edit.h"

namespace engine
{

MarkerTrack::MarkerTrack(Edit& e, const juce::ValueTree& v) : ClipTrack(e, v) {}

MarkerTrack::~MarkerTrack() = default;

juce::ValueTree MarkerTrack::createState(Edit& edit)
{
    juce::ValueTree v(IDs::MARKERTRACK);
    // The tree is still detached, so its first properties are written without undo.
    edit.createNewItemID().writeID(v, nullptr);
    v.setProperty(IDs::name, "Markers", nullptr);
    return v;
}

bool MarkerTrack::canContainClipType(const juce::Identifier& clipType) const
{
    return clipType == IDs::MARKERCLIP;
}

} // namespace engine

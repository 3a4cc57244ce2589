/*
 * Reads a clip's place on the timeline from its value tree on every query, so undo and outside
 * writes leave no copy to bring up to date. Start, length and offset are stored; the end is worked
 * out as start plus length. Position setters clamp, then write through setClipProperty, which does
 * nothing once the clip has no track. Removal and moves change the parent trees, and the tracks'
 * lists then update the clip's track pointer.
 */
#include "Engine/model/Clip.h"

#include "Engine/core/IDs.h"
#include "Engine/model/ClipTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/MarkerClip.h"
#include "Engine/model/MidiClip.h"
#include "Engine/model/StoredValues.h"
#include "Engine/model/WaveAudioClip.h"

namespace engine
{

namespace
{
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

// The state has to be initialised before itemID, as the class declares them, because
// readOrRepairID may write a new id into it.
Clip::Clip(ClipTrack& t, const juce::ValueTree& v)
    : edit(t.edit), state(v), itemID(t.edit.readOrRepairID(state)), track(&t)
{
    repairPosition();
}

void Clip::repairPosition()
{
    // A document may hold what no setter would store (a start of 1e300 s makes the edit that
    // long); it is clamped once on load, as the setters clamp, without undo or change.
    auto stored = readPosition(state);
    auto clamped = clampPosition(stored);

    if (clamped.getStart() == stored.getStart() && clamped.getEnd() == stored.getEnd() &&
        clamped.getOffset() == stored.getOffset())
        return;

    Edit::ScopedRepair repair(edit);
    writePosition(state, clamped);
}

Clip::~Clip()
{
    notifyListenersOfDeletion();
}

Clip::Ptr Clip::createClipForState(ClipTrack& track, const juce::ValueTree& v)
{
    if (v.hasType(IDs::AUDIOCLIP))
        return new WaveAudioClip(track, v);

    if (v.hasType(IDs::MARKERCLIP))
        return new MarkerClip(track, v);

    if (v.hasType(IDs::MIDICLIP))
        return new MidiClip(track, v);

    return {};
}

ClipPosition Clip::getPosition() const
{
    return readPosition(state);
}

ClipPosition Clip::readPosition(const juce::ValueTree& v)
{
    auto start = StoredValues::readTime(v[IDs::start]);
    auto length = StoredValues::readTime(v[IDs::length]);
    return {{start, start + length}, StoredValues::readTime(v[IDs::offset])};
}

ClipPosition Clip::clampPosition(ClipPosition p)
{
    auto start = juce::jlimit(0.0, Edit::maximumLength, finiteOrZero(p.getStart()));
    // The clamped start is the lower limit here, so it is worked out first. An end that is not
    // finite becomes 0 and is then raised to the start, which gives length 0.
    auto end = juce::jlimit(start, Edit::maximumLength, finiteOrZero(p.getEnd()));
    return {{start, end}, juce::jlimit(0.0, Edit::maximumLength, finiteOrZero(p.getOffset()))};
}

void Clip::writePosition(juce::ValueTree& v, ClipPosition p)
{
    v.setProperty(IDs::start, p.getStart(), nullptr);
    v.setProperty(IDs::length, p.getLength(), nullptr);
    v.setProperty(IDs::offset, p.getOffset(), nullptr);
}

void Clip::setPosition(ClipPosition newPosition)
{
    newPosition = clampPosition(newPosition);
    setClipProperty(IDs::start, newPosition.getStart());
    setClipProperty(IDs::length, newPosition.getLength());
    setClipProperty(IDs::offset, newPosition.getOffset());
}

void Clip::setStart(double newStart, bool preserveSync, bool keepLength)
{
    if (!std::isfinite(newStart))
        return;

    auto old = getPosition();
    auto start = juce::jlimit(0.0, Edit::maximumLength, newStart);
    // For a clip from 10 to 14 with offset 1, a new start of 12 with preserveSync gives offset 3;
    // the end is 16 with keepLength and 14 without. Without keepLength, a start beyond the old end
    // leaves length 0. An offset that comes out negative is clamped to 0 by setPosition.
    auto end = keepLength ? start + old.getLength() : std::max(start, old.getEnd());
    auto offset = preserveSync ? old.getOffset() + (start - old.getStart()) : old.getOffset();
    setPosition({{start, end}, offset});
}

void Clip::setEnd(double newEnd, bool)
{
    if (!std::isfinite(newEnd))
        return;

    auto old = getPosition();
    setPosition({{old.getStart(), std::max(old.getStart(), newEnd)}, old.getOffset()});
}

void Clip::setLength(double newLength, bool preserveSync)
{
    if (std::isfinite(newLength))
        setEnd(getPosition().getStart() + std::max(0.0, newLength), preserveSync);
}

void Clip::setOffset(double newOffset)
{
    if (std::isfinite(newOffset))
        setClipProperty(IDs::offset, juce::jlimit(0.0, Edit::maximumLength, newOffset));
}

juce::String Clip::getName() const
{
    return state[IDs::name].toString();
}

void Clip::setName(const juce::String& newName)
{
    setClipProperty(IDs::name, newName);
}

void Clip::removeFromParentTrack()
{
    if (track == nullptr)
        return;

    // The track's list may hold the last other reference, and removing the tree makes it let go
    // while this method is still running.
    Ptr keepAlive(this);
    track->state.removeChild(state, edit.getUndoManagerIfRecording());
}

void Clip::moveToTrack(ClipTrack& target)
{
    if (track == nullptr || track == &target || !target.isPartOfEdit() || !target.canContainClipType(state.getType()))
        return;

    Ptr keepAlive(this);
    auto* um = edit.getUndoManagerIfRecording();
    // Set before the trees change, so that the target's list finds this object through
    // getClipBeingMoved instead of making a second one.
    edit.clipBeingMoved = this;
    track->state.removeChild(state, um);
    target.state.appendChild(state, um);
    edit.clipBeingMoved = nullptr;
}

juce::String Clip::getSelectableDescription()
{
    return "Clip \"" + getName() + "\"";
}

void Clip::setClipProperty(const juce::Identifier& property, const juce::var& value)
{
    if (track != nullptr)
        state.setProperty(property, value, edit.getUndoManagerIfRecording());
}

} // namespace engine

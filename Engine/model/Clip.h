#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/model/ClipPosition.h"
#include "Engine/selection/Selectable.h"

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

class Edit;
class ClipTrack;

/** The base of every clip: a view over one clip tree on a clip track.

    Every setter is undoable (unless undo recording is suspended) and clamps what it stores:
    start and offset to [0, Edit::maximumLength], end to at most the maximum, length to at
    least 0. Stored values that are malformed, negative or not finite read as 0.
    A clip whose tree has left its track stays safe to query; its setters then do nothing.
*/
class Clip : public juce::ReferenceCountedObject, public Selectable
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<Clip>;

    /** A stored position that a setter would have clamped is clamped here, once, as an engine
        repair (no undo, no change). */
    Clip(ClipTrack&, const juce::ValueTree&);
    ~Clip() override;

    /** The object for a clip tree of a known type, or null. */
    static Ptr createClipForState(ClipTrack&, const juce::ValueTree&);

    Edit& edit;
    juce::ValueTree state;
    const EditItemID itemID;

    ClipPosition getPosition() const;

    /** The position a setter would store: start in [0, maximum], end in [start, maximum],
        offset at least 0; non-finite values read as 0.
    */
    static ClipPosition clampPosition(ClipPosition);

    /** The stored position of a clip tree, read as getPosition() does. */
    static ClipPosition readPosition(const juce::ValueTree&);

    /** Writes a position into a clip tree that is not yet part of an edit. */
    static void writePosition(juce::ValueTree&, ClipPosition);

    void setPosition(ClipPosition);

    /** With keepLength the clip moves; otherwise its end stays put. With preserveSync the
        offset follows the start, so the material stays where it was on the timeline.
    */
    void setStart(double newStart, bool preserveSync, bool keepLength);
    void setEnd(double newEnd, bool preserveSync);
    void setLength(double newLength, bool preserveSync);
    void setOffset(double newOffset);

    juce::String getName() const;
    void setName(const juce::String&);

    /** Null once the clip has been removed. */
    ClipTrack* getTrack() const { return track; }

    void removeFromParentTrack();

    /** Moves the clip, undoably, to the other track at the same position; this object
        stays the clip's object.
    */
    void moveToTrack(ClipTrack&);

    juce::String getSelectableDescription() override;

protected:
    void setClipProperty(const juce::Identifier&, const juce::var&);

private:
    friend class ClipTrack;
    void setTrack(ClipTrack* newTrack) { track = newTrack; }
    void repairPosition();

    ClipTrack* track;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Clip)
};

} // namespace engine

/*
 * Holds the copied content and moves clips between edits as detached trees. Copying trims each
 * clip to the range and stores its times relative to the range start, its track relative to the
 * topmost one and its source as a full path. Pasting reverses this against the target edit, with
 * the insert point supplying track and time. The inserting paste first makes room and then uses
 * the ordinary one.
 */
#include "Engine/selection/Clipboard.h"

#include "Engine/core/IDs.h"
#include "Engine/model/ClipTrack.h"
#include "Engine/model/Edit.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/model/SourceFileReference.h"
#include "Engine/selection/EditInsertPoint.h"
#include "Engine/selection/SelectionManager.h"

namespace engine
{

JUCE_IMPLEMENT_SINGLETON(Clipboard)

Clipboard::Clipboard() = default;

Clipboard::~Clipboard()
{
    // Resets the singleton pointer, which would otherwise still point at the deleted object.
    clearSingletonInstance();
}

void Clipboard::setContent(std::unique_ptr<ContentType> newContent)
{
    // Deletes the old content, so pointers from getContentWithType die here. The change message is
    // asynchronous: listeners find whatever content is there when it arrives.
    content = std::move(newContent);
    sendChangeMessage();
}

void Clipboard::clear()
{
    setContent({});
}

//==============================================================================
void Clipboard::Clips::addSelectedClips(const SelectableList& list, EditTimeRange range, AutomationLocking)
{
    juce::Array<Clip*> chosen;

    for (auto* c : list.getItemsOfType<Clip>())
        if (c->getTrack() != nullptr && c->getPosition().time.overlaps(range))
            chosen.addIfNotAlreadyThere(c);

    if (chosen.isEmpty())
        return;

    auto topIndex = std::numeric_limits<int>::max();

    // The smallest index becomes offset 0, so clips from tracks 3 and 5 are stored with offsets 0
    // and 2.
    for (auto* c : chosen)
        topIndex = std::min(topIndex, c->getTrack()->getIndexInEditTrackList());

    for (auto* c : chosen)
    {
        auto position = c->getPosition();
        auto part = position.time.getIntersectionWith(range);
        auto copy = c->state.createCopy();

        // Moving the start into the clip moves the offset equally, so the same audio still sounds.
        // A clip at 2 to 10 s with offset 1, copied over 4 to 8 s, is stored as 0 to 4 s with
        // offset 3.
        Clip::writePosition(copy, {{part.getStart() - range.getStart(), part.getEnd() - range.getStart()},
                                   position.getOffset() + (part.getStart() - position.getStart())});

        if (part.getStart() > position.getStart() && copy.hasProperty(IDs::fadeIn))
            copy.setProperty(IDs::fadeIn, 0.0, nullptr);

        if (part.getEnd() < position.getEnd() && copy.hasProperty(IDs::fadeOut))
            copy.setProperty(IDs::fadeOut, 0.0, nullptr);

        // The reference is resolved now, while the clip's own edit is at hand; the paste only gets
        // the target edit.
        if (copy.hasProperty(IDs::source))
            copy.setProperty(IDs::source,
                             SourceFileReference::findFileFromString(c->edit, copy[IDs::source].toString()).getFullPathName(),
                             nullptr);

        auto trackIndex = c->getTrack()->getIndexInEditTrackList();
        clips.push_back({copy, trackIndex - topIndex, trackIndex});
    }
}

bool Clipboard::Clips::pasteIntoEdit(Edit& edit, EditInsertPoint& insertPoint, SelectionManager* selectionManager) const
{
    Track::Ptr track;
    double time = 0.0;
    insertPoint.chooseInsertPoint(track, time, selectionManager);

    if (track == nullptr)
        return false;

    juce::Array<Clip*> pasted;

    for (const auto& info : clips)
    {
        // The cast gives null both for a missing sibling and for a track that holds no clips.
        auto* target = dynamic_cast<ClipTrack*>(track->getSiblingTrack(info.trackOffset, false));

        if (target == nullptr || !target->canContainClipType(info.state.getType()))
            continue;

        // Each paste works on a fresh copy with a new ID, so the stored tree stays unchanged for
        // the next paste and no two pasted clips share an ID.
        auto copy = info.state.createCopy();
        edit.createNewItemID().writeID(copy, nullptr);

        auto relative = Clip::readPosition(copy);
        Clip::writePosition(copy, Clip::clampPosition({{time + relative.getStart(), time + relative.getEnd()},
                                                       relative.getOffset()}));

        auto source = copy[IDs::source].toString();

        if (source.isNotEmpty())
            copy.setProperty(IDs::source, SourceFileReference::findPathFromFile(edit, juce::File(source), true), nullptr);

        if (auto* clip = target->addClipState(copy))
            pasted.add(clip);
    }

    // Leaves before the selection is touched, so a paste that adds nothing keeps the old one.
    if (pasted.isEmpty())
        return false;

    if (selectionManager != nullptr)
    {
        selectionManager->deselectAll();

        for (auto* c : pasted)
            selectionManager->addToSelection(c);
    }

    return true;
}

bool Clipboard::Clips::pasteInsertingAtCursorPos(Edit& edit, EditInsertPoint& insertPoint,
                                                 SelectionManager& selectionManager) const
{
    Track::Ptr track;
    double time = 0.0;
    insertPoint.chooseInsertPoint(track, time, &selectionManager);

    auto tracks = selectionManager.getItemsOfType<ClipTrack>();

    if (tracks.isEmpty())
        tracks = getClipTracks(edit);

    auto length = getContentLength();

    for (auto* t : tracks)
    {
        // Splitting adds clips to the track, so the loop runs over its own list, which also keeps
        // the clips alive.
        juce::ReferenceCountedArray<Clip> crossing;

        for (auto* c : t->getClips())
            crossing.add(c);

        for (auto* c : crossing)
            t->splitClip(*c, time);

        // Collected after the splits so that the right-hand halves are included. Inserting 4 s at
        // 6 s into a clip at 2 to 10 s leaves 2 to 6 s and moves the other half's start from 6 to
        // 10 s.
        juce::ReferenceCountedArray<Clip> later;

        for (auto* c : t->getClips())
            if (c->getPosition().getStart() >= time)
                later.add(c);

        for (auto* c : later)
            c->setStart(c->getPosition().getStart() + length, false, true);
    }

    // Must come after the shift, or the pasted clips would be moved as well.
    return pasteIntoEdit(edit, insertPoint, &selectionManager);
}

double Clipboard::Clips::getContentLength() const
{
    double length = 0.0;

    // Measured from the start of the copied range, so a leading gap counts: a lone clip at 3 to 5
    // s gives 5. No entries give 0.
    for (const auto& info : clips)
        length = std::max(length, Clip::readPosition(info.state).getEnd());

    return length;
}

} // namespace engine

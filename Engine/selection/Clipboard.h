#pragma once

#include "Engine/core/EditTimeRange.h"
#include "Engine/selection/SelectableList.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace engine
{

class Edit;
class EditInsertPoint;
class SelectionManager;

/** The process-wide clipboard of the message thread. It holds only copies of trees, so its
    content outlives the edit it came from.
*/
class Clipboard : public juce::ChangeBroadcaster, private juce::DeletedAtShutdown
{
public:
    Clipboard();
    ~Clipboard() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(Clipboard)

    /** The base of every kind of content. */
    struct ContentType
    {
        virtual ~ContentType() = default;
    };

    /** Replaces (and deletes) the old content and tells the listeners. */
    void setContent(std::unique_ptr<ContentType>);
    void clear();
    bool isEmpty() const { return content == nullptr; }

    template <class Type>
    Type* getContentWithType() const
    {
        return dynamic_cast<Type*>(content.get());
    }

    struct Clips;

private:
    std::unique_ptr<ContentType> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Clipboard)
};

enum class AutomationLocking
{
    no,
    yes
};

/** Copied clips: each the part of a clip that lay inside the copied range. */
struct Clipboard::Clips : public Clipboard::ContentType
{
    struct ClipInfo
    {
        /** A copy of the clip's tree, its start relative to the copied range, its source absolute. */
        juce::ValueTree state;
        /** Relative to the topmost copied track, in the edit's track list. */
        int trackOffset = 0;
        /** The source track's getIndexInEditTrackList(). */
        int sourceTrackIndex = 0;
    };

    std::vector<ClipInfo> clips;

    /** Takes the parts of the list's clips that lie inside the range. Fades at trimmed edges
        become 0. There is no automation, so the locking has no effect.
    */
    void addSelectedClips(const SelectableList&, EditTimeRange range, AutomationLocking);

    /** Pastes at the insert point's (track, time): each entry onto the track trackOffset places
        from it, entries without a suitable track there being skipped. Nothing is overwritten and
        no track is made. The pasted clips become the selection. Begins no transaction of its
        own. True when at least one clip was pasted.
    */
    bool pasteIntoEdit(Edit&, EditInsertPoint&, SelectionManager*) const;

    /** First opens room on the selected clip tracks (all clip tracks when none is selected):
        clips crossing the insert time are split there, and everything starting at or after it
        moves later by the content's length. Then pastes as pasteIntoEdit does.
    */
    bool pasteInsertingAtCursorPos(Edit&, EditInsertPoint&, SelectionManager&) const;

    /** The latest relative end among the entries. */
    double getContentLength() const;
};

} // namespace engine

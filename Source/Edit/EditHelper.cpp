/*
 * Carries out the editing commands on an edit: copy, delete, paste, insert, split and combine,
 * together with the render jobs and the saving and restoring of track states and input routes. A
 * command first works out its targets from the selection and the selected range, where an empty
 * range means that no range is set, and then changes tracks and clips through the engine. Loops
 * that change a track's clips walk a reference-holding copy of the list. Combining is
 * asynchronous: track states are saved and neutralised, gJob renders, and the finish callback
 * restores the states before it hands the result on.
 */
#include "Edit/EditHelper.h"

#include "Core/EngineHelpers.h"
#include "Core/FileUtilities.h"
#include "Core/IDs.h"
#include "Core/ProgressDialog.h"
#include "Edit/ClipsCombineRenderJob.h"
#include "Edit/SoundPadRenderJob.h"
#include "MIDI/DeviceLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvantis
{

using namespace engine;

namespace
{
// Below this a range deletes nothing and a clip counts as a sliver.
constexpr double minimumLength = 0.0001;

// A missing property reads as 0.0 and a negative one is raised to 0.0. The finite check is needed
// as well, because jmax would let infinity through.
double readTime(const juce::ValueTree& state, const juce::Identifier& property)
{
    auto value = (double) state.getProperty(property, 0.0);
    return std::isfinite(value) ? juce::jmax(0.0, value) : 0.0;
}

bool isStereo(const Track& track)
{
    return (bool) track.state.getProperty(IDs::stereo, false);
}

bool containsStrictly(const Clip& clip, double position)
{
    auto time = clip.getPosition().time;
    return time.getStart() < position && position < time.getEnd();
}

// An empty range restricts nothing, so each clip passes. Otherwise a partial overlap is enough;
// the clip need not lie inside the range as a whole.
bool isInsideOrNoRange(const Clip& clip, EditTimeRange range)
{
    return range.isEmpty() || range.overlaps(clip.getPosition().time);
}

/** The selected range, or the whole edit when none is set. */
EditTimeRange getWorkRange(const Edit& edit)
{
    auto range = EditHelper::getSelectedRange(edit);
    return range.isEmpty() ? EditTimeRange(0.0, edit.getLength()) : range;
}

// The folder sits next to the project file. An edit without a retriever, or whose retriever gives
// no file, yields an empty File, which callers must check for; the folder itself is not created
// here.
juce::File getPodcastFolder(const Edit& edit)
{
    auto projectFile = edit.editFileRetriever ? edit.editFileRetriever() : juce::File();
    return projectFile == juce::File() ? juce::File() : projectFile.getSiblingFile("Podcast");
}

// Copies the list and takes a reference to each clip, so that a loop may remove, move or split
// clips without the list changing under it or the current clip being destroyed.
juce::ReferenceCountedArray<Clip> holdClips(const juce::Array<Clip*>& clips)
{
    juce::ReferenceCountedArray<Clip> held;

    for (auto* c : clips)
        held.add(c);

    return held;
}

/** Keeps the selected tracks and clips alive while a command changes the edit, and selects again
    those that are still part of it afterwards. */
class SavedSelection
{
public:
    // Items that are not reference counted are left out, since nothing could keep them alive until
    // restore(); they are therefore not selected again.
    explicit SavedSelection(const SelectionManager& selection)
    {
        for (auto* item : selection.getSelectedObjects())
            if (auto* object = dynamic_cast<juce::ReferenceCountedObject*>(item))
                items.push_back({item, object});
    }

    void restore(SelectionManager& selection) const
    {
        for (auto& item : items)
            if (isStillInEdit(item.selectable))
                selection.addToSelection(item.selectable);
    }

private:
    // A clip that lost its track, or a track taken out of the edit, still exists here because of
    // keepAlive, so membership has to be asked for. Other kinds of item count as still present.
    static bool isStillInEdit(Selectable* item)
    {
        if (auto* clip = dynamic_cast<Clip*>(item))
            return clip->getTrack() != nullptr;

        if (auto* track = dynamic_cast<Track*>(item))
            return track->isPartOfEdit();

        return true;
    }

    struct Item
    {
        // Both pointers name the same object through different base classes: this one is what the
        // selection accepts, the other holds the reference that keeps it valid.
        Selectable* selectable;
        juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> keepAlive;
    };

    std::vector<Item> items;
};

void removeRangeFromAutomation(Track& track, EditTimeRange range)
{
    for (auto* plugin : track.pluginList)
        for (auto* parameter : plugin->getAutomatableParameters())
            parameter->getCurve().removeRegionAndCloseGap(range);
}

// Works in a fixed order: cut the range, drop the slivers that cutting can leave, then move later
// clips up. A sliver still on the track would otherwise be moved along with the rest.
void deleteRegionOfClipTrack(ClipTrack& track, EditTimeRange range, bool closeGap, SelectionManager* selection)
{
    track.deleteRegion(range, selection);

    for (auto* clip : holdClips(track.getClips()))
        if (clip->getPosition().getLength() < minimumLength)
            clip->removeFromParentTrack();

    if (!closeGap)
        return;

    // With the range cut out, a clip that began at its end should move and one that began before
    // it should stay. Comparing with the middle decides this despite rounding: for a range of 4 to
    // 6, a clip starting at 5.9999999 is still past 5 and moves to about 4.
    const auto centre = range.getStart() + range.getLength() / 2.0;

    for (auto* clip : holdClips(track.getClips()))
    {
        auto start = clip->getPosition().getStart();

        // The clamp keeps the new start between zero and the engine's maximum length.
        if (start > centre)
            clip->setStart(juce::jlimit(0.0, Edit::maximumLength, start - range.getLength()), false, true);
    }
}

/** The track `first` is the place to start from, and each source lands delta places after it,
    delta being the source's distance from the first source. */
juce::Array<Track*> findLandingTracks(const Track& first, const juce::Array<AudioTrack*>& sources,
                                      bool keepWithinSameParent)
{
    // The result has one entry for each source, so landing[i] belongs to sources[i]; an entry is
    // null where no sibling track exists at that distance. Sources at indices 2 and 4 get the
    // distances 0 and 2 from the starting track.
    juce::Array<Track*> landing;

    if (sources.isEmpty())
        return landing;

    const auto firstIndex = sources.getFirst()->getIndexInEditTrackList();

    for (auto* source : sources)
        landing.add(first.getSiblingTrack(source->getIndexInEditTrackList() - firstIndex, keepWithinSameParent));

    return landing;
}

using PasteFunction = std::function<bool(const Clipboard::Clips&, Edit&, EditInsertPoint&, SelectionManager&)>;

/** What a paste or an insert works with. */
struct PastePlan
{
    // Not owned: the clipboard holds the clips, so a plan is valid only until the clipboard's
    // content is replaced.
    const Clipboard::Clips* content = nullptr;
    juce::Array<AudioTrack*> targets, sources;
    double insertPosition = 0.0;

    /** One track's material goes onto each of several tracks. */
    bool isOneTrackOntoSeveral() const { return sources.size() == 1 && targets.size() >= 2; }
};

// Gives null both for content of another type and for a clip list without entries, so callers need
// only one check.
Clipboard::Clips* getClipboardClips()
{
    auto* content = Clipboard::getInstance()->getContentWithType<Clipboard::Clips>();
    return content != nullptr && !content->clips.empty() ? content : nullptr;
}

/** None when the clipboard holds no clips or the stereo rule refuses (with its warning). */
std::optional<PastePlan> planPaste(Edit& edit, SelectionManager& selection, double insertPosition)
{
    auto* content = getClipboardClips();

    // The content is tested first, so the check and its possible warning are reached only when
    // there is something to paste.
    if (content == nullptr || !EditHelper::checkClipCanInsertOrPasteToTrack(edit, selection))
        return {};

    PastePlan plan;
    plan.content = content;
    // Targets are worked out before pasting, because the paste itself changes what is selected.
    plan.targets = EditHelper::getSelectedAudioTracksOrParentAudioTracksOfSelectedClips(edit, selection);
    plan.sources = EditHelper::getParentTracks(edit, content->clips);
    plan.insertPosition = juce::jmax(0.0, insertPosition);
    return plan;
}

/** One source track's material pasted onto each target in turn; the pasted clips end selected. */
void pasteOntoEachTarget(Edit& edit, SelectionManager& selection, const PastePlan& plan, const PasteFunction& paste,
                         bool overwrite)
{
    EditInsertPoint insertPoint(edit);
    juce::ReferenceCountedArray<Clip> pasted;

    for (auto* target : plan.targets)
    {
        // The selection steers the paste, so each round starts with its target as the only
        // selected item. This also drops the clips of the previous round, which is why they are
        // collected in pasted.
        selection.selectOnly(target);

        if (!insertPoint.isInsertPointLocked())
            insertPoint.setNextInsertPoint(plan.insertPosition, target);

        if (!paste(*plan.content, edit, insertPoint, selection))
            continue;

        // Has to happen within the round, while the clips just pasted are the selected ones: the
        // call clears the time under selected clips and spares those clips themselves.
        if (overwrite)
            EditHelper::deleteClipsBySelectedSelectedClips(edit, selection);

        for (auto* clip : selection.getItemsOfType<Clip>())
            pasted.add(clip);
    }

    // After several rounds the selection holds just the last target's clips. When it already
    // equals the collected list, in the same order, it is left alone, which avoids needless
    // deselecting and selecting.
    const auto& selected = selection.getSelectedObjects();
    bool same = selected.size() == pasted.size();

    for (int i = 0; same && i < pasted.size(); ++i)
        same = selected[i] == static_cast<Selectable*>(pasted.getObjectPointerUnchecked(i));

    if (same)
        return;

    selection.deselectAll();

    // A clip from an earlier round may have lost its track since; the reference in pasted keeps
    // the pointer valid for this test.
    for (auto* clip : pasted)
        if (clip->getTrack() != nullptr)
            selection.addToSelection(clip);
}

// Names a combined file after the clip's source file, such as "voice" for voice.wav, and falls
// back on the clip's own name when the source has no file name.
juce::String getCombinedFileStem(const AudioClipBase& clip)
{
    auto stem = clip.getCurrentSourceFile().getFileNameWithoutExtension();
    return stem.isNotEmpty() ? stem : clip.getName();
}

// A record without plugin ids is matched by position, and juce::Array answers false for an index
// it does not hold, so a record with two empty lists switches plugins off. With ids the plugin's
// place in the chain does not matter, and a plugin that the record does not know counts as off.
bool wasPluginEnabled(const EditHelper::TrackStatus& status, const Plugin& plugin, int index)
{
    if (status.pluginIDs.isEmpty())
        return status.pluginEnabled[index];

    auto saved = status.pluginIDs.indexOf(plugin.itemID);
    return saved >= 0 && status.pluginEnabled[saved];
}

// Looks for the track's own id through the whole list before it considers the position. A record
// that carries another track's id is never applied by position, so adding or moving tracks after
// the save cannot mix up their states.
template <class Status>
const Status* findStatusFor(const Track& track, int index, const juce::Array<Status>& statuses)
{
    for (auto& status : statuses)
        if (status.trackID == track.itemID)
            return &status;

    // Records made without a track id apply by position.
    if (juce::isPositiveAndBelow(index, statuses.size()) && !statuses.getReference(index).trackID.isValid())
        return &statuses.getReference(index);

    return nullptr;
}

/** Hands each audio track its record, or a neutral one when it has none. */
template <class Status, class Function>
void applyToEachAudioTrack(Edit& edit, const juce::Array<Status>& statuses, Function apply)
{
    // Default-constructed, it stands in for tracks without a record. Passing an empty list
    // therefore resets the audio tracks instead of leaving them as they are.
    const Status neutral;
    auto tracks = getAudioTracks(edit);

    for (int i = 0; i < tracks.size(); ++i)
    {
        auto& track = *tracks.getUnchecked(i);
        auto* found = findStatusFor(track, i, statuses);
        apply(track, found != nullptr ? *found : neutral);
    }
}
} // namespace

//==============================================================================
int EditHelper::TarckOrderSorter::compareElements(const Track* first, const Track* second)
{
    // Sorting by place in the edit's track list makes getFirst() the topmost track, which the
    // distance calculation in findLandingTracks builds on.
    auto a = first->getIndexInEditTrackList(), b = second->getIndexInEditTrackList();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The stored ends may come in either order: a start of 8 and an end of 3 give the range 3 to 8.
// When neither property is set both read as 0, and the resulting empty range means that nothing is
// selected.
EditTimeRange EditHelper::getSelectedRange(const Edit& edit)
{
    auto start = readTime(edit.state, engine::IDs::selected_range_start);
    auto end = readTime(edit.state, engine::IDs::selected_range_end);
    return {juce::jmin(start, end), juce::jmax(start, end)};
}

// A non-finite end leaves the stored range as it was. Otherwise the ends are ordered and raised to
// zero, so 5 and -2 are stored as 0 and 5.
void EditHelper::setSelectedRange(Edit& edit, double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return;

    // The null undo manager keeps changes of the range out of the undo history.
    edit.state.setProperty(engine::IDs::selected_range_start, juce::jmax(0.0, juce::jmin(a, b)), nullptr);
    edit.state.setProperty(engine::IDs::selected_range_end, juce::jmax(0.0, a, b), nullptr);
}

juce::Array<AudioClipBase*> EditHelper::getSelectedAudioClips(const Edit&, const SelectionManager& selection)
{
    return selection.getItemsOfType<AudioClipBase>();
}

juce::Array<AudioTrack*> EditHelper::getSelectedAudioTracks(const Edit&, const SelectionManager& selection)
{
    auto tracks = selection.getItemsOfType<AudioTrack>();
    TarckOrderSorter sorter;
    tracks.sort(sorter);
    return tracks;
}

juce::Array<AudioClipBase*> EditHelper::getAudiotClipsOfSelectedTracks(const Edit& edit,
                                                                       const SelectionManager& selection)
{
    juce::Array<AudioClipBase*> clips;

    for (auto* track : getSelectedAudioTracks(edit, selection))
        for (auto* clip : track->getClips())
            if (auto* audio = dynamic_cast<AudioClipBase*>(clip))
                clips.add(audio);

    return clips;
}

juce::Array<AudioClipBase*> EditHelper::getAllAudioClips(const Edit& edit, EditTimeRange range)
{
    auto clips = getAllClipsFromTracks<AudioClipBase>(edit);
    // An empty range removes nothing, so passing {} returns the audio clips of the whole edit.
    clips.removeIf([range](AudioClipBase* clip) { return !isInsideOrNoRange(*clip, range); });
    return clips;
}

// Tells what a command would work on; copy and delete give up when it is empty. Without a
// selection only a set range provides targets, so a command cannot hit the whole edit by accident.
// With a selection, both the selected clips and the clips on selected tracks count, as far as they
// touch the range.
juce::Array<AudioClipBase*> EditHelper::getEditTargetClips(const Edit& edit, const SelectionManager& selection)
{
    const auto range = getSelectedRange(edit);

    if (selection.getNumObjectsSelected() == 0)
        return range.isEmpty() ? juce::Array<AudioClipBase*>() : getAllAudioClips(edit, range);

    juce::Array<AudioClipBase*> targets;

    for (auto& clips : {getSelectedAudioClips(edit, selection), getAudiotClipsOfSelectedTracks(edit, selection)})
        for (auto* clip : clips)
            if (isInsideOrNoRange(*clip, range))
                targets.addIfNotAlreadyThere(clip);

    // A clip that is selected and also lies on a selected track appears here once, because of
    // addIfNotAlreadyThere.
    return targets;
}

juce::Array<AudioTrack*> EditHelper::getSelectedAudioTracksOrParentAudioTracksOfSelectedClips(
    const Edit& edit, const SelectionManager& selection)
{
    auto tracks = getSelectedAudioTracks(edit, selection);

    // Selected tracks win outright: the parents of selected clips are looked at only when no audio
    // track is selected, and the two sets are never merged.
    if (!tracks.isEmpty())
        return tracks;

    for (auto* clip : getSelectedAudioClips(edit, selection))
        if (auto* track = dynamic_cast<AudioTrack*>(clip->getTrack()))
            tracks.addIfNotAlreadyThere(track);

    TarckOrderSorter sorter;
    tracks.sort(sorter);
    return tracks;
}

juce::Array<AudioTrack*> EditHelper::getParentTracks(const Edit& edit,
                                                     const std::vector<Clipboard::Clips::ClipInfo>& entries)
{
    juce::Array<AudioTrack*> parents;
    auto audioTracks = getAudioTracks(edit);

    if (audioTracks.isEmpty())
        return parents;

    const auto firstIndex = audioTracks.getFirst()->getIndexInEditTrackList();

    // The entry's index is made relative to the first audio track: if that one has index 4, an
    // entry with 6 means audioTracks[2]. For an index outside the list juce::Array returns null,
    // and the entry is passed over.
    for (auto& entry : entries)
        if (auto* track = audioTracks[entry.sourceTrackIndex - firstIndex])
            parents.addIfNotAlreadyThere(track);

    TarckOrderSorter sorter;
    parents.sort(sorter);
    return parents;
}

bool EditHelper::canSplit(const Edit& edit, const SelectionManager& selection, double position)
{
    auto anyContains = [position](const auto& clips) {
        return std::any_of(clips.begin(), clips.end(), [position](auto* c) { return containsStrictly(*c, position); });
    };

    // Without a selection doSplit cuts audio clips throughout the edit, so the question is asked
    // of them all; the empty range switches the range filter off.
    if (selection.getNumObjectsSelected() == 0)
        return anyContains(getAllAudioClips(edit, {}));

    return anyContains(selection.getItemsOfType<Clip>()) || anyContains(getAudiotClipsOfSelectedTracks(edit, selection));
}

// Combining needs at least two clips on one track. A selected track qualifies with two clips of
// its own; selected clips are counted for each track, so two of them on different tracks do not
// qualify.
bool EditHelper::canCombine(const Edit& edit, const SelectionManager& selection)
{
    for (auto* track : getSelectedAudioTracks(edit, selection))
        if (track->getClips().size() > 1)
            return true;

    auto selectedClips = getSelectedAudioClips(edit, selection);

    for (auto* track : getAudioTracks(edit))
    {
        auto onTrack = std::count_if(selectedClips.begin(), selectedClips.end(),
                                     [track](AudioClipBase* c) { return c->getTrack() == track; });

        if (onTrack > 1)
            return true;
    }

    return false;
}

//==============================================================================
void EditHelper::doCopy(const Edit& edit, const SelectionManager& selection)
{
    // Leaves the clipboard as it is when there is nothing to copy, instead of replacing its
    // content with an empty list.
    if (getEditTargetClips(edit, selection).isEmpty())
        return;

    const auto range = getWorkRange(edit);
    SelectableList clips;

    // Selected tracks come before selected clips, and those before the range alone. _doDelete
    // chooses in the same order, so that a cut copies from the same place it deletes from; change
    // both together.
    if (auto tracks = getSelectedAudioTracks(edit, selection); !tracks.isEmpty())
    {
        for (auto* track : tracks)
            for (auto* clip : track->getClips())
                clips.add(clip);
    }
    else if (!getSelectedAudioClips(edit, selection).isEmpty())
    {
        clips = selection.getSelectedObjects();
    }
    else
    {
        clips = SelectableList(getAllAudioClips(edit, range));
    }

    auto content = std::make_unique<Clipboard::Clips>();
    // Clips are added whole to the list, even those outside the range; the range goes along as an
    // argument of its own.
    content->addSelectedClips(clips, range, AutomationLocking::yes);
    Clipboard::getInstance()->setContent(std::move(content));
}

void EditHelper::_doDelete(Edit& edit, SelectionManager& selection, bool closeGap, bool copyFirst)
{
    // Without a target the work range would be the whole edit.
    if (getEditTargetClips(edit, selection).isEmpty())
        return;

    // The copy has to come first, since the deletion removes the very clips that it reads.
    if (copyFirst)
        doCopy(edit, selection);

    const auto range = getWorkRange(edit);

    // The tracks case hands the selection on so that it can be saved and restored. The last case
    // covers each track of the edit and passes none, as neither audio tracks nor audio clips are
    // selected there.
    if (!getSelectedAudioTracks(edit, selection).isEmpty())
        _deleteRegionOfTracks(edit, range, true, closeGap, &selection);
    else if (!getSelectedAudioClips(edit, selection).isEmpty())
        deleteRegionOfSelectedClips(selection, range, closeGap ? CloseGap::yes : CloseGap::no, false);
    else
        _deleteRegionOfTracks(edit, range, false, closeGap, nullptr);
}

void EditHelper::_deleteRegionOfTracks(Edit& edit, EditTimeRange range, bool onlySelected, bool closeGap,
                                       SelectionManager* selection)
{
    juce::ReferenceCountedArray<Track> tracks;

    // A folder and a track inside it can both be listed. Adding each track once matters: a second
    // pass over the same track would cut the range again and, with closeGap, move the later clips
    // twice.
    auto addWithSubTracks = [&tracks](Track* track) {
        tracks.addIfNotAlreadyThere(track);

        for (auto* sub : track->getAllSubTracks(true))
            tracks.addIfNotAlreadyThere(sub);
    };

    if (!onlySelected)
        for (auto* track : getAllTracks(edit))
            addWithSubTracks(track);
    else if (selection != nullptr)
        for (auto* track : selection->getItemsOfType<Track>())
            addWithSubTracks(track);

    // Leaves before the selection is touched, so a range too short to delete changes nothing at
    // all.
    if (tracks.isEmpty() || range.getLength() <= minimumLength)
        return;

    std::unique_ptr<SavedSelection> savedSelection;

    if (selection != nullptr)
    {
        // The snapshot must precede deselectAll(), after which there would be nothing left to
        // save.
        savedSelection = std::make_unique<SavedSelection>(*selection);
        selection->deselectAll();
    }

    for (int i = tracks.size(); --i >= 0;)
    {
        auto& track = *tracks.getObjectPointer(i);

        if (auto* clipTrack = dynamic_cast<ClipTrack*>(&track))
            deleteRegionOfClipTrack(*clipTrack, range, closeGap, selection);

        removeRangeFromAutomation(track, range);
    }

    edit.tempoSequence.deleteRegion(range);

    // Runs after all tracks are done, so that only items which survived the whole deletion are
    // selected again.
    if (savedSelection != nullptr)
        savedSelection->restore(*selection);
}

bool EditHelper::checkClipCanInsertOrPasteToTrack(Edit& edit, SelectionManager& selection)
{
    auto* content = getClipboardClips();

    // An empty clipboard is no refusal, so no warning appears. A caller that needs content has to
    // check for it separately, as planPaste does.
    if (content == nullptr)
        return true;

    auto targets = getSelectedAudioTracksOrParentAudioTracksOfSelectedClips(edit, selection);
    auto sources = getParentTracks(edit, content->clips);
    bool refused = false;

    // The same condition as PastePlan::isOneTrackOntoSeveral, which later picks the way of
    // pasting. The two must stay in step, or the check would judge other tracks than the ones that
    // receive the clips.
    if (sources.size() == 1 && targets.size() >= 2)
    {
        // One mono track among the targets is enough to refuse the whole paste, so it never
        // happens on just some of them.
        refused = isStereo(*sources.getFirst())
                  && std::any_of(targets.begin(), targets.end(), [](AudioTrack* t) { return !isStereo(*t); });
    }
    else
    {
        // Without a selection the paste lands where the insert point puts it: the first audio track.
        auto* first = targets.isEmpty() ? getAudioTracks(edit).getFirst() : targets.getFirst();
        auto landing = first != nullptr ? findLandingTracks(*first, sources, false) : juce::Array<Track*>();

        // Sources and landing tracks are compared pair by pair. A missing landing track, or one
        // that is not an audio track, fails the cast and does not count against the paste.
        for (int i = 0; i < landing.size() && !refused; ++i)
            if (auto* track = dynamic_cast<AudioTrack*>(landing[i]))
                refused = isStereo(*sources[i]) && !isStereo(*track);
    }

    // The box is asynchronous, so the refusal is returned at once while the message is still
    // showing.
    if (refused)
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, {},
                                               juce::translate(stereoOnMonoRefusal));

    return !refused;
}

void EditHelper::doPaste(Edit& edit, SelectionManager& selection, double insertPosition)
{
    pasteFromClipboard(edit, selection, insertPosition, false);
}

void EditHelper::doInsert(Edit& edit, SelectionManager& selection, double insertPosition)
{
    pasteFromClipboard(edit, selection, insertPosition, true);
}

// Paste and insert share this path. They differ in the clipboard call, in that only a paste clears
// what lies beneath the new clips, and in that an insert first selects the tracks where it makes
// room.
void EditHelper::pasteFromClipboard(Edit& edit, SelectionManager& selection, double insertPosition, bool inserting)
{
    auto plan = planPaste(edit, selection, insertPosition);

    if (!plan)
        return;

    const PasteFunction paste = [inserting](const Clipboard::Clips& c, Edit& e, EditInsertPoint& p,
                                            SelectionManager& s) {
        return inserting ? c.pasteInsertingAtCursorPos(e, p, s) : c.pasteIntoEdit(e, p, &s);
    };

    if (plan->isOneTrackOntoSeveral())
    {
        pasteOntoEachTarget(edit, selection, *plan, paste, !inserting);
    }
    else
    {
        // An insert opens room on the tracks the material lands on.
        if (auto& targets = plan->targets; inserting && !targets.isEmpty())
        {
            // Selected clips are exchanged for their tracks. The targets were taken from those
            // clips when the plan was made, so no information is lost here.
            if (!getSelectedAudioClips(edit, selection).isEmpty())
            {
                selection.deselectAll();

                for (auto* target : targets)
                    selection.addToSelection(target);
            }

            // Landing tracks can reach beyond the targets: with one target and material from three
            // tracks, the following siblings are selected too. Entries without a sibling are null
            // and skipped.
            for (auto* track : findLandingTracks(*targets.getFirst(), plan->sources, true))
                if (track != nullptr)
                    selection.addToSelection(track);
        }

        EditInsertPoint insertPoint(edit);
        insertPoint.setNextInsertPoint(plan->insertPosition, nullptr);

        if (paste(*plan->content, edit, insertPoint, selection) && !inserting)
            deleteClipsBySelectedSelectedClips(edit, selection);
    }

    // Relies on the pasted clips being selected at this point, since it looks at selected audio
    // clips only.
    convertSelectedRegionMonoToStereoIfNeed(selection);
}

// Gives selected clips priority over the others on their track. A selected clip from 3 to 5 takes
// that stretch out of an unselected clip from 2 to 8. Overlapping clips that are both selected
// leave each other alone.
void EditHelper::deleteClipsBySelectedSelectedClips(Edit& edit, SelectionManager& selection)
{
    juce::ReferenceCountedArray<AudioClipBase> selectedClips;

    for (auto* clip : getSelectedAudioClips(edit, selection))
        selectedClips.add(clip);

    for (auto* clip : selectedClips)
    {
        auto* track = dynamic_cast<AudioTrack*>(clip->getTrack());

        if (track == nullptr)
            continue;

        const auto covered = clip->getPosition().time;

        // Cutting can alter the track's clip list, so the loop walks a held copy of it.
        for (auto* other : holdClips(track->getClips()))
            if (other != clip && !selection.isSelected(other) && covered.overlaps(other->getPosition().time))
                deleteRegionOfClip(other, covered);
    }
}

// Brings the clip's file in line with its track. The converted audio is a new file in the
// project's podcast folder, and only the clip's reference changes, so other users of the old file
// are not affected.
void EditHelper::convertSelectedRegionMonoToStereoIfNeed(SelectionManager& selection)
{
    juce::ReferenceCountedArray<AudioClipBase> clips;

    for (auto* clip : selection.getItemsOfType<AudioClipBase>())
        clips.add(clip);

    for (auto* clip : clips)
    {
        auto* track = clip->getTrack();
        auto audioFile = clip->getAudioFile();

        // A missing or unreadable file has nothing to convert; the clip keeps pointing at it.
        if (track == nullptr || !audioFile.isValid())
            continue;

        const bool stereoTrack = isStereo(*track);
        // Only exactly two channels count as stereo. A mono track with a file of any other channel
        // count is therefore left as it is.
        const bool stereoFile = audioFile.getNumChannels() == 2;

        if (stereoTrack == stereoFile)
            continue;

        auto podcast = getPodcastFolder(clip->edit);

        if (podcast == juce::File())
            continue;

        auto copies = copyFilesToProjectDirectory(clip->edit.engine.getAudioFileFormatManager(), podcast,
                                                  {CopyFileInfo{audioFile.getFile(), stereoTrack ? 2 : 1}},
                                                  DirectoryType::PODCAST);

        // When copying produced nothing, the clip keeps its present source.
        if (!copies.isEmpty())
            clip->getSourceFileReference().setToDirectFileReference(copies.getFirst(), true);
    }
}

//==============================================================================
void EditHelper::doSplit(Edit& edit, SelectionManager& selection, double position)
{
    // The first selected object decides the mode. If it is a clip, the whole selection is split;
    // if it is anything else, the clips of the selected audio tracks are; with nothing selected,
    // the audio clips on all audio tracks are.
    const auto& selected = selection.getSelectedObjects();

    if (selected.size() > 0 && dynamic_cast<Clip*>(selected[0]) != nullptr)
    {
        splitClips(selected, position);
        return;
    }

    if (selected.size() > 0)
    {
        // The clips are gathered before splitting, so the new pieces do not enter the list while
        // the tracks are still being read.
        SelectableList clips;

        for (auto* track : getAudioTracks(edit))
            if (selection.isSelected(track))
                for (auto* clip : track->getClips())
                    clips.add(clip);

        splitClips(clips, position);
        return;
    }

    // A split adds a clip to the track; the held copy keeps the loop to the clips that were there
    // before.
    for (auto* track : getAudioTracks(edit))
        for (auto* clip : holdClips(track->getClips()))
            if (dynamic_cast<AudioClipBase*>(clip) != nullptr)
                track->splitClip(*clip, position);
}

// Selected tracks each give one group of their audio clips. Otherwise a track's group covers the
// span from its first to its last selected clip and takes in unselected audio clips lying wholly
// within: with 0 to 2 and 6 to 8 selected, one at 3 to 4 joins, while one at 7 to 9 does not.
juce::Array<EditHelper::ClipGroup> EditHelper::getClipGroupsToCombine(const Edit& edit,
                                                                       const SelectionManager& selection)
{
    juce::Array<ClipGroup> groups;

    if (auto tracks = getSelectedAudioTracks(edit, selection); !tracks.isEmpty())
    {
        for (auto* track : tracks)
            groups.addArray(getClipGroupsToCombine(track->getClips()));

        return groups;
    }

    auto selectedClips = getSelectedAudioClips(edit, selection);

    for (auto* track : getAudioTracks(edit))
    {
        std::optional<EditTimeRange> span;

        for (auto* clip : selectedClips)
            if (clip->getTrack() == track)
                span = span ? span->getUnionWith(clip->getPosition().time) : clip->getPosition().time;

        if (!span)
            continue;

        ClipGroup group;

        for (auto* clip : track->getClips())
            if (auto* audio = dynamic_cast<AudioClipBase*>(clip); audio != nullptr && span->contains(clip->getPosition().time))
                group.add(audio);

        groups.add(group);
    }

    return groups;
}

juce::Array<EditHelper::ClipGroup> EditHelper::getClipGroupsToCombine(const juce::Array<Clip*>& clips)
{
    juce::Array<ClipTrack*> tracks;

    for (auto* clip : clips)
        if (dynamic_cast<AudioClipBase*>(clip) != nullptr && clip->getTrack() != nullptr)
            tracks.addIfNotAlreadyThere(clip->getTrack());

    juce::Array<ClipGroup> groups;

    // Walks each track's own list, so a group is in track order however the argument was sorted.
    // Its first clip later gives the new file its name.
    for (auto* track : tracks)
    {
        ClipGroup group;

        for (auto* clip : track->getClips())
            if (clips.contains(clip))
                group.add(dynamic_cast<AudioClipBase*>(clip));

        groups.add(group);
    }

    return groups;
}

juce::Array<ClipsCombineInfo> EditHelper::createClipsCombineInfos(Edit& edit, const juce::Array<ClipGroup>& groups)
{
    juce::Array<ClipsCombineInfo> infos;

    for (auto& group : groups)
    {
        // A single clip has nothing to be combined with, so its group gets no file and no render.
        if (group.size() < 2)
            continue;

        auto* track = dynamic_cast<AudioTrack*>(group.getFirst()->getTrack());

        if (track == nullptr)
            continue;

        ClipsCombineInfo info;
        info.track = track;
        info.file = createDestinationFile(edit, getCombinedFileStem(*group.getFirst()));

        // All or nothing: if one file cannot be created, the empty files already made for earlier
        // groups are deleted and no group is rendered.
        if (info.file == juce::File())
        {
            for (auto& made : infos)
                made.file.deleteFile();

            return {};
        }

        for (auto* clip : group)
            info.clips.add(clip);

        infos.add(info);
    }

    return infos;
}

// Creates the folder where needed and returns an empty File on failure, which callers have to
// check.
juce::File EditHelper::createDestinationFile(const Edit& edit, const juce::String& stem)
{
    auto folder = getPodcastFolder(edit);

    if (folder == juce::File() || !folder.createDirectory())
        return {};

    auto file = getNonexistentChildFile(folder, stem + ".wav");
    // The empty file is put in place at once to claim its name, so that a second track with the
    // same stem does not receive the same file before rendering begins. Whoever gives up on the
    // render must delete it.
    return file.create() ? file : juce::File();
}

bool EditHelper::replaceClipsWithCombinedFile(const ClipsCombineInfo& info)
{
    if (info.track == nullptr || !info.track->isPartOfEdit() || info.clips.isEmpty())
        return false;

    AudioFile rendered(info.track->edit.engine, info.file);

    // The rendered file is checked before the track is touched; on failure the old clips stay.
    if (!rendered.isValid())
        return false;

    // Starting from the largest possible time lets the loop find the earliest clip. With clips at
    // 4 and 9 and a rendered length of 7.5, the new clip runs from 4 to 11.5.
    auto start = Edit::maximumLength;

    for (auto& clip : info.clips)
        start = juce::jmin(start, clip->getPosition().getStart());

    auto combined = info.track->insertWaveClip(info.file.getFileNameWithoutExtension(), info.file,
                                               {{start, start + rendered.getLength()}, 0.0}, false);

    if (combined == nullptr)
        return false;

    // The originals go only after the new clip exists, so a failed insertion loses nothing.
    for (auto& clip : info.clips)
        clip->removeFromParentTrack();

    return true;
}

bool EditHelper::needCombineTracksFortimeStretch(const Edit& edit)
{
    for (auto* track : getAudioTracks(edit))
    {
        const auto& clips = track->getClips();

        // A track is ready when it is empty or has a single clip that starts at exactly 0.0. The
        // comparison has no tolerance, so even a tiny offset asks for combining.
        if (clips.size() > 1 || (clips.size() == 1 && clips.getFirst()->getPosition().getStart() != 0.0))
            return true;
    }

    return false;
}

bool EditHelper::insertAudioFileToTrack(Edit& edit, SelectionManager& selection, Track* track,
                                        const juce::File& file, double time, bool overwrite)
{
    auto* audioTrack = dynamic_cast<AudioTrack*>(track);
    AudioFile audioFile(edit.engine, file);

    // Both checks come before the selection is changed, so a refused file leaves everything as it
    // was.
    if (audioTrack == nullptr || !audioFile.isValid())
        return false;

    // Clips that were selected before would be spared by the overwriting below, and would clear
    // their own surroundings as well. Emptying the selection leaves the new clip as the only one
    // that overwrites.
    if (overwrite)
        selection.deselectAll();

    time = juce::jmax(0.0, time);
    auto clip = audioTrack->insertWaveClip(file.getFileNameWithoutExtension(), file,
                                           {{time, time + audioFile.getLength()}, 0.0}, false);

    if (clip == nullptr)
        return false;

    selection.addToSelection(clip.get());

    if (overwrite)
        deleteClipsBySelectedSelectedClips(edit, selection);

    return true;
}

// Replaces the clip instead of altering it: a duplicate receives the new source and the original
// leaves its track. After success the caller's reference no longer names a clip of the edit, and
// it stays valid only if someone else holds the clip.
bool EditHelper::setAudioSourceFileToClip(Edit& edit, Clip& clip, const juce::File& file)
{
    if (clip.getTrack() == nullptr || !AudioFile(edit.engine, file).isValid())
        return false;

    auto duplicate = duplicateClip(clip);

    if (duplicate == nullptr)
        return false;

    duplicate->state.setProperty(engine::IDs::source, SourceFileReference::findPathFromFile(edit, file, true), nullptr);
    clip.removeFromParentTrack();
    return true;
}

//==============================================================================
// Combining behind a progress dialog, and the factories of the render jobs.

std::shared_ptr<ProgressableJob> EditHelper::gJob;

namespace
{
constexpr double tracksCombineSampleRate = 96000.0;
constexpr int tracksCombineBitDepth = 24;
constexpr double soundPadSampleRate = 48000.0;
constexpr int soundPadBitDepth = 16;

/** Runs gJob behind the "Processing..." dialog with the tracks' states neutralised, then restores
    them and hands the result on.
*/
void runCombineJob(Edit& edit, DialogService& dialogs, std::function<void(const juce::Result&)> onFinished)
{
    // The states must be read before they are cleared. The copy travels inside the callback, while
    // the edit is captured by reference and so has to outlive the job.
    auto savedStates = EditHelper::getStatusForAllTracks(edit);
    EditHelper::clearStatusForAllTracks(edit);

    ProgressDialog::runJob(
        edit.engine.getBackgroundJobManager(), EditHelper::gJob, juce::translate("Processing..."), true, 0,
        [&edit, savedStates, onFinished](const juce::Result& result)
        {
            std::cerr << "job finished" << std::endl;
            // Released before onFinished runs: that callback may start another combine, whose job
            // would be lost if gJob were reset afterwards.
            EditHelper::gJob.reset();
            // Restoring comes before onFinished, so the callback finds the tracks with their own
            // mute, solo, volume and plugin states.
            EditHelper::setStatusForAllTracks(edit, savedStates);
            onFinished(result);
        },
        &dialogs);
}
} // namespace

void EditHelper::doCombine(Edit& edit, SelectionManager& selection, DialogService& dialogs,
                           std::function<void()> callback)
{
    doCombine(edit, getClipGroupsToCombine(edit, selection), dialogs, std::move(callback));
}

void EditHelper::doCombine(Edit& edit, const juce::Array<Clip*>& clips, DialogService& dialogs,
                           std::function<void()> callback)
{
    doCombine(edit, getClipGroupsToCombine(clips), dialogs, std::move(callback));
}

void EditHelper::doCombine(Edit& edit, const juce::Array<ClipGroup>& groups, DialogService& dialogs,
                           std::function<void()> callback)
{
    // Without groups no job starts, and the callback is not called either.
    if (groups.isEmpty())
        return;

    ClipsCombineRenderJobParams parameters;
    parameters.edit = &edit;
    parameters.infos = createClipsCombineInfos(edit, groups);
    gJob = std::make_shared<ClipsCombineRenderJob>(parameters);

    // The result is dropped on purpose of the signature: this callback takes no argument and runs
    // after a failure just as after a success.
    runCombineJob(edit, dialogs,
                  [callback](const juce::Result&)
                  {
                      if (callback)
                          callback();
                  });
}

void EditHelper::doCombineAllTracks(Edit& edit, SelectionManager& selection, DialogService& dialogs,
                                    std::function<void(const juce::Result&)> callback)
{
    TracksRenderJobParameters parameters;
    parameters.edit = &edit;

    for (auto* track : getAudioTracks(edit))
    {
        if (track->getClips().isEmpty())
            continue;

        // The file is named after the first clip's source; if that clip is not audio, the track's
        // name is used.
        auto* firstClip = dynamic_cast<AudioClipBase*>(track->getClips().getFirst());
        TrackRenderInfo info;
        info.track = track;
        info.file = createDestinationFile(edit, firstClip != nullptr ? getCombinedFileStem(*firstClip) : track->getName());
        info.stereo = isStereo(*track);
        info.bitDepth = tracksCombineBitDepth;
        info.sampleRate = tracksCombineSampleRate;

        // A track whose file cannot be created is left out while the others go ahead, unlike in
        // createClipsCombineInfos, where one failure drops all groups.
        if (info.file == juce::File())
            continue;

        parameters.infos.add(info);
    }

    gJob = createTracksRenderJob(parameters, {}, {});
    // Captured as a pointer, so the selection manager must still exist when the job ends, just
    // like the edit.
    auto* selectionManager = &selection;

    runCombineJob(edit, dialogs,
                  [&edit, selectionManager, parameters, callback](const juce::Result& result)
                  {
                      // On success each file is laid over its track from 0.0, clearing the clips
                      // it covers. Otherwise the destination files are deleted, so that no unused
                      // ones stay in the folder.
                      for (const auto& info : parameters.infos)
                      {
                          if (result.wasOk())
                              insertAudioFileToTrack(edit, *selectionManager, info.track.get(), info.file, 0.0, true);
                          else
                              info.file.deleteFile();
                      }

                      if (callback)
                          callback(result);
                  });
}

std::shared_ptr<ProgressableJob> EditHelper::createTracksRenderJob(const TracksRenderJobParameters& parameters,
                                                                   std::function<void(float)> onProgress,
                                                                   std::function<void(const juce::Result&)> onComplete)
{
    auto job = std::make_shared<TracksRenderJob>(parameters);

    // Without an edit the job is still built and returned, but gets no renders.
    if (parameters.edit != nullptr)
    {
        for (const auto& info : parameters.infos)
        {
            auto options = RenderOptions::forTrackRender({info.track.get()}, RenderOptions::none);
            job->addRender(RenderJob::startRender(*parameters.edit, *options, info.file, info.sampleRate,
                                                  info.bitDepth, !info.stereo));
        }
    }

    // The callbacks are attached before the job is returned, so they are in place by the time a
    // caller runs it.
    job->onProgress = std::move(onProgress);
    job->onComplete = std::move(onComplete);
    return job;
}

std::shared_ptr<ProgressableJob> EditHelper::createAutomaticEffectJob(const AutomaticEffectJobParameters& parameters,
                                                                      std::function<void(float)> onProgress,
                                                                      std::function<void(const juce::Result&)> onComplete)
{
    // The edit is required, as the next line dereferences it; jassert reports a null in debug
    // builds only.
    jassert(parameters.edit != nullptr);
    auto job = std::make_shared<AutomaticEffectJob>(*parameters.edit, parameters.tracks);
    job->onProgress = std::move(onProgress);
    job->onComplete = std::move(onComplete);
    return job;
}

std::shared_ptr<ProgressableJob> EditHelper::createSoundPadRenderJob(Edit& edit, const juce::File& file,
                                                                     std::function<void(float)> onProgress,
                                                                     std::function<void(const juce::Result&)> onComplete)
{
    SoundPadRenderJobParams parameters;
    parameters.edit = &edit;
    parameters.file = file;

    if (auto* master = edit.getMasterVolumePlugin())
    {
        // Moving the master fader is a technical step for this render and must not show up as
        // something the user can undo.
        const Edit::ScopedUndoSuspension withoutUndo(edit);
        // The fader goes to its default so that the user's setting does not colour the file. The
        // earlier position is passed to the job in savedVolume, which is why it must be read
        // before the move.
        parameters.savedVolume = master->getSliderPos();

        if (parameters.savedVolume != VolumeAndPanPlugin::defaultSliderPosition)
            master->setSliderPos(VolumeAndPanPlugin::defaultSliderPosition);
    }

    // The render starts only after the fader has been set.
    auto options = RenderOptions::forGeneralExporter(edit);
    parameters.renderJob = RenderJob::startRender(edit, *options, file, soundPadSampleRate, soundPadBitDepth, false);

    auto job = std::make_shared<SoundPadRenderJob>(parameters);
    job->onProgress = std::move(onProgress);
    job->onComplete = std::move(onComplete);
    return job;
}

//==============================================================================
juce::Array<EditHelper::TrackStatus> EditHelper::getStatusForAllTracks(Edit& edit)
{
    juce::Array<TrackStatus> statuses;

    for (auto* track : getAudioTracks(edit))
    {
        TrackStatus status;
        status.trackID = track->itemID;
        status.mute = track->isMuted(false);
        status.solo = track->isSolo(false);
        status.volume = track->getVolumePlugin()->getVolumeDb();

        for (auto* plugin : track->pluginList)
        {
            // Both lists grow together, so one index names the same plugin in each;
            // wasPluginEnabled depends on this when it looks up an id in one and reads the flag
            // from the other.
            status.pluginEnabled.add(plugin->isEnabled());
            status.pluginIDs.add(plugin->itemID);
        }

        statuses.add(status);
    }

    return statuses;
}

void EditHelper::clearStatusForAllTracks(Edit& edit)
{
    // With no records, each audio track falls back on a default-constructed TrackStatus.
    setStatusForAllTracks(edit, {});
}

void EditHelper::setStatusForAllTracks(Edit& edit, const juce::Array<TrackStatus>& statuses)
{
    // Keeps these changes out of the undo history, as they only prepare for a render or take that
    // preparation back.
    const Edit::ScopedUndoSuspension suspension(edit);

    applyToEachAudioTrack(edit, statuses, [](AudioTrack& track, const TrackStatus& status) {
        track.setMute(status.mute);
        track.setSolo(status.solo);
        // The volume is recorded in decibels, but the plugin is set by slider position, hence the
        // conversion.
        track.getVolumePlugin()->setSliderPos(VolumeAndPanPlugin::dbToSliderPosition(status.volume));

        for (int j = 0; j < track.pluginList.size(); ++j)
            track.pluginList[j]->setEnabled(wasPluginEnabled(status, *track.pluginList[j], j));
    });
}

juce::Array<EditHelper::TrackSoloMuteStatus> EditHelper::getSoloMuteStatusForAllTracks(Edit& edit)
{
    juce::Array<TrackSoloMuteStatus> statuses;

    for (auto* track : getAudioTracks(edit))
        statuses.add({track->itemID, track->isMuted(false), track->isSolo(false)});

    return statuses;
}

void EditHelper::setSoloMuteStatusForAllTracks(Edit& edit, const juce::Array<TrackSoloMuteStatus>& statuses)
{
    // Volume and plugins stay as they are. A track without a record does not keep its flags; it
    // gets those of a default record.
    applyToEachAudioTrack(edit, statuses, [](AudioTrack& track, const TrackSoloMuteStatus& status) {
        track.setMute(status.mute);
        track.setSolo(status.solo);
    });
}

//==============================================================================
// Input routes around an audio device restart.

namespace
{
// A null edit and an edit without a playback context both give an empty list, so saving then
// records nothing and restoring does nothing.
juce::Array<InputDeviceInstance*> getLiveInputs(Edit* edit)
{
    if (edit == nullptr)
        return {};

    if (auto* context = edit->getTransport().getCurrentPlaybackContext())
        return context->getAllInputs();

    return {};
}
} // namespace

std::vector<EditHelper::AudioInputDeviceTrackStatus> EditHelper::getAudioInputDeviceTrackStatuses(Edit* edit)
{
    std::vector<AudioInputDeviceTrackStatus> statuses;

    for (auto* input : getLiveInputs(edit))
    {
        AudioInputDeviceTrackStatus status;

        // Only the first target track of an input is recorded.
        if (auto* track = input->getTargetTracks().getFirst())
        {
            status.track = track;
            status.armed = EngineHelpers::isTrackArmed(*track, 0);
            status.inputMonitoring = EngineHelpers::isInputMonitoringEnabled(*track, 0);
        }

        // An input without a track is recorded too, with the defaults. Restoring pairs records and
        // inputs by position, so leaving one out would shift all those after it.
        statuses.push_back(status);
    }

    return statuses;
}

void EditHelper::setAudioInputDeviceTrackStatuses(Edit* edit, const std::vector<AudioInputDeviceTrackStatus>& statuses)
{
    const auto inputs = getLiveInputs(edit);
    // The device may come back with another number of inputs: with 8 records and 2 inputs only the
    // first 2 are restored. For a null edit the count is 0, so the loop that dereferences it is
    // not entered.
    const auto count = std::min(statuses.size(), (size_t) inputs.size());

    for (size_t j = 0; j < count; ++j)
    {
        auto* track = statuses[j].track;

        // A track deleted since the save must not be touched through its stale pointer.
        if (track != nullptr && getAudioTracks(*edit).contains(track))
        {
            inputs[(int) j]->setTargetTrack(*track, 0, true);
            EngineHelpers::armTrack(*track, statuses[j].armed, 0);
        }
    }
}

//==============================================================================
EditHelper::ExportTrackList EditHelper::getTracksForPolyFileExport(const Edit& edit, int model)
{
    ExportTrackList list;
    auto tracks = getAudioTracks(edit);

    // Track i belongs to device input i, so tracks beyond the number of inputs are not considered.
    // Tracks without clips are listed as well, provided the model records their input.
    for (int i = 0; i < juce::jmin(numDeviceInputs, tracks.size()); ++i)
        if (isRecordedBy(model, i))
            list.add({tracks.getUnchecked(i), getTrackChannelCount(i)});

    return list;
}

EditHelper::ExportTrackList EditHelper::getTracksForWavFilesExport(const Edit& edit)
{
    ExportTrackList list;
    auto tracks = getAudioTracks(edit);

    // Here clips decide, not the device: each audio track with at least one clip is listed. The
    // channel count is looked up with the track's index among all audio tracks, so empty tracks
    // that are skipped do not shift it.
    for (int i = 0; i < tracks.size(); ++i)
        if (!tracks.getUnchecked(i)->getClips().isEmpty())
            list.add({tracks.getUnchecked(i), getTrackChannelCount(i)});

    return list;
}

} // namespace Orvantis

/*
 * Builds the objects of an open edit over its value tree, fills in what the tree lacks, and
 * watches the tree to keep the changed flag and the undo transactions. A change made through a
 * setter reaches the tree with the undo manager, or with null during repairs and suspensions; the
 * tree callbacks then pass it to noteChange, which sets the flag and restarts a timer. When the
 * timer fires with no mouse button down and no inhibitor alive, the transaction is closed.
 * Construction and destruction each follow a fixed order, because tracks, plug-ins and transport
 * depend on one another.
 */
#include "Engine/model/Edit.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/model/AudioTrack.h"
#include "Engine/model/Clip.h"
#include "Engine/model/EditFunctions.h"
#include "Engine/model/MarkerTrack.h"
#include "Engine/playback/EditInputDevices.h"
#include "Engine/playback/EditPlaybackContext.h"
#include "Engine/playback/TransportControl.h"
#include "Engine/plugins/Plugin.h"
#include "Engine/plugins/PluginCache.h"
#include "Engine/plugins/VolumeAndPanPlugin.h"

namespace engine
{

namespace
{
// A whole drag is one undo step: a transaction ends this long after the last change.
constexpr int transactionDelayMs = 300;

// Covers more types than createTrackFor has classes for. A FOLDERTRACK gets no object, yet the
// marker track must still be placed ahead of it.
bool isTrackType(const juce::ValueTree& v)
{
    for (auto* type : {&IDs::TRACK, &IDs::MARKERTRACK, &IDs::FOLDERTRACK, &IDs::AUTOMATIONTRACK, &IDs::CHORDTRACK,
                       &IDs::TEMPOTRACK, &IDs::ARRANGERTRACK})
        if (v.hasType(*type))
            return true;

    return false;
}

// Searches the whole tree, because clips and plug-ins draw their ids from the same counter as
// tracks. With ids 5, 3 and 7 at different depths the answer is 7.
juce::int64 findLargestID(const juce::ValueTree& tree)
{
    auto largest = EditItemID::fromID(tree).getRawID();

    for (const auto& child : tree)
        largest = std::max(largest, findLargestID(child));

    return largest;
}
} // namespace

Edit::Edit(const Options& options)
    : engine(options.engine), state(options.editState), editFileRetriever(options.editFileRetriever),
      filePathResolver(options.filePathResolver), projectItemID(options.editProjectItemID)
{
    jassert(juce::MessageManager::existsAndIsCurrentThread());
    jassert(state.hasType(IDs::EDIT));

    // Made now, on the message thread: inhibitors copy this reference from other threads.
    juce::WeakReference<Edit> createMasterReferenceNow(this);

    engine.editCreated();
    undoManager.setMaxNumberOfStoredUnits(1, options.numUndoLevelsToStore);
    pluginCache = std::make_unique<PluginCache>(*this);

    {
        ScopedRepair repair(*this);
        // Must come before anything that asks for a new id: the counter starts at 1 and would
        // otherwise hand out ids the document already uses.
        allocateIDsAboveExisting();
        addMissingParts();

        masterPluginList = std::make_unique<PluginList>(*this, state.getChildWithName(IDs::MASTERVOLUME));
        masterPluginList->initialise();

        trackList = std::make_unique<TreeObjectList<Track>>(
            state, [this](const juce::ValueTree& v) { return createTrackFor(v); },
            [](Track& t) { t.detachFromEdit(); });
        trackList->start();
    }

    // Valid even for an empty document, since addMissingParts has put a TRANSPORT in by now.
    auto transport = state.getChildWithName(IDs::TRANSPORT);
    playInStopEnabled.referTo(transport, IDs::endToEnd, nullptr);
    recordingPunchInOut.referTo(transport, IDs::recordPunchInOut, nullptr);

    editInputDevices = std::make_unique<EditInputDevices>(*this);
    transportControl = std::make_unique<TransportControl>(*this);

    // Registered last, so nothing written during construction reaches noteChange and a freshly
    // opened edit counts as unchanged.
    state.addListener(this);
}

Edit::~Edit()
{
    jassert(juce::MessageManager::existsAndIsCurrentThread());

    // First of all, so the audio thread no longer touches the edit.
    transportControl->freePlaybackContext();
    transportControl.reset();
    editInputDevices.reset();

    // The listener goes before the timer is stopped, because a change noted in between would start
    // the timer again.
    state.removeListener(this);
    stopTimer();
    // From here on, callbacks still queued by inhibitorDestroyed find a null reference and do
    // nothing.
    masterReference.clear();

    pluginCache->closeAllWindows();
    // The tracks and the master list are released while the plug-in cache still exists, the
    // reverse of the order in which they were made.
    trackList.reset();
    masterPluginList.reset();
    pluginCache.reset();

    engine.editDestroyed();
}

juce::ValueTree createEmptyEdit(Engine&)
{
    return juce::ValueTree(IDs::EDIT);
}

juce::String Edit::getName() const
{
    auto file = editFileRetriever ? editFileRetriever() : juce::File();
    return file == juce::File() ? juce::String("Edit") : file.getFileNameWithoutExtension();
}

//==============================================================================
void Edit::allocateIDsAboveExisting()
{
    nextItemID = findLargestID(state) + 1;
}

EditItemID Edit::createNewItemID()
{
    // The increment is atomic, so two threads cannot get the same id. With the counter at 8 this
    // returns 8 and leaves 9.
    return EditItemID::fromRawID(nextItemID++);
}

EditItemID Edit::readOrRepairID(juce::ValueTree& itemState)
{
    auto existing = EditItemID::fromID(itemState);

    if (existing.isValid())
        return existing;

    // Items can also be added after loading, when the edit listens to its tree; the repair scope
    // keeps the written id from marking the edit changed.
    ScopedRepair repair(*this);
    auto newID = createNewItemID();
    newID.writeID(itemState, nullptr);
    return newID;
}

// Adds only what is absent, so a complete document passes through untouched. An empty EDIT ends up
// with TRANSPORT, MASTERVOLUME and MARKERTRACK, in that order.
void Edit::addMissingParts()
{
    auto transport = state.getChildWithName(IDs::TRANSPORT);

    if (!transport.isValid())
    {
        transport = juce::ValueTree(IDs::TRANSPORT);
        state.addChild(transport, 0, nullptr);
    }

    auto master = state.getChildWithName(IDs::MASTERVOLUME);

    if (!master.isValid())
    {
        master = juce::ValueTree(IDs::MASTERVOLUME);
        state.addChild(master, state.indexOf(transport) + 1, nullptr);
    }

    if (!master.getChildWithProperty(IDs::type, VolumeAndPanPlugin::xmlTypeName).isValid())
        master.appendChild(VolumeAndPanPlugin::create(*this), nullptr);

    if (!state.getChildWithName(IDs::MARKERTRACK).isValid())
    {
        // Searched for after the insertions above, which shift the indices. Without any track it
        // stays -1, and addChild then appends.
        int firstTrack = -1;

        for (int i = 0; i < state.getNumChildren() && firstTrack < 0; ++i)
            if (isTrackType(state.getChild(i)))
                firstTrack = i;

        state.addChild(MarkerTrack::createState(*this), firstTrack, nullptr);
    }
}

Track::Ptr Edit::createTrackFor(const juce::ValueTree& v)
{
    if (v.hasType(IDs::TRACK))
        return new AudioTrack(*this, v);

    if (v.hasType(IDs::MARKERTRACK))
        return new MarkerTrack(*this, v);

    return {};
}

//==============================================================================
EditPlaybackContext* Edit::getCurrentPlaybackContext() const
{
    // Needs the transport, which is the last part made in the constructor and the first released
    // in the destructor.
    return transportControl->getCurrentPlaybackContext();
}

void Edit::restartPlayback()
{
    if (auto* context = getCurrentPlaybackContext())
        context->rebuild();
}

//==============================================================================
juce::UndoManager* Edit::getUndoManagerIfRecording()
{
    // The value tree calls take null to mean a direct write that cannot be undone.
    return isUndoRecordingSuspended() || repairDepth > 0 ? nullptr : &undoManager;
}

void Edit::undoOrRedo(bool undo)
{
    // Closes the transaction that may still be collecting changes, so that a later change cannot
    // join it. The tree changes made by the undo itself arrive at the listener like any others and
    // mark the edit changed.
    undoManager.beginNewTransaction();

    if (undo)
        undoManager.undo();
    else
        undoManager.redo();
}

void Edit::suspendUndoRecording()
{
    ++undoSuspensionCount;
}

void Edit::resumeUndoRecording()
{
    jassert(undoSuspensionCount > 0);
    // Held at 0 because a count of -1 would cancel out the next suspension, which would then reach
    // only 0 and suspend nothing.
    undoSuspensionCount = std::max(0, undoSuspensionCount - 1);
}

void Edit::inhibitorCreated()
{
    ++numInhibitors;
}

void Edit::inhibitorDestroyed()
{
    if (--numInhibitors > 0)
        return;

    // The last inhibitor may go on another thread, while the undo manager belongs to the message
    // thread. By the time the call runs the edit may be gone or a new inhibitor may exist, so both
    // are checked again.
    juce::MessageManager::callAsync([weakEdit = juce::WeakReference<Edit>(this)] {
        if (auto* edit = weakEdit.get())
            if (edit->numInhibitors == 0)
                edit->undoManager.beginNewTransaction();
    });
}

void Edit::timerCallback()
{
    // Returning without stopping the timer makes it try again after another 300 ms, so a drag held
    // still with the button down remains one undo step.
    if (numInhibitors > 0 || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    stopTimer();
    undoManager.beginNewTransaction();
}

//==============================================================================
bool Edit::isSessionState(const juce::ValueTree& v) const
{
    return v.hasType(IDs::TRANSPORT) || v.hasType(IDs::INPUTDEVICES) || v.hasType(IDs::EDITVIEWSTATE);
}

bool Edit::isInsideSessionState(const juce::ValueTree& tree) const
{
    // Starts with the tree itself and climbs until it reaches the edit's root or, for a detached
    // tree, runs out of parents.
    for (auto t = tree; t.isValid() && t != state; t = t.getParent())
        if (isSessionState(t))
            return true;

    return false;
}

void Edit::noteChange(bool countsAsChange)
{
    if (!countsAsChange || repairDepth > 0 || isUndoRecordingSuspended())
        return;

    changed = true;
    // Starting a running timer resets its countdown: changes at 0, 100 and 200 ms end their
    // transaction at about 500 ms.
    startTimer(transactionDelayMs);
}

void Edit::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property)
{
    // These two properties are exempt on the root tree only; the same names on another tree count
    // as a change.
    bool isSelectedRange = tree == state && (property == IDs::selected_range_start || property == IDs::selected_range_end);
    noteChange(property != IDs::armed && !isSelectedRange && !isInsideSessionState(tree));
}

void Edit::valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child)
{
    noteChange(!isInsideSessionState(child));
}

void Edit::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // The child is already detached and no longer leads up to its old place, so its own type and
    // its former parent are tested separately.
    noteChange(!isSessionState(child) && !isInsideSessionState(parent));
}

void Edit::valueTreeChildOrderChanged(juce::ValueTree& parent, int, int)
{
    noteChange(!isInsideSessionState(parent));
}

//==============================================================================
void Edit::pluginChanged(Plugin& plugin)
{
    // Set directly because the plug-in's new state is not in the tree yet. Unlike noteChange, this
    // also takes effect while undo recording is suspended.
    markAsChanged();
    plugin.scheduleStateFlush();
}

void Edit::flushPluginStateIfNeeded(Plugin& plugin)
{
    plugin.flushPluginStateToValueTree();
}

//==============================================================================
double Edit::getLength() const
{
    // Looks at every clip, since the clips are sorted by start and the last to start need not be
    // the last to end: 0 to 20 and 5 to 8 give 20.
    double length = 0.0;

    for (auto* track : getClipTracks(*this))
        for (auto* clip : track->getClips())
            length = std::max(length, clip->getPosition().getEnd());

    return length;
}

void Edit::ensureNumberOfAudioTracks(int n)
{
    // With two audio tracks and n = 4 this adds "Track 3" and "Track 4". When n is not above the
    // count nothing happens; tracks are not removed.
    for (auto count = getAudioTracks(*this).size(); count < n; ++count)
        state.appendChild(AudioTrack::createState(*this, "Track " + juce::String(count + 1)), getUndoManagerIfRecording());
}

Track* Edit::findTrackForState(const juce::ValueTree& v) const
{
    return trackList->findObjectFor(v);
}

Track* Edit::findTrackForID(EditItemID trackID) const
{
    for (auto* t : getTrackList())
        if (t->itemID == trackID)
            return t;

    return nullptr;
}

MarkerTrack* Edit::getMarkerTrack() const
{
    for (auto* t : getTrackList())
        if (auto* markers = dynamic_cast<MarkerTrack*>(t))
            return markers;

    return nullptr;
}

bool Edit::areAnyTracksSolo() const
{
    for (auto* t : getTrackList())
        if (t->isSolo(false))
            return true;

    return false;
}

VolumeAndPanPlugin* Edit::getMasterVolumePlugin() const
{
    return masterPluginList->findFirstPluginOfType<VolumeAndPanPlugin>();
}

Clip* Edit::getClipBeingMoved(const juce::ValueTree& v) const
{
    // Trees compare equal only when they share the same underlying node, so a copy with identical
    // properties does not match.
    return clipBeingMoved != nullptr && clipBeingMoved->state == v ? clipBeingMoved : nullptr;
}

} // namespace engine

#pragma once

#include "Engine/core/EditItemID.h"
#include "Engine/core/ProjectItemID.h"
#include "Engine/model/TempoSequence.h"
#include "Engine/model/TreeObjectList.h"

#include <juce_events/juce_events.h>

namespace engine
{

class Engine;
class Track;
class MarkerTrack;
class Clip;
class Plugin;
class PluginCache;
class PluginList;
class VolumeAndPanPlugin;
class TransportControl;
class EditPlaybackContext;
class EditInputDevices;

/** An open edit: the tracks, clips and plug-ins of one document, as views over its "EDIT"
    value tree.

    Every persistent fact lives in `state`; the objects follow the tree through undo, redo and
    outside writes. The edit adds what a document lacks on load (transport, master volume,
    marker track, the tracks' volume plug-ins) without undo and without counting it as a change,
    records every requested change in its UndoManager, and keeps the changed-since-saved flag.
    It never writes a file: the application saves the document that holds `state`.

    Built and used on the message thread, held in a std::shared_ptr; the Engine outlives it.
*/
class Edit : private juce::ValueTree::Listener, private juce::Timer
{
public:
    enum EditRole
    {
        forEditing = 1
    };

    /** Not used; loading has no progress. */
    struct LoadContext;

    struct Options
    {
        Engine& engine;
        juce::ValueTree editState;
        ProjectItemID editProjectItemID;
        EditRole role = forEditing;
        LoadContext* loadContext = nullptr;
        int numUndoLevelsToStore = 30;
        std::function<juce::File()> editFileRetriever;
        std::function<juce::File(const juce::String&)> filePathResolver;
    };

    explicit Edit(const Options&);
    ~Edit() override;

    Engine& engine;
    juce::ValueTree state;

    /** The document file, for names and relative paths; may answer File(). */
    const std::function<juce::File()> editFileRetriever;
    /** Turns a stored relative path into a file; may be empty. */
    const std::function<juce::File(const juce::String&)> filePathResolver;

    /** The stem of the edit file, else "Edit". */
    juce::String getName() const;
    ProjectItemID getProjectItemID() const { return projectItemID; }

    //==============================================================================
    TransportControl& getTransport() const { return *transportControl; }

    /** The transport's playback context; null until playback or recording needs one. */
    EditPlaybackContext* getCurrentPlaybackContext() const;

    /** Which inputs feed which tracks. */
    EditInputDevices& getEditInputDevices() const { return *editInputDevices; }

    /** Rebuilds what the playback context plays now, rather than after the next change. */
    void restartPlayback();

    //==============================================================================
    juce::UndoManager& getUndoManager() { return undoManager; }

    /** Null while undo recording is suspended. */
    juce::UndoManager* getUndoManagerIfRecording();

    /** Begins a transaction, then undoes or redoes one. */
    void undoOrRedo(bool undo);

    /** A nestable counter: while above zero, the engine's setters write without undo and the
        changes do not mark the edit changed. Begin and end may come from different callbacks.
    */
    void suspendUndoRecording();
    void resumeUndoRecording();
    bool isUndoRecordingSuspended() const { return undoSuspensionCount > 0; }

    struct ScopedUndoSuspension
    {
        explicit ScopedUndoSuspension(Edit& e) : edit(e) { edit.suspendUndoRecording(); }
        ~ScopedUndoSuspension() { edit.resumeUndoRecording(); }
        Edit& edit;
        JUCE_DECLARE_NON_COPYABLE(ScopedUndoSuspension)
    };

    //==============================================================================
    bool hasChangedSinceSaved() const { return changed; }
    void resetChangedStatus() { changed = false; }
    void markAsChanged() { changed = true; }

    /** Marks the edit changed and lets the plug-in store its state. */
    void pluginChanged(Plugin&);
    void flushPluginStateIfNeeded(Plugin&);

    //==============================================================================
    static constexpr double maximumLength = 172800.0;

    /** The latest clip end over all clip tracks, or 0 without clips. */
    double getLength() const;

    /** Appends audio tracks named "Track k", undoably, until there are n. */
    void ensureNumberOfAudioTracks(int n);

    /** Every track object, in the order of the track children. */
    const juce::ReferenceCountedArray<Track>& getTrackList() const { return trackList->getObjects(); }

    Track* findTrackForState(const juce::ValueTree&) const;
    Track* findTrackForID(EditItemID) const;
    MarkerTrack* getMarkerTrack() const;
    bool areAnyTracksSolo() const;

    VolumeAndPanPlugin* getMasterVolumePlugin() const;
    PluginList& getMasterPluginList() const { return *masterPluginList; }
    PluginCache& getPluginCache() const { return *pluginCache; }

    EditItemID createNewItemID();

    /** The item's "id", or a new one written in when it has none (an engine repair). */
    EditItemID readOrRepairID(juce::ValueTree& itemState);

    TempoSequence tempoSequence;

    /** TRANSPORT "endToEnd" and "recordPunchInOut", kept out of the undo history. */
    juce::CachedValue<bool> playInStopEnabled, recordingPunchInOut;

    //==============================================================================
    /** Marks the engine's own repairs of a tree: no undo, not a change. */
    struct ScopedRepair
    {
        explicit ScopedRepair(Edit& e) : edit(e) { ++edit.repairDepth; }
        ~ScopedRepair() { --edit.repairDepth; }
        Edit& edit;
        JUCE_DECLARE_NON_COPYABLE(ScopedRepair)
    };

    /** While a clip's tree moves between tracks, the receiving track reuses its object. */
    Clip* getClipBeingMoved(const juce::ValueTree&) const;

private:
    friend class Clip;
    friend class UndoTransactionInhibitor;

    void addMissingParts();
    void allocateIDsAboveExisting();
    juce::ReferenceCountedObjectPtr<Track> createTrackFor(const juce::ValueTree&);
    bool isSessionState(const juce::ValueTree&) const;
    bool isInsideSessionState(const juce::ValueTree&) const;
    void noteChange(bool countsAsChange);

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override;
    void timerCallback() override;

    void inhibitorCreated();
    void inhibitorDestroyed();

    const ProjectItemID projectItemID;
    juce::UndoManager undoManager;
    int undoSuspensionCount = 0;
    int repairDepth = 0;
    bool changed = false;
    std::atomic<int> numInhibitors{0};
    std::atomic<juce::int64> nextItemID{1};
    Clip* clipBeingMoved = nullptr;

    std::unique_ptr<PluginCache> pluginCache;
    std::unique_ptr<PluginList> masterPluginList;
    std::unique_ptr<TreeObjectList<Track>> trackList;
    std::unique_ptr<EditInputDevices> editInputDevices;
    std::unique_ptr<TransportControl> transportControl;

    JUCE_DECLARE_WEAK_REFERENCEABLE(Edit)
    JUCE_DECLARE_NON_COPYABLE(Edit)
};

/** A fresh "EDIT" tree; an Edit made over it adds the transport, master volume and marker track. */
juce::ValueTree createEmptyEdit(Engine&);

} // namespace engine

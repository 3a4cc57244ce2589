#pragma once

#include "Core/Pad.h"

#include <Engine/engine.h>

#include <functional>
#include <memory>

namespace Orvantis
{

/** The names of the first eight tracks of a new project, in order. */
extern const juce::StringArray defaultTrackNames;

/** One project in memory: the document's "PROJECT" tree, the document file, the engine's edit over
    the tree's "EDIT" child, the sound pad assignment over its "PADASSIGN" child, and the audio
    files that undo may bring back.

    The project folder is the document's parent folder; it holds "Podcast" (recordings and
    processed audio), "Sound Pad" (the pads' sounds) and "Marlune" (device configuration backups).
    A document that is missing starts a new project in memory; one that cannot be read or is not
    a project leaves the project invalid (no tree, edit or pad model) and is never written over.
    Nothing but save() writes the document.

    Held by shared ownership (the project manager keeps the open one); the engine must outlive
    it. Message thread only: the model has no locks.
*/
class Project
{
public:
    /** Opens the document at `documentFile`, or starts a new project when nothing is there.
        `onSaved` runs after each successful save (the project manager updates its recent-projects
        entry through it); it may be empty. */
    Project(const juce::File& documentFile, engine::Engine&, std::function<void(Project&)> onSaved = {});
    ~Project();

    /** Whether the topmost parent of `tree` is a "PROJECT" tree with an "EDIT" child. */
    static bool isValid(const juce::ValueTree& tree);

    /** Whether this project's tree was usable. */
    bool isValid() const { return isValid(state); }

    /** Replaces the edit by a new one over the "EDIT" child of `projectState` (added when missing)
        and gives its first twelve audio tracks, made when missing, the standard names and flags:
        "Mic1" to "Mic4" mono, "USB", "Smart Phone", "Bluetooth", "Sounds" stereo, and "Additional 1"
        to "Additional 4" stereo, additional and hidden. With `blankTrackNames` every track is
        additional and named "Additional 1" to "Additional 12". Every fader is set to 0 dB. */
    void createNewEdit(juce::ValueTree& projectState, bool blankTrackNames);

    /** The project folder: the document's parent. */
    juce::File getProjectDirectory() const { return file.getParentDirectory(); }

    /** The project folder's "Sound Pad", whether it exists or not. */
    juce::File getSoundPadDirectory() const;

    /** The project folder's "Marlune", whether it exists or not. */
    juce::File getMarluneSettingDirectory() const;

    /** Writes the document (through a temporary file, so a failed write keeps the old one). On
        success the edit and the pad assignment count as unchanged and `onSaved` runs. False when
        nothing was written. */
    bool save();

    /** Whether the edit or the pad assignment changed since the last save. */
    bool hasUnsavedChanges() const;

    /** Remembers a file that undo may bring back: the project folder's child `path` when
        `relativeToProjectFolder`, else `path` as an absolute path. Kept once (case-sensitive). */
    void addUsedInUndoFile(const juce::String& path, bool relativeToProjectFolder);

    static constexpr const char* FILE_EXTENSION = ".vmq";
    static constexpr const char* PODCAST_FOLDER = "Podcast";
    static constexpr const char* SOUND_PAD_FOLDER = "Sound Pad";
    static constexpr const char* MARLUNE_FOLDER = "Marlune";
    static constexpr int NUM_STANDARD_TRACKS = 12;

private:
    engine::Engine& engine;
    std::function<void(Project&)> onSaved;

public:
    juce::ValueTree state;                // "PROJECT"; invalid when the document was not usable
    juce::File file;                      // the document
    std::shared_ptr<engine::Edit> edit;   // over state's "EDIT"; empty when state is invalid
    std::shared_ptr<PadAssign> padAssign; // over state's "PADASSIGN"; empty when state is invalid
    juce::StringArray usedInUndoFiles;    // full paths, no duplicates

private:
    /** Documents beyond these limits are refused before they are parsed (the parser recurses
        once per level); ours stay far below both. */
    static constexpr juce::int64 maximumDocumentBytes = 64 * 1024 * 1024;
    static constexpr int maximumDocumentDepth = 512;

    static juce::ValueTree readDocument(const juce::File&);
    static juce::ValueTree getOrAddEditState(juce::ValueTree& projectState);
    std::shared_ptr<engine::Edit> makeEdit(const juce::ValueTree& editState, int numUndoLevels) const;
    static juce::StringArray getStandardTrackNames(bool blankTrackNames);
    static void setUpStandardTrack(engine::AudioTrack&, int index, const juce::String& name, bool blankTrackNames);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Project)
};

} // namespace Orvantis

#pragma once

#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include "Edit/EditHelper.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** A project "Show.vmq" in a private folder with four audio tracks: 0 and 1 mono, 2 and 3
    stereo, and a selection manager for the edit window. Clips play generated WAV files in the
    project's "Podcast" folder.
*/
class EditFixture
{
public:
    EditFixture();
    ~EditFixture();

    engine::AudioTrack& track(int index) const;

    /** A clip on the track over [start, end) with its own fresh file of 30 s at 8 kHz. */
    engine::AudioClipBase* addClip(int trackIndex, const juce::String& name, double start, double end,
                                   int fileChannels = 1) const;

    /** "name start-end+offset" for each clip, in track order, tracks separated by " | ". */
    juce::String layout() const;

    /** Starts the undo history afresh, as after opening a project. */
    void forgetHistory() const;

    void undo() const { edit->undoOrRedo(true); }

    juce::File podcastFolder() const { return projectFile.getSiblingFile("Podcast"); }

    TestWavFiles wavs;
    TestEngine testEngine;
    juce::File projectFile;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;
    std::unique_ptr<engine::SelectionManager> selection;
};

} // namespace halden::test

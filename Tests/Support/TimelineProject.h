#pragma once

#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include "Core/Project_.h"

namespace halden::test
{

/** A saved project "Show.vmq" in a private folder with the twelve standard tracks ("Mic1" to
    "Mic4" mono, the others stereo) and a selection manager, for the timeline's tests. Clips play
    generated WAV files in the project's "Podcast" folder. */
class TimelineProject
{
public:
    TimelineProject();
    ~TimelineProject();

    engine::Edit& getEdit() const { return *project->edit; }
    engine::AudioTrack& track(int index) const;

    /** A clip on the track over [start, end) playing a fresh file of `spec`. */
    engine::AudioClipBase* addClip(int trackIndex, const juce::String& name, double start, double end,
                                   const WavSpec& spec) const;
    /** A clip over a 30 s mono or stereo sine at 8 kHz. */
    engine::AudioClipBase* addClip(int trackIndex, const juce::String& name, double start, double end,
                                   int channels = 1) const;
    void addMarker(double time) const;

    /** Saves the document and opens it again, as a new project object on the same file. */
    void saveAndReopen();

    /** Starts the undo history afresh, as after opening a project. */
    void forgetHistory() const;

    juce::File podcastFolder() const { return projectFile.getSiblingFile("Podcast"); }

    TestWavFiles wavs;
    TestEngine testEngine;
    juce::File projectFile;
    std::shared_ptr<Orvantis::Project> project;
    std::unique_ptr<engine::SelectionManager> selection;
};

} // namespace halden::test

/*
 * Sets up what the edit tests start from: a project folder and tree, and an edit with four audio
 * tracks, nothing to undo and no unsaved change. Tests may change the project tree or file and
 * call reopenEdit() to get a new edit over them.
 */
#include "EditTestFixture.h"

namespace halden::test
{

namespace
{
// Stand-ins for the application's two selectable classes.
struct TrackSelectableClass : engine::SelectableClass
{
};

struct ClipSelectableClass : engine::SelectableClass
{
};

engine::SelectableClass::ClassInstance<TrackSelectableClass, engine::Track> trackClass;
engine::SelectableClass::ClassInstance<ClipSelectableClass, engine::Clip> clipClass;
} // namespace

EditTest::EditTest()
    : projectFolder(wavs.getFolder().getChildFile("Project")), projectFile(projectFolder.getChildFile("Show.vmq")),
      project(TestEngine::makeProjectTree(testEngine.get()))
{
    projectFolder.getChildFile("Podcast").createDirectory();
    reopenEdit();
    edit->ensureNumberOfAudioTracks(4);
    // The four tracks belong to the starting point, so they must not show up as a step or a change
    // in a test.
    edit->getUndoManager().clearUndoHistory();
    edit->resetChangedStatus();
}

EditTest::~EditTest()
{
    edit.reset();
}

void EditTest::reopenEdit()
{
    // Dropped first, so that two edits never share one tree; plain assignment would build the new
    // one beside the old.
    edit.reset();
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), projectFile);
}

engine::AudioTrack& EditTest::audioTrack(int index) const
{
    auto* track = engine::getAudioTracks(*edit)[index];
    EXPECT_NE(track, nullptr);
    return *track;
}

juce::File EditTest::recording(const juce::String& name, double seconds, int channels) const
{
    WavSpec spec;
    spec.lengthSeconds = seconds;
    spec.numChannels = channels;
    spec.sampleRate = 8000.0;
    return wavs.write("Project/Podcast/" + name + ".wav", spec);
}

engine::WaveAudioClip::Ptr EditTest::addClip(engine::AudioTrack& track, const juce::String& name, double start,
                                             double length, double offset) const
{
    // The engine takes an end, not a length: start 1.5 and length 12.25 give 1.5 to 13.75.
    auto clip = track.insertWaveClip(name, recording(name), {{start, start + length}, offset}, false);
    EXPECT_NE(clip, nullptr);
    return clip;
}

} // namespace halden::test

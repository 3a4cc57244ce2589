/*
 * Creates a project on disk and fills its edit with clips and markers for tests. The engine
 * outlives the project and the selection, and a reopen swaps the project object while both of them
 * stay.
 */
#include "Support/TimelineProject.h"

#include <gtest/gtest.h>

namespace halden::test
{

TimelineProject::TimelineProject() : projectFile(wavs.getFolder().getChildFile("Show/Show.vmq"))
{
    podcastFolder().createDirectory();
    project = std::make_shared<Orvantis::Project>(projectFile, testEngine.get());
    project->createNewEdit(project->state, false);
    EXPECT_TRUE(project->save());
    selection = std::make_unique<engine::SelectionManager>(testEngine.get());
    forgetHistory();
}

TimelineProject::~TimelineProject()
{
    // The selection may refer to objects in the edit, so it goes before the project.
    selection.reset();
    project.reset();
}

engine::AudioTrack& TimelineProject::track(int index) const
{
    auto* found = engine::getAudioTracks(getEdit())[index];
    EXPECT_NE(found, nullptr);
    return *found;
}

engine::AudioClipBase* TimelineProject::addClip(int trackIndex, const juce::String& name, double start, double end,
                                                const WavSpec& spec) const
{
    auto file = wavs.write("Show/Podcast/" + name + ".wav", spec);
    // Source offset 0.0 plays the file from its beginning; the track keeps the clip, the caller
    // gets a plain pointer.
    return track(trackIndex).insertWaveClip(name, file, {{start, end}, 0.0}, false).get();
}

engine::AudioClipBase* TimelineProject::addClip(int trackIndex, const juce::String& name, double start, double end,
                                                int channels) const
{
    return addClip(trackIndex, name, start, end, clipSourceSpec(channels));
}

void TimelineProject::addMarker(double time) const
{
    // Markers last one second: time 5.0 gives 5.0 to 6.0.
    getEdit().getMarkerTrack()->insertNewClip(engine::TrackItem::Type::marker, {time, time + 1.0}, nullptr);
}

void TimelineProject::saveAndReopen()
{
    // Selected items belong to the edit about to go. References from getEdit(), track() or
    // addClip() must be fetched again afterwards.
    selection->deselectAll();
    EXPECT_TRUE(project->save());
    project.reset();
    project = std::make_shared<Orvantis::Project>(projectFile, testEngine.get());
}

void TimelineProject::forgetHistory() const
{
    getEdit().getUndoManager().clearUndoHistory();
}

} // namespace halden::test

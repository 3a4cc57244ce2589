/*
 * Builds the project, engine, edit and selection that the edit tests share, and turns the edit's
 * clips into text that can be compared. Construction ends with an empty undo history, and tests
 * that add clips call forgetHistory() again so that undo stops at their own starting point.
 */
#include "EditFixture.h"

#include "Core/IDs.h"
#include "Edit/NoiseGatePlugin.h"

namespace halden::test
{

EditFixture::EditFixture()
    : projectFile(wavs.getFolder().getChildFile("Project/Show.vmq")), project(TestEngine::makeProjectTree(testEngine.get()))
{
    podcastFolder().createDirectory();
    // Registered before the edit is made, so the edit's plugin cache can create gates by type
    // name.
    testEngine.get().getPluginManager().createBuiltInType<NoiseGatePlugin>();
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), projectFile);
    edit->ensureNumberOfAudioTracks(4);
    track(2).state.setProperty(Orvantis::IDs::stereo, true, nullptr);
    track(3).state.setProperty(Orvantis::IDs::stereo, true, nullptr);
    selection = std::make_unique<engine::SelectionManager>(testEngine.get());
    forgetHistory();
}

EditFixture::~EditFixture()
{
    // The selection manager goes before the edit whose objects it may hold, and both go before the
    // engine.
    selection.reset();
    edit.reset();
}

// The index must name an existing track, 0 to 3 after construction.
engine::AudioTrack& EditFixture::track(int index) const
{
    auto* found = engine::getAudioTracks(*edit)[index];
    jassert(found != nullptr);
    return *found;
}

// The name is also the file name, so clips of one name share a path. The pointer is not owning:
// the clip lives as long as its track, or another reference, holds it.
engine::AudioClipBase* EditFixture::addClip(int trackIndex, const juce::String& name, double start, double end,
                                            int fileChannels) const
{
    auto file = wavs.write("Project/Podcast/" + name + ".wav", clipSourceSpec(fileChannels));
    auto clip = track(trackIndex).insertWaveClip(name, file, {{start, end}, 0.0}, false);
    EXPECT_NE(clip, nullptr);
    return clip.get();
}

juce::String EditFixture::layout() const
{
    juce::StringArray tracks;

    for (auto* audioTrack : engine::getAudioTracks(*edit))
    {
        juce::StringArray clips;

        for (auto* clip : audioTrack->getClips())
        {
            // Two decimals are printed, so a clip from 3 to 4 cut from a start at 0 reads "a
            // 3.00-4.00+3.00".
            auto position = clip->getPosition();
            clips.add(clip->getName() + " " + juce::String(position.getStart(), 2) + "-"
                      + juce::String(position.getEnd(), 2) + "+" + juce::String(position.getOffset(), 2));
        }

        tracks.add(clips.joinIntoString(" "));
    }

    return tracks.joinIntoString(" | ");
}

juce::StringArray EditFixture::namesOf(const juce::Array<engine::AudioClipBase*>& clips)
{
    juce::StringArray names;

    for (auto* clip : clips)
        names.add(clip->getName());

    return names;
}

void EditFixture::forgetHistory() const
{
    edit->getUndoManager().clearUndoHistory();
    edit->resetChangedStatus();
}

} // namespace halden::test

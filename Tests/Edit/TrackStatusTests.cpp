/*
 * Exercises EditHelper's saving, clearing and restoring of track state, and the track lists it
 * builds for exports. A test sets up tracks through the fixture, takes a list of records, clears
 * the edit, then hands the records back and compares. The save has to come before the clear, which
 * overwrites the very values the save reads. The export tests instead compare which tracks are
 * listed and with how many channels.
 */
#include "EditFixture.h"

#include "Edit/NoiseGatePlugin.h"

namespace halden::test
{

using Orvantis::EditHelper;

namespace
{
class TrackStatusTest : public testing::Test, public EditFixture
{
protected:
    // Inserts at index 0, ahead of the plug-ins the track already has, so their positions in the
    // list shift by one.
    engine::Plugin::Ptr addPlugin(int trackIndex)
    {
        auto plugin = edit->getPluginCache().createNewPlugin(NoiseGatePlugin::xmlTypeName, {});
        return track(trackIndex).pluginList.insertPlugin(plugin, 0, nullptr);
    }

    // Fader position rather than decibels: 0.0 is closed, which the save records as -100 dB, and
    // 1.0 is +6 dB.
    float faderOf(int trackIndex) { return track(trackIndex).getVolumePlugin()->getSliderPos(); }
};
} // namespace

TEST_F(TrackStatusTest, ARenderNeutralisesTracksAndGivesBackWhatTheUserHad)
{
    auto effect = addPlugin(0);
    track(0).setMute(true);
    track(1).setSolo(true);
    track(1).getVolumePlugin()->setVolumeDb(-12.0f);
    track(2).getVolumePlugin()->setSliderPos(0.0f);
    track(3).getVolumePlugin()->setVolumeDb(6.0f);
    effect->setEnabled(false);
    // Drops the history of the setup above, so it can't be mistaken for an undo step or change
    // made by the restore.
    forgetHistory();

    auto saved = EditHelper::getStatusForAllTracks(*edit);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_FLOAT_EQ(saved[1].volume, -12.0f);
    EXPECT_FLOAT_EQ(saved[2].volume, -100.0f);

    EditHelper::clearStatusForAllTracks(*edit);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(track(i).isMuted(false));
        EXPECT_FALSE(track(i).isSolo(false));
        EXPECT_FLOAT_EQ(faderOf(i), engine::VolumeAndPanPlugin::defaultSliderPosition);

        // The volume plug-in is in this list too, so the clear switches off even the fader's own
        // plug-in and the restore has to enable it again.
        for (auto* plugin : track(i).pluginList)
            EXPECT_FALSE(plugin->isEnabled());
    }

    // Track 3's record knows nothing of this plug-in, and it now sits first. Matching saved states
    // by position would hand it the volume plug-in's enabled state.
    auto added = addPlugin(3);
    forgetHistory();
    EditHelper::setStatusForAllTracks(*edit, saved);

    EXPECT_TRUE(track(0).isMuted(false));
    EXPECT_TRUE(track(1).isSolo(false));
    // Compared with a tolerance because the level passes through a fader position and back to
    // decibels.
    EXPECT_NEAR(track(1).getVolumePlugin()->getVolumeDb(), -12.0f, 1e-4);
    EXPECT_EQ(faderOf(2), 0.0f) << "-100 dB comes back as a closed fader";
    EXPECT_FLOAT_EQ(faderOf(3), 1.0f) << "+6 dB is the top of the fader";
    EXPECT_FALSE(effect->isEnabled());
    EXPECT_TRUE(track(0).getVolumePlugin()->isEnabled());
    EXPECT_FALSE(added->isEnabled()) << "a plug-in added after the save comes back off";
    EXPECT_TRUE(track(3).getVolumePlugin()->isEnabled()) << "though it came before the saved ones";

    EXPECT_FALSE(edit->getUndoManager().canUndo()) << "none of it is an undo step";
    EXPECT_FALSE(edit->hasChangedSinceSaved());
}

TEST_F(TrackStatusTest, RecordsFollowTheirTracksAndATrackWithoutOneStaysAtZeroDecibels)
{
    track(0).getVolumePlugin()->setVolumeDb(-6.0f);
    track(1).setMute(true);
    auto saved = EditHelper::getStatusForAllTracks(*edit);
    auto savedSoloMute = EditHelper::getSoloMuteStatusForAllTracks(*edit);

    // The first two tracks change places, and a fifth track appears.
    edit->state.moveChild(edit->state.indexOf(track(1).state), edit->state.indexOf(track(0).state), nullptr);
    edit->ensureNumberOfAudioTracks(5);
    // A level and mute of its own, so that the checks below can tell a cleared track from an
    // untouched one.
    track(4).getVolumePlugin()->setVolumeDb(-20.0f);
    track(4).setMute(true);

    EditHelper::clearStatusForAllTracks(*edit);
    EditHelper::setStatusForAllTracks(*edit, saved);
    EXPECT_TRUE(track(0).isMuted(false)) << "the muted track now comes first";
    EXPECT_NEAR(track(1).getVolumePlugin()->getVolumeDb(), -6.0f, 1e-4);
    // No record exists for the fifth track, so its -20 dB is not brought back.
    EXPECT_FLOAT_EQ(faderOf(4), engine::VolumeAndPanPlugin::defaultSliderPosition);

    EditHelper::setSoloMuteStatusForAllTracks(*edit, savedSoloMute);
    EXPECT_TRUE(track(0).isMuted(false));
    EXPECT_FALSE(track(1).isMuted(false));
    EXPECT_FALSE(track(4).isMuted(false));
}

TEST_F(TrackStatusTest, SoloAndMuteAreSavedAndClearedForAnExport)
{
    track(2).setSolo(true);
    track(3).setMute(true);
    auto saved = EditHelper::getSoloMuteStatusForAllTracks(*edit);
    // An empty list acts as a clear: a track without a record loses its solo and mute.
    EditHelper::setSoloMuteStatusForAllTracks(*edit, {});
    EXPECT_FALSE(edit->areAnyTracksSolo());
    EXPECT_FALSE(track(3).isMuted(false));

    EditHelper::setSoloMuteStatusForAllTracks(*edit, saved);
    EXPECT_TRUE(track(2).isSolo(false));
    EXPECT_TRUE(track(3).isMuted(false));
}

TEST_F(TrackStatusTest, ExportListsFollowTheDeviceLayout)
{
    struct Case
    {
        int numTracks, model;
        std::vector<std::pair<int, int>> expected; // track index, channels
    };

    const Case cases[] = {
        {5, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}},
        {5, 1, {{0, 1}, {1, 1}, {4, 2}}},
        {13, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
        {13, 1, {{0, 1}, {1, 1}, {4, 2}, {5, 2}, {7, 2}}},
        {12, 2, {}},
    };

    // The cases share one edit and ensureNumberOfAudioTracks only adds tracks, so the 5-track
    // cases must run before the 13-track ones.
    for (auto& c : cases)
    {
        edit->ensureNumberOfAudioTracks(c.numTracks);
        std::vector<std::pair<int, int>> got;

        for (auto& entry : EditHelper::getTracksForPolyFileExport(*edit, c.model))
            got.emplace_back(engine::getAudioTracks(*edit).indexOf(entry.track.get()), entry.numChannels);

        EXPECT_EQ(got, c.expected) << c.numTracks << " tracks, model " << c.model;
    }
}

TEST_F(TrackStatusTest, TheWavFilesExportSkipsEmptyTracksButKeepsTheirPositions)
{
    edit->ensureNumberOfAudioTracks(6);
    addClip(1, "b", 0.0, 1.0);
    addClip(5, "f", 0.0, 1.0);

    auto list = EditHelper::getTracksForWavFilesExport(*edit);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].track.get(), &track(1));
    EXPECT_EQ(list[0].numChannels, 1);
    EXPECT_EQ(list[1].track.get(), &track(5));
    // Channels follow the track's position in the edit, not in the list: this second entry is
    // stereo because its track index is 5.
    EXPECT_EQ(list[1].numChannels, 2);
}

} // namespace halden::test

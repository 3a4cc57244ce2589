/*
 * Checks that the routing of live inputs can be saved as a list of records and put back later, for
 * example after the audio device was closed and another one opened. A record belongs to an input
 * by its position in the list and holds the input's first track plus its armed and monitoring
 * switches. Most tests route the inputs, save, disturb something and restore. The disturbances are
 * a missing playback context, a card with fewer inputs, changed routes and a deleted track.
 */
#include "Core/EngineHelpers.h"
#include "Edit/EditHelper.h"
#include "Support/LiveInputEdit.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::LiveInputEdit;
using Orvantis::EditHelper;
using Status = EditHelper::AudioInputDeviceTrackStatus;

class InputStatus : public testing::Test
{
protected:
    // Two cards of three and two inputs, so that a restore can meet fewer inputs than were saved,
    // and three tracks.
    InputStatus() : live({LiveInputEdit::card("Desk", 3), LiveInputEdit::card("Travel", 2)}, 3) {}

    // A fatal failure here keeps the test body from running without an open device.
    void SetUp() override { ASSERT_TRUE(live.open("Desk")); }

    /** Desk 1 records onto track 0, Desk 2 feeds nothing, Desk 3 monitors onto track 2. */
    void routeDesk()
    {
        auto inputs = live.inputs();
        ASSERT_EQ(inputs.size(), 3);
        // The last argument moves the input to the track; with false, as used further down, the
        // track is added to those it already feeds.
        inputs[0]->setTargetTrack(live.track(0), 0, true);
        EngineHelpers::armTrack(live.track(0), true, 0);
        inputs[2]->setTargetTrack(live.track(2), 0, true);
        EngineHelpers::enableInputMonitoring(live.track(2), true, 0);
    }

    LiveInputEdit live;
};

TEST_F(InputStatus, NullEditOrNoContextHasNoStatusesAndRestoresNothing)
{
    routeDesk();
    const auto saved = EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit());
    ASSERT_EQ(saved.size(), 3u);

    EXPECT_TRUE(EditHelper::getAudioInputDeviceTrackStatuses(nullptr).empty());
    // Only has to return: without an edit there is nothing to restore to.
    EditHelper::setAudioInputDeviceTrackStatuses(nullptr, saved);

    auto& transport = live.getEdit().getTransport();
    transport.freePlaybackContext();
    EXPECT_TRUE(EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit()).empty());
    EditHelper::setAudioInputDeviceTrackStatuses(&live.getEdit(), {{&live.track(1), false, false}});
    // Restoring must not create a playback context just to apply the records.
    EXPECT_EQ(transport.getCurrentPlaybackContext(), nullptr);

    // Still track 0, so the record naming track 1 was not applied.
    EXPECT_EQ(live.inputs()[0]->getTargetTracks(), juce::Array<engine::AudioTrack*>({&live.track(0)}));
}

TEST_F(InputStatus, OneRecordPerInputWithItsFirstTrackAndItsSwitches)
{
    routeDesk();
    // The input now feeds two tracks, yet its record names only the first.
    live.inputs()[0]->setTargetTrack(live.track(1), 1, false);

    const auto statuses = EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit());
    ASSERT_EQ(statuses.size(), 3u);

    EXPECT_EQ(statuses[0].track, &live.track(0));
    EXPECT_TRUE(statuses[0].armed);
    EXPECT_FALSE(statuses[0].inputMonitoring);

    // An input without a track still gets a record, with null and both switches off. This keeps
    // list positions equal to input positions.
    EXPECT_EQ(statuses[1].track, nullptr);
    EXPECT_FALSE(statuses[1].armed);
    EXPECT_FALSE(statuses[1].inputMonitoring);

    EXPECT_EQ(statuses[2].track, &live.track(2));
    EXPECT_FALSE(statuses[2].armed);
    EXPECT_TRUE(statuses[2].inputMonitoring);
}

TEST_F(InputStatus, RestoredOnACardWithFewerInputsRetargetsOnlyThoseThatExist)
{
    routeDesk();
    const auto saved = EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit());

    live.close();
    ASSERT_TRUE(live.open("Travel"));
    auto inputs = live.inputs();
    ASSERT_EQ(inputs.size(), 2);
    // The new card starts without routes, so whatever is found below was put there by the restore.
    ASSERT_TRUE(inputs[0]->destinations.isEmpty());

    EditHelper::setAudioInputDeviceTrackStatuses(&live.getEdit(), saved);

    EXPECT_EQ(inputs[0]->getTargetTracks(), juce::Array<engine::AudioTrack*>({&live.track(0)}));
    EXPECT_TRUE(EngineHelpers::isTrackArmed(live.track(0), 0));
    // The second record has no track, so this input stays unrouted.
    EXPECT_TRUE(inputs[1]->destinations.isEmpty());
    // The record for track 2 was the third, and this card has no third input to take it.
    EXPECT_FALSE(EngineHelpers::trackHasInput(live.track(2), 0));
}

TEST_F(InputStatus, RestoredAfterAReopenPutsBackRoutesAndArmedStates)
{
    routeDesk();
    const auto saved = EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit());

    live.close();
    ASSERT_TRUE(live.open("Desk"));
    auto inputs = live.inputs();
    ASSERT_EQ(inputs.size(), 3);

    // Meanwhile the routes were changed: Desk 1 moved to track 1 and disarmed, Desk 3 cleared.
    inputs[0]->setTargetTrack(live.track(1), 0, true);
    inputs[0]->setRecordingEnabled(live.track(1), false);
    inputs[2]->clearFromTracks();

    // Has to undo both kinds of change: move the first input back to track 0 and arm it, and give
    // the third its track again.
    EditHelper::setAudioInputDeviceTrackStatuses(&live.getEdit(), saved);

    EXPECT_EQ(EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit())[0].track, &live.track(0));
    EXPECT_TRUE(EngineHelpers::isTrackArmed(live.track(0), 0));
    EXPECT_EQ(EngineHelpers::getTrackInput(live.track(2), 0), inputs[2]);
    // This track was monitoring but not armed when saved, and must not come back armed.
    EXPECT_FALSE(EngineHelpers::isTrackArmed(live.track(2), 0));
    EXPECT_TRUE(inputs[1]->destinations.isEmpty());
}

TEST_F(InputStatus, ARecordOfADeletedTrackIsSkipped)
{
    routeDesk();
    const auto saved = EditHelper::getAudioInputDeviceTrackStatuses(&live.getEdit());
    // Cleared first, so that a destination found at the end could only come from the restore.
    live.inputs()[0]->clearFromTracks();

    // The saved record holds a plain pointer. This reference keeps the track object alive after it
    // leaves the edit, so the restore meets a valid track that is no longer part of it.
    engine::AudioTrack::Ptr keepAlive = &live.track(0);
    keepAlive->state.getParent().removeChild(keepAlive->state, nullptr);
    ASSERT_EQ(engine::getAudioTracks(live.getEdit()).size(), 2);
    EditHelper::setAudioInputDeviceTrackStatuses(&live.getEdit(), saved);

    EXPECT_TRUE(live.inputs()[0]->destinations.isEmpty());
}

} // namespace

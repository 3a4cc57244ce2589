/*
 * Checks the EngineHelpers functions that look up, arm and monitor the input at a given position
 * of a track. The tests route inputs of the fixture's edit to tracks with setTargetTrack, call the
 * helpers, and read the state back both through the helpers and from the input or its owner, so a
 * helper that only agrees with itself would fail. The device has to be open before a test reaches
 * for an input.
 */
#include "Core/EngineHelpers.h"
#include "Support/LiveInputEdit.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::LiveInputEdit;

class EngineHelpersInput : public testing::Test
{
protected:
    EngineHelpersInput() : live({LiveInputEdit::card("Desk", 3)}, 2) {}

    // A fatal failure here makes GoogleTest skip the test body, so no test indexes the inputs of a
    // device that did not open.
    void SetUp() override { ASSERT_TRUE(live.open("Desk")); }

    LiveInputEdit live;
};

TEST_F(EngineHelpersInput, WithoutAPlaybackContextATrackHasNoInput)
{
    auto& track = live.track(0);
    // The track is routed and armed first, so the false answers below come from the missing
    // context and not from an unused track.
    live.inputs()[0]->setTargetTrack(track, 0, true);
    live.inputs()[0]->setRecordingEnabled(track, true);
    live.getEdit().getTransport().freePlaybackContext();

    EXPECT_FALSE(EngineHelpers::trackHasInput(track, 0));
    EXPECT_EQ(EngineHelpers::getTrackInput(track, 0), nullptr);
    EXPECT_FALSE(EngineHelpers::isTrackArmed(track, 0));
    EXPECT_FALSE(EngineHelpers::isInputMonitoringEnabled(track, 0));

    // Disarming is asked for because the stored route is armed: had the call reached it, the last
    // check would find recording off.
    EngineHelpers::armTrack(track, false, 0);
    EngineHelpers::enableInputMonitoring(track, true, 0);
    EXPECT_EQ(live.getEdit().getTransport().getCurrentPlaybackContext(), nullptr);
    EXPECT_FALSE(live.getEngine().getDeviceManager().getWaveInDevice(0)->isEndToEndEnabled());

    // The stored route was left alone and is back with the context.
    EXPECT_TRUE(live.inputs()[0]->isRecordingEnabled(track));
}

TEST_F(EngineHelpersInput, ArmingFollowsTheInputThatFeedsTheTrack)
{
    auto& fed = live.track(0);
    auto& other = live.track(1);
    // Input 1 is used rather than 0, so a helper that simply takes the first input fails.
    auto* input = live.inputs()[1];
    input->setTargetTrack(fed, 0, true);

    EXPECT_TRUE(EngineHelpers::trackHasInput(fed, 0));
    EXPECT_EQ(EngineHelpers::getTrackInput(fed, 0), input);
    EXPECT_FALSE(EngineHelpers::trackHasInput(other, 0));
    EXPECT_FALSE(EngineHelpers::isTrackArmed(fed, 0));

    EngineHelpers::armTrack(fed, true, 0);
    EXPECT_TRUE(input->isRecordingEnabled(fed));
    EXPECT_TRUE(EngineHelpers::isTrackArmed(fed, 0));
    EXPECT_FALSE(live.inputs()[0]->hasRecordingEnabledDestination());

    EngineHelpers::armTrack(other, true, 0); // no input: nothing to arm
    EXPECT_FALSE(EngineHelpers::isTrackArmed(other, 0));
    // Inputs 0 and 2 have no route, so arming that fell back to a free input would show here.
    EXPECT_FALSE(live.inputs()[0]->hasRecordingEnabledDestination());
    EXPECT_FALSE(live.inputs()[2]->hasRecordingEnabledDestination());

    EngineHelpers::armTrack(fed, false, 0);
    EXPECT_FALSE(input->isRecordingEnabled(fed));
    EXPECT_FALSE(EngineHelpers::isTrackArmed(fed, 0));
}

TEST_F(EngineHelpersInput, ASlotOtherThanTheAskedPositionCountsAsNoInput)
{
    auto& track = live.track(0);
    auto* input = live.inputs()[2];
    input->setTargetTrack(track, 1, true);
    input->setRecordingEnabled(track, true);
    input->owner.setEndToEnd(true);

    EXPECT_FALSE(EngineHelpers::trackHasInput(track, 0));
    EXPECT_EQ(EngineHelpers::getTrackInput(track, 0), nullptr);
    EXPECT_FALSE(EngineHelpers::isTrackArmed(track, 0));
    EXPECT_FALSE(EngineHelpers::isInputMonitoringEnabled(track, 0));

    // Recording and end-to-end are both on now, so a request for off that reached the input
    // through the wrong position would be seen.
    EngineHelpers::armTrack(track, false, 0);
    EngineHelpers::enableInputMonitoring(track, false, 0);
    EXPECT_TRUE(input->isRecordingEnabled(track));
    EXPECT_TRUE(input->owner.isEndToEndEnabled());

    EXPECT_EQ(EngineHelpers::getTrackInput(track, 1), input);
    EXPECT_TRUE(EngineHelpers::isTrackArmed(track, 1));
    EXPECT_TRUE(EngineHelpers::isInputMonitoringEnabled(track, 1));
}

TEST_F(EngineHelpersInput, MonitoringSwitchesTheDeviceOnceAndEveryTrackItFeedsFollows)
{
    auto& first = live.track(0);
    auto& second = live.track(1);
    auto* input = live.inputs()[0];
    input->setTargetTrack(first, 0, true);
    input->setTargetTrack(second, 1, false);

    // The request is made twice because a helper that toggled would switch the device off again on
    // call 1.
    for (int i = 0; i < 2; ++i)
    {
        EngineHelpers::enableInputMonitoring(first, true, 0);
        EXPECT_TRUE(input->owner.isEndToEndEnabled()) << "call " << i;
        EXPECT_TRUE(EngineHelpers::isInputMonitoringEnabled(first, 0));
    }

    EXPECT_TRUE(EngineHelpers::isInputMonitoringEnabled(second, 1));
    EXPECT_FALSE(live.inputs()[1]->owner.isEndToEndEnabled());

    // Switching off goes through the other track, at its own position 1, and must still reach the
    // shared device.
    for (int i = 0; i < 2; ++i)
    {
        EngineHelpers::enableInputMonitoring(second, false, 1);
        EXPECT_FALSE(input->owner.isEndToEndEnabled()) << "call " << i;
    }

    EXPECT_FALSE(EngineHelpers::isInputMonitoringEnabled(first, 0));
}

} // namespace

/*
 * Checks how an edit's inputs, tracks and arm buttons react when the sound card changes, when the
 * linked device sends transport keys, and when a config is saved to the device's card. Each test
 * starts on the six-input card, then opens another card, sends a key or saves, and compares the
 * result with an assignment list, transport state or pixels. Results arrive asynchronously, so the
 * tests wait or tick before they assert, and settle where nothing is expected to change.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

#include "Support/ShownPixels.h"

#include "Core/EngineHelpers.h"
#include "Edit/EditHelper.h"

namespace halden::test
{
namespace
{

/** Which track each input of the edit feeds, and whether it records there, in the inputs' order. */
struct InputAssignment
{
    juce::String input;
    int track; // -1: none
    bool armed;

    bool operator==(const InputAssignment& other) const
    {
        return input == other.input && track == other.track && armed == other.armed;
    }
};

std::ostream& operator<<(std::ostream& out, const InputAssignment& a)
{
    return out << a.input << " -> " << a.track << (a.armed ? " armed" : "");
}

class DeviceFollow : public EditPanelDeviceTest
{
protected:
    void SetUp() override { startWithDefaultCard(); }

    // Reads the live assignment from the playback context, one entry per input in the context's
    // order, so two results compare as whole vectors. Without a context the vector is empty. Just
    // the first target track of an input is looked at; an input without one gives {name, -1,
    // false}.
    std::vector<InputAssignment> getAssignment()
    {
        std::vector<InputAssignment> assignment;
        auto* context = edit().getTransport().getCurrentPlaybackContext();
        if (context == nullptr)
            return assignment;
        const auto tracks = engine::getAudioTracks(edit());
        for (auto* input : context->getAllInputs())
        {
            auto* track = input->getTargetTracks().getFirst();
            assignment.push_back({input->owner.getName(), track != nullptr ? tracks.indexOf(track) : -1,
                                  track != nullptr && input->isRecordingEnabled(*track)});
        }
        return assignment;
    }

    // Ticks until the condition holds. It is tested before each tick, so one that already holds
    // costs none, and after 40 ticks the assertion tests it a last time. A failure returns from
    // this helper, not from the calling test.
    void pollUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 40 && !condition(); ++i)
            tick();
        ASSERT_TRUE(condition());
    }

    engine::TransportControl& transport() { return edit().getTransport(); }
};

TEST_F(DeviceFollow, TheDevicesOwnInterfaceFeedsTheMicrophonesFromItsSecondInputOn)
{
    // The first two channels arrive as one pair that feeds nothing, so track indexes lag one
    // behind the list: the entry at position 1, Input 3, feeds track 0 and the entry at position
    // 4, Input 6, feeds track 3.
    const std::vector<InputAssignment> expected = {
        {"Input 1 + Input 2", -1, false},
        {"Input 3", 0, true},
        {"Input 4", 1, true},
        {"Input 5", 2, true},
        {"Input 6", 3, true},
    };
    EXPECT_EQ(getAssignment(), expected);
}

TEST_F(DeviceFollow, AnotherInterfaceIsAssignedAfreshAndReopeningTheSameOneKeepsTheAssignment)
{
    auto& audioDevices = engine.get().getDeviceManager().deviceManager;
    ASSERT_NE(soundCards->open(audioDevices, OTHER_CARD_NAME), nullptr);
    const std::vector<InputAssignment> other = {{"Input 1", 0, true}, {"Input 2", 1, true}};
    ASSERT_TRUE(UiHarness::waitUntil([&] { return getAssignment() == other; })) << "every input mono, from track 1";

    // A user's own choice survives the same interface opening again.
    EngineHelpers::armTrack(*engine::getAudioTracks(edit())[1], false, 0);
    const auto chosen = getAssignment();
    ASSERT_NE(soundCards->open(audioDevices, OTHER_CARD_NAME), nullptr);
    // The expected list equals the one before reopening, so waiting for equality would succeed at
    // once; settling first lets an unwanted reassignment show.
    UiHarness::settle();
    EXPECT_EQ(getAssignment(), chosen);
}

TEST_F(DeviceFollow, AnInterfaceWithoutInputsLeavesNoTrackShownArmed)
{
    auto* timeline = panel().getEditComponent();
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !timeline->getTrackHeaders().isEmpty(); }));
    juce::Array<juce::DrawableButton*> armButtons;
    for (auto* header : timeline->getTrackHeaders())
        armButtons.add(&header->getArmButton());
    auto& first = *armButtons.getFirst();
    ASSERT_TRUE(first.getToggleState()) << "the first microphone records from its input";
    ASSERT_TRUE(ShownPixels::waitUntilShownAsPainted(first));
    // Taken while the button is armed and fully painted: the wait below needs it to prove that the
    // pixels changed and not just the toggle state.
    const auto armedLook = ShownPixels::capture(first);

    auto& audioDevices = engine.get().getDeviceManager().deviceManager;
    ASSERT_NE(soundCards->open(audioDevices, PLAYBACK_CARD_NAME), nullptr);
    EXPECT_TRUE(UiHarness::waitUntil(
        [&]
        {
            for (auto* button : armButtons)
                if (button->getToggleState())
                    return false;
            return ShownPixels::countDifferences(ShownPixels::capture(first), armedLook) > 0;
        }))
        << "with nothing to record from, no arm button shows armed";
    for (auto* button : armButtons)
        EXPECT_TRUE(ShownPixels::waitUntilShownAsPainted(*button));
    UiHarness::saveSnapshot(ShownPixels::capture(*timeline), "no inputs");
}

TEST_F(DeviceFollow, TheDevicesRecordKeyStartsAndStopsRecordingWherePlaybackStood)
{
    panel().grabKeyboardFocus();
    ui->pressKey(juce::KeyPress(juce::KeyPress::spaceKey));
    ASSERT_TRUE(
        UiHarness::waitUntil([&] { return transport().isPlaying() && transport().getCurrentPosition() > 0.3; }));

    device->transport(SimulatedDevice::Transport::Stop);
    tick();
    UiHarness::settle();
    EXPECT_TRUE(transport().isPlaying()) << "a stop from the device leaves plain playback alone";

    device->transport(SimulatedDevice::Transport::Record);
    pollUntil([&] { return transport().isRecording(); });
    // Playback had already passed 0.3 s when Record was sent, so a start above 0.3 shows that
    // recording did not jump back to zero.
    EXPECT_GT(transport().loopPoint1.get(), 0.3) << "recording starts where playback stopped";
    EXPECT_EQ(transport().loopPoint2.get(), Orvantis::EditPanel::LOOP_END_SECONDS);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getRecordButton().getToggleState(); }));

    device->transport(SimulatedDevice::Transport::Stop);
    pollUntil([&] { return !transport().isRecording(); });
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !Orvantis::EditHelper::getAllAudioClips(edit(), {}).isEmpty(); }))
        << "the takes stay in the edit";
}

TEST_F(DeviceFollow, ACardHandOverGivesEveryInputItsTrackArmAndMeterBack)
{
    // Disarms the track fed by Input 4, so the remembered list differs from the default one. A
    // hand-over that assigned the inputs afresh would arm it again and fail the comparison.
    EngineHelpers::armTrack(*engine::getAudioTracks(edit())[1], false, 0);
    const auto before = getAssignment();
    ASSERT_FALSE(before.empty());

    panel().getDeviceConfigCommands().saveConfig();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getDeviceConfigCommands().isJobRunning(); }, 60000));
    ASSERT_TRUE(waitForNoModalWindow());
    ASSERT_GE(listener.count("preAudioStop"), 1) << "the audio device was closed for the card";
    ASSERT_TRUE(UiHarness::waitUntil([&] { return listener.count("postAudioRestart") >= 1; }));

    EXPECT_EQ(getAssignment(), before);
    EXPECT_FALSE(edit().getUndoManager().canUndo()) << "putting the inputs back is nothing to undo";
    // Feeds the meter a very low value first, so that a level above -60 has to come from a fresh
    // measurement and not from a reading left over from before the hand-over.
    panel().getLevelMeterLeft().updateValue(-100.0);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getLevelMeterLeft().getDisplayedLevel() > -60.0; }))
        << "the tracks' meters measure their inputs again";
}

} // namespace
} // namespace halden::test

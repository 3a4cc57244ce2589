/*
 * Checks that the edit panel's read-outs, the time label and the two level meters, rest while
 * nothing changes and wake when something does. A simulated card plays a 440 Hz tone into the
 * inputs, and the test steers its loudness through a shared atomic. One test walks through the
 * states in order: silence, a moved position, a tone, silence again, playback and stop. Each step
 * starts from the state the one before it left.
 */
#include "Support/ChooserFixture.h"
#include "Support/SimulatedAudioIODeviceType.h"

#include "Core/Utilities.h"
#include "UI/Edit/EditPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace halden::test
{
namespace
{

/** The edit window of one project on a simulated card running in real time, whose inputs carry
    a tone of an amplitude the test sets: silence at first. */
class StatusReadOuts : public testing::Test
{
protected:
    void SetUp() override
    {
        SimulatedDeviceSpec card;
        card.clock = SimulatedDeviceSpec::Clock::realTime;
        // The lambda keeps its own share of the amplitude, so the value lives as long as the card
        // may ask for samples. It is atomic so that the test can change it while the card runs.
        // The phase comes from the absolute sample number, which keeps the tone continuous from
        // block to block.
        card.signal = [level = amplitude](int, juce::int64 sample, double sampleRate) {
            return level->load() *
                   (float) std::sin(juce::MathConstants<double>::twoPi * 440.0 * (double) sample / sampleRate);
        };
        auto& audio = fixture.core.getEngine().getDeviceManager().deviceManager;
        ASSERT_NE(SimulatedAudioIODeviceType::install(audio, {card}).open(audio, card.name), nullptr);

        fixture.ui->click(*fixture.getRow(0), {200, 30});
        // The panel may be used only once it has an edit and the chooser has gone; the accessors
        // below dereference the edit unchecked.
        ASSERT_TRUE(
            UiHarness::waitUntil([&] { return panel().getEdit() != nullptr && !fixture.getChooser().isVisible(); }));
    }

    Orvantis::EditPanel& panel() { return fixture.main->getMainPanel().getEditPanel(); }
    engine::TransportControl& transport() { return panel().getEdit()->getTransport(); }
    bool resting() { return panel().areStatusReadOutsResting(); }
    // Both meters must be above -60, so a signal on one side alone does not count.
    bool metersShowSignal()
    {
        return panel().getLevelMeterLeft().getDisplayedLevel() > -60.0 &&
               panel().getLevelMeterRight().getDisplayedLevel() > -60.0;
    }

    std::shared_ptr<std::atomic<float>> amplitude = std::make_shared<std::atomic<float>>(0.0f);
    ChooserFixture fixture{{{"Quiet Show", juce::Time::getCurrentTime(), 0.0}}, "en"};
};

TEST_F(StatusReadOuts, RestWhileNothingChangesAndShowEachChangeWhenItComes)
{
    ASSERT_TRUE(UiHarness::waitUntil([&] { return resting(); }))
        << "stopped, with silence at the inputs, the read-outs only look now and then";
    EXPECT_TRUE(panel().getLevelMeterLeft().isAtRest());

    transport().setCurrentPosition(12.5);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getTimeLabel().getText() == "00:00:12.50"; }))
        << "a position moved while stopped shows; shown: " << panel().getTimeLabel().getText();
    EXPECT_EQ(panel().getTimeLabel().getText(), Orvantis::formatTime(12.5, true));

    amplitude->store(0.5f);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return metersShowSignal() && !resting(); }))
        << "a level arriving at the inputs shows on the meters, which then move at full rate";
    amplitude->store(0.0f);
    // A longer limit than usual, as the meters fall back gradually after the tone ends.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return resting(); }, 30000)) << "once the meters have fallen back";
    EXPECT_TRUE(panel().getLevelMeterLeft().isAtRest());
    EXPECT_TRUE(panel().getLevelMeterRight().isAtRest());

    fixture.ui->click(panel().getPlayButton());
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            // The times are compared as text. That works because the fields are padded with zeros
            // to a fixed width: "00:00:12.61" sorts after "00:00:12.60".
            return transport().isPlaying() && !resting() &&
                   panel().getTimeLabel().getText() > Orvantis::formatTime(12.6, true);
        }))
        << "playing, the position runs on in the read-out";
    // The same button that started playback stops it.
    fixture.ui->click(panel().getPlayButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !transport().isPlaying() && resting(); }));
    EXPECT_EQ(panel().getTimeLabel().getText(), Orvantis::formatTime(transport().getCurrentPosition(), true))
        << "the read-out shows where playback stopped";
}

} // namespace
} // namespace halden::test

/*
 * Feeds constant levels straight into the noise gate and checks the gain of each sample, without
 * any playback running. The gate follows the level with an envelope, the rectifier, and opens or
 * closes by comparing it with the threshold; the gain then moves in straight ramps. Gate state
 * carries over from one block or call to the next, so tests call reset() where they need a closed
 * gate. The later tests cover parameter ranges and texts, and how values are stored in and read
 * from the plugin's tree.
 */
#include "EditFixture.h"

#include "Core/ApplicationCore.h"
#include "Edit/NoiseGatePlugin.h"

namespace halden::test
{

namespace
{
// Sample counts in the tests follow from this rate: 1 ms is 48 samples.
constexpr double sampleRate = 48000.0;

class NoiseGateTest : public testing::Test, public EditFixture
{
protected:
    NoiseGateTest()
    {
        // Creation by type name works because the EditFixture constructor, which runs first, has
        // registered the gate.
        gate = dynamic_cast<NoiseGatePlugin*>(
            edit->getPluginCache().createNewPlugin(NoiseGatePlugin::xmlTypeName, {}).get());
        track(0).pluginList.insertPlugin(gate, 0, nullptr);
        gate->initialise({0.0, sampleRate, 512});
    }

    /** Runs a constant level per stretch through the gate in blocks and answers the gain of every
        sample (output over input). */
    std::vector<float> gainsFor(const std::vector<std::pair<float, int>>& stretches, int numChannels = 1)
    {
        // Levels must not be zero, since the gain is found by dividing the output by the input.
        std::vector<float> input;

        for (auto [level, length] : stretches)
            input.insert(input.end(), (size_t) length, level);

        std::vector<float> gains;
        juce::AudioBuffer<float> block(numChannels, 512);

        for (size_t start = 0; start < input.size(); start += 512)
        {
            // The last block may be shorter than 512 samples.
            auto n = (int) juce::jmin<size_t>(512, input.size() - start);

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < n; ++i)
                    block.setSample(c, i, input[start + (size_t) i]);

            gate->applyToBuffer({&block, 0, n, {}, true, false});

            // Only the first channel is measured; all channels carry the same signal.
            for (int i = 0; i < n; ++i)
                gains.push_back(block.getSample(0, i) / input[start + (size_t) i]);
        }

        return gains;
    }

    // Answers -1 if no sample from the given index on meets the condition.
    static int firstIndexWhere(const std::vector<float>& gains, size_t from, std::function<bool(float)> condition)
    {
        for (size_t i = from; i < gains.size(); ++i)
            if (condition(gains[i]))
                return (int) i;

        return -1;
    }

    juce::ReferenceCountedObjectPtr<NoiseGatePlugin> gate;
};
} // namespace

TEST_F(NoiseGateTest, OpensAboveAndClosesBelowTheThresholdWithHysteresis)
{
    // Threshold -40 dB: linear 0.01; it opens above 0.011 and closes below 0.009.
    auto gains = gainsFor({{0.0105f, 4800}, {0.0115f, 4800}, {0.0095f, 4800}, {0.0085f, 19200}});

    // The levels stand still between the two limits in turn: 0.0105 is above the threshold but
    // below 0.011, so a closed gate stays closed.
    EXPECT_EQ(*std::max_element(gains.begin(), gains.begin() + 4800), 0.0f) << "0.0105 leaves the gate closed";
    EXPECT_FLOAT_EQ(gains[9599], 1.0f) << "0.0115 opens it";
    // The same band from the other side: 0.0095 is below the threshold but above 0.009, so an open
    // gate stays open.
    EXPECT_FLOAT_EQ(gains[14399], 1.0f) << "0.0095 keeps it open";
    // With the default release times of 0.1 s the envelope takes about 6000 samples to fall below
    // 0.009 and the ramp another 4800, which fits in the 19200 given.
    EXPECT_EQ(gains.back(), 0.0f) << "0.0085 closes it";
}

TEST_F(NoiseGateTest, BurstsOpenWithTheAttackAndCloseWithTheRelease)
{
    gate->rectRelease->setParameter(0.001f, juce::sendNotification); // 48 samples
    gate->gateAttack->setParameter(0.005f, juce::sendNotification);  // 240 samples
    gate->gateRelease->setParameter(0.05f, juce::sendNotification);  // 2400 samples

    const int burst = 9600, pause = 24000;
    auto gains = gainsFor({{0.001f, pause}, {0.5f, burst}, {0.001f, pause}, {0.5f, burst}, {0.001f, pause}});

    // The second burst begins at 57600, after two pauses and one burst. It shows that the gate
    // behaves the same after having closed once.
    for (int burstStart : {pause, 2 * pause + burst})
    {
        const auto burstEnd = burstStart + burst;
        // The search starts 100 samples early, so a gate opening too soon would be noticed.
        auto opened = firstIndexWhere(gains, (size_t) burstStart - 100, [](float g) { return g > 0.0f; });
        EXPECT_EQ(opened, burstStart) << "the envelope passes the threshold on the burst's first sample";
        // The first open sample already has gain 1/240, so index 238 holds 239/240 and index 239
        // reaches 1. Halfway, index 119 holds 120/240.
        EXPECT_LT(gains[(size_t) opened + 238], 1.0f);
        EXPECT_FLOAT_EQ(gains[(size_t) opened + 239], 1.0f) << "the attack ramp takes 240 samples";
        EXPECT_NEAR(gains[(size_t) opened + 119], 0.5f, 0.01f) << "linearly";

        // The envelope falls from 0.5 toward 0.001 by 1/48 of the distance per sample.
        auto closing = firstIndexWhere(gains, (size_t) burstEnd, [](float g) { return g < 1.0f; });
        // The gate closes when the envelope reaches 0.009, which is 0.008 above the pause level,
        // starting from 0.499 above it. That takes about 196 samples.
        EXPECT_NEAR(closing - burstEnd, std::log(0.008 / 0.499) / std::log(1.0 - 1.0 / 48.0), 2.0);
        // The first sample below 1 is one step down, so 1199 later 1200 of 2400 steps are done.
        EXPECT_NEAR(gains[(size_t) closing + 1199], 0.5f, 0.01f);
        auto closed = firstIndexWhere(gains, (size_t) closing, [](float g) { return g == 0.0f; });
        EXPECT_NEAR(closed - closing, 2400, 1) << "the release ramp takes 2400 samples";
    }
}

TEST_F(NoiseGateTest, StoredValuesOutsideTheRangesAreClampedWhenUsed)
{
    // Written to the tree directly, which gets past the limits that apply when a parameter is set.
    gate->state.setProperty("threshold", -120.0f, nullptr);
    // This level is -100 dB. It would open a gate set to -120 dB but stays below one at -90 dB.
    auto gains = gainsFor({{0.00001f, 4800}});
    EXPECT_EQ(gains.back(), 0.0f) << "-120 dB works as -90 dB, above this level";

    gate->state.setProperty("threshold", 6.0f, nullptr);
    // At 0 dB the gate opens above 1.1, so 1.2 is enough; a real +6 dB would need about 2.2.
    gains = gainsFor({{1.2f, 4800}});
    EXPECT_FLOAT_EQ(gains.back(), 1.0f) << "+6 dB works as 0 dB";

    // Closes the gate again, so the next ramp starts from 0. The threshold is lowered as well,
    // because 0.5 would not open a gate at 0 dB.
    gate->reset();
    gate->state.setProperty("threshold", -40.0f, nullptr);
    gate->state.setProperty("gateattack", 5.0f, nullptr);
    gains = gainsFor({{0.5f, 48000}});
    // Sample 24000 is half of a 1 s ramp; a ramp of 5 s would have reached only 0.1 here.
    EXPECT_NEAR(gains[24000], 0.5f, 0.01f) << "5 s works as 1 s";

    gate->reset();
    gate->state.setProperty("gateattack", 0.0f, nullptr);
    gains = gainsFor({{0.5f, 100}});
    // The 15th sample is past 14.4 steps and is held at 1, while the 14th has 14/14.4, about 0.97.
    EXPECT_FLOAT_EQ(gains[14], 1.0f) << "0 s works as 0.3 ms, a ramp of 14.4 samples";
    EXPECT_LT(gains[13], 1.0f);
}

TEST_F(NoiseGateTest, OppositeChannelsCancelInTheDetector)
{
    juce::AudioBuffer<float> block(2, 4800);
    // The detector works on the channels together: 0.5 and -0.5 add up to 0, so the gate stays
    // closed although each channel is well above the threshold.
    juce::FloatVectorOperations::fill(block.getWritePointer(0), 0.5f, 4800);
    juce::FloatVectorOperations::fill(block.getWritePointer(1), -0.5f, 4800);
    gate->applyToBuffer({&block, 0, 4800, {}, true, false});
    EXPECT_EQ(block.getMagnitude(0, 4800), 0.0f);
    EXPECT_EQ(gate->getLastGain(), 0.0f);
}

TEST_F(NoiseGateTest, ExpanderModeAttenuatesBelowTheThresholdAndSwitchingClosesTheGate)
{
    // Opens the gate fully first, so that the drop to 0 on switching can be seen.
    auto gains = gainsFor({{0.5f, 4800}});
    ASSERT_FLOAT_EQ(gains.back(), 1.0f);

    // A short release lets the envelope settle from 0.5 to 0.005 long before the last sample is
    // read.
    gate->rectRelease->setParameter(0.001f, juce::sendNotification);
    gate->expanderMode = true;
    EXPECT_EQ(gate->getLastGain(), 0.0f) << "switching sets the gain to 0 at once";
    gains = gainsFor({{0.005f, 48000}});
    // The level is 0.005 against a threshold of 0.01, and the gain is the cube of that ratio.
    EXPECT_NEAR(gains.back(), 0.125f, 1e-3) << "half the threshold: (1/2)^3";

    gate->expanderMode = false;
    gains = gainsFor({{0.5f, 4800}});
    // Switching back also starts at gain 0, so the first sample is one step of the default 5 ms
    // attack, 240 samples long.
    EXPECT_NEAR(gains[0], 1.0f / 240.0f, 1e-5) << "the next opening ramps up from 0";
}

TEST_F(NoiseGateTest, BlocksWithoutAudioAreSafe)
{
    gate->applyToBuffer({nullptr, 0, 512, {}, true, false});

    juce::AudioBuffer<float> noChannels(0, 0);
    gate->applyToBuffer({&noChannels, 0, 512, {}, true, false});
    EXPECT_EQ(gate->getLastGain(), 0.0f);

    juce::AudioBuffer<float> shortBlock(1, 16);
    shortBlock.clear();
    // The block claims 512 samples from index 8, but the buffer has only 8 left there.
    gate->applyToBuffer({&shortBlock, 8, 512, {}, true, false});
    EXPECT_EQ(shortBlock.getMagnitude(0, 16), 0.0f);
}

TEST_F(NoiseGateTest, ParametersHaveTheirRangesDefaultsAndTexts)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float low, high, defaultValue;
    };

    // The order matters: each entry is compared with the parameter at the same index.
    const Expected expected[] = {
        {"rectattack", "Rectifier Attack Time", 0.0003f, 1.0f, 0.0003f},
        {"rectrelease", "Rectifier Release Time", 0.0003f, 1.0f, 0.1f},
        {"gateattack", "Gate Attack Time", 0.0003f, 1.0f, 0.005f},
        {"gaterelease", "Gate Release Time", 0.0003f, 1.0f, 0.1f},
        {"threshold", "Threshold", -90.0f, 0.0f, -40.0f},
    };

    ASSERT_EQ(gate->getNumAutomatableParameters(), 5);

    for (int i = 0; i < 5; ++i)
    {
        auto parameter = gate->getAutomatableParameter(i);
        EXPECT_EQ(parameter->paramID, expected[i].id);
        EXPECT_EQ(parameter->paramName, expected[i].name);
        EXPECT_EQ(parameter->valueRange.start, expected[i].low);
        EXPECT_EQ(parameter->valueRange.end, expected[i].high);
        EXPECT_FLOAT_EQ(parameter->getCurrentValue(), expected[i].defaultValue);
    }

    // Times are held in seconds but shown and typed in milliseconds.
    EXPECT_EQ(gate->gateRelease->valueToString(0.1f), "100.0 ms");
    EXPECT_FLOAT_EQ(gate->gateAttack->stringToValue("25 ms"), 0.025f);
    EXPECT_EQ(gate->threshold->valueToString(-40.0f), "-40.00 dB");
    // The unit may follow the number without a space.
    EXPECT_FLOAT_EQ(gate->threshold->stringToValue("-12.5dB"), -12.5f);
    EXPECT_FALSE(gate->expanderMode.get());
    EXPECT_EQ(gate->getPluginType(), "noisegate");
    EXPECT_EQ(gate->getName(), "NoiseGate");
    EXPECT_EQ(gate->getShortName(2), "NG");
}

TEST_F(NoiseGateTest, ParametersAreStoredOnThePluginsTreeAndUndoable)
{
    gate->gateAttack->setParameter(0.02f, juce::sendNotification);
    EXPECT_FLOAT_EQ((float) gate->state["gateattack"], 0.02f);

    // The other direction: a change in the tree reaches the parameter without a call on it.
    gate->state.setProperty("threshold", -30.0f, nullptr);
    EXPECT_FLOAT_EQ(gate->threshold->getCurrentValue(), -30.0f);

    // Holds neither an attack nor a threshold. Both were changed above, so their return to the
    // defaults shows that restoring resets what is missing.
    juce::ValueTree stored("PLUGIN");
    stored.setProperty("rectrelease", 0.25f, nullptr);
    stored.setProperty("expandermode", true, nullptr);
    gate->restorePluginStateFromValueTree(stored);
    EXPECT_FLOAT_EQ(gate->rectRelease->getCurrentValue(), 0.25f);
    EXPECT_TRUE(gate->expanderMode.get());
    EXPECT_FLOAT_EQ(gate->gateAttack->getCurrentValue(), 0.005f) << "a missing value goes back to its default";
    EXPECT_FLOAT_EQ(gate->threshold->getCurrentValue(), -40.0f);

    // Leaves the parameter change below as the only step that undo can take back.
    forgetHistory();
    gate->gateRelease->setParameter(0.5f, juce::sendNotification);
    undo();
    EXPECT_FLOAT_EQ(gate->gateRelease->getCurrentValue(), 0.1f);
}

TEST_F(NoiseGateTest, ABypassedGateIsSwitchedOffThroughItsTree)
{
    gate->state.setProperty("enabled", false, nullptr);
    EXPECT_FALSE(gate->isEnabled());
    gate->setEnabled(true);
    EXPECT_TRUE(gate->isEnabled());
}

TEST_F(NoiseGateTest, ADocumentsGateIsBuiltWithItsStoredValues)
{
    auto document = edit->state.createCopy();
    // A ValueTree refers to shared data, so adding the gate to this track changes the copied
    // document, not the open edit.
    auto trackState = document.getChildWithName(engine::IDs::TRACK);
    juce::ValueTree stored(engine::IDs::PLUGIN);
    stored.setProperty(engine::IDs::type, "noisegate", nullptr);
    stored.setProperty("gateattack", 0.02f, nullptr);
    stored.setProperty("threshold", -55.0f, nullptr);
    stored.setProperty("enabled", false, nullptr);
    trackState.addChild(stored, 0, nullptr);

    auto reopened = testEngine.makeEdit(document, projectFile);
    auto* loaded = engine::getAudioTracks(*reopened)[0]->pluginList.findFirstPluginOfType<NoiseGatePlugin>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->gateAttack->getCurrentValue(), 0.02f);
    EXPECT_FLOAT_EQ(loaded->threshold->getCurrentValue(), -55.0f);
    // Not stored in the document, so the default applies.
    EXPECT_FLOAT_EQ(loaded->rectRelease->getCurrentValue(), 0.1f);
    EXPECT_FALSE(loaded->isEnabled());
}

// Uses no EditFixture, because that registers the gate itself and would hide a missing
// registration in the application.
TEST(NoiseGateRegistration, TheApplicationCoreRegistersTheGateAsNoisegate)
{
    Orvantis::ApplicationCore core("none");
    EXPECT_TRUE(core.getEngine().getPluginManager().isKnownType("noisegate"));
}

} // namespace halden::test

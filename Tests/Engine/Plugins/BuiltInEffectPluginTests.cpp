/*
 * Holds the built-in effects to one table of stored values, ranges and defaults, then checks by
 * ear-like measurements that some of them do their job. The parameterised tests take one table row
 * at a time: they put the effect at the front of the first track, change its values through
 * parameters or the state tree, and run the same noise through it. Comparing the buffers shows
 * whether a change, an undo, a reload or a clamp reached the sound. The later tests measure tones,
 * echoes and pitch. Audio runs start with initialise and reset, so one run's tail cannot colour
 * the next.
 */
#include "Engine/EditTestFixture.h"
#include "Support/EffectTestSignals.h"

#include <cmath>
#include <vector>

namespace halden::test
{

using namespace engine;

namespace
{
// Kept as a double for the engine; buffer lengths cast it to int first, so (int) sampleRate / 2 is
// 24000 samples.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** One stored value of an effect; paramID is null for a value without a parameter. */
struct StoredValue
{
    const char* property;
    // Serves as both the id the parameter is looked up by and the name it is expected to show.
    const char* paramID;
    float minimum, maximum, defaultValue;
};

// One row of the table: the type string that creates the effect and is stored with it, the name it
// shows, and its values. A test counts the values with a paramID, so a parameter added to an
// effect needs its entry here.
struct EffectType
{
    const char* type;
    const char* name;
    std::vector<StoredValue> values;
};

// A function-local static is built on first use, so the table is ready when the test suite is
// instantiated during static initialisation, whatever the order of other globals.
const std::vector<EffectType>& effectTypes()
{
    static const std::vector<EffectType> types{
        {"4bandEq",
         "4-Band Equaliser",
         {{"loFreq", "Low-pass freq", 20, 20000, 80},
          {"loGain", "Low-pass gain", -20, 20, 0},
          {"loQ", "Low-pass Q", 0.1f, 4, 0.5f},
          {"midFreq1", "Mid freq 1", 20, 20000, 3000},
          {"midGain1", "Mid gain 1", -20, 20, 0},
          {"midQ1", "Mid Q 1", 0.1f, 4, 0.5f},
          {"midFreq2", "Mid freq 2", 20, 20000, 5000},
          {"midGain2", "Mid gain 2", -20, 20, 0},
          {"midQ2", "Mid Q 2", 0.1f, 4, 0.5f},
          {"hiFreq", "High-pass freq", 20, 20000, 17000},
          {"hiGain", "High-pass gain", -20, 20, 0},
          {"hiQ", "High-pass Q", 0.1f, 4, 0.5f}}},
        {"compressor",
         "Compressor/Limiter",
         {{"threshold", "threshold", 0.01f, 1, 0.501187f},
          {"ratio", "ratio", 0, 0.95f, 0.5f},
          {"attack", "attack", 0.3f, 200, 100},
          {"release", "release", 10, 300, 100},
          {"outputDb", "output gain", -10, 24, 0}}},
        {"reverb",
         "Reverb",
         {{"roomSize", "room size", 0, 1, 0.3f},
          {"damp", "damping", 0, 1, 0.5f},
          {"wet", "wet level", 0, 1, 1.0f / 3.0f},
          {"dry", "dry level", 0, 1, 0.5f},
          {"width", "width", 0, 1, 1}}},
        {"delay",
         "Delay",
         {{"feedback", "feedback", -30, 0, -6}, {"mix", "mix proportion", 0, 1, 0.3f}, {"length", nullptr, 1, 1000, 150}}},
        {"chorus",
         "Chorus",
         {{"depthMs", nullptr, 0.1f, 20, 3},
          {"speedHz", nullptr, 0.1f, 10, 1},
          {"width", nullptr, 0, 1, 0.5f},
          {"mixProportion", nullptr, 0, 1, 0.5f}}},
        {"phaser",
         "Phaser",
         {{"rate", nullptr, 0, 16, 0.4f}, {"depth", nullptr, 0.1f, 7, 5}, {"feedback", nullptr, 0, 0.99f, 0.7f}}},
        {"pitchShifter", "Pitch Shifter", {{"semitonesUp", "semitones up", -24, 24, 0}}},
        {"lowpass", "Low/High-Pass Filter", {{"frequency", "frequency", 10, 22000, 4000}}},
    };
    return types;
}

// GoogleTest finds this by overload and prints the type string in its messages instead of the
// object's raw bytes.
void PrintTo(const EffectType& effect, std::ostream* stream)
{
    *stream << effect.type;
}

/** A value inside the range, away from the default: whole for the delay's length. */
float changedValue(const StoredValue& v)
{
    // For the delay's length, 1 + 0.37 * 999 = 370.63, rounded to 371. For the pitch shifter, -24
    // + 0.37 * 48 = -6.24. A new table row needs a default away from this point, or the tests
    // would change nothing.
    auto value = v.minimum + 0.37f * (v.maximum - v.minimum);
    return juce::String(v.property) == "length" ? std::round(value) : value;
}

// Reads the property in the state tree itself, so a test can tell what the document holds apart
// from what the parameter reports.
float storedNumber(const Plugin& plugin, const char* property)
{
    return (float) plugin.state[juce::Identifier(property)];
}

/** Runs a signal through the plug-in from a fresh start, block by block. */
juce::AudioBuffer<float> processThrough(Plugin& plugin, juce::AudioBuffer<float> signal)
{
    // Preparing and resetting clears delay lines and filter memory. Tests run the same plug-in
    // several times and expect identical output, which leftover sound would spoil.
    plugin.initialise({0.0, sampleRate, blockSize});
    plugin.reset();

    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        // The last block may be shorter: 24000 samples make 46 blocks of 512 and one of 448. The
        // signal came in by value, so the caller's buffer stays as it was.
        auto count = juce::jmin(blockSize, signal.getNumSamples() - start);
        plugin.applyToBuffer({&signal, start, count, {0.0, 0.0}, true, false});
    }

    return signal;
}

juce::AudioBuffer<float> testNoise()
{
    // Half a second in stereo. Tests compare the output of separate calls for a difference of
    // exactly zero, so the arguments must stay fixed and give the same samples each time.
    return makeNoise((int) sampleRate / 2, 2, 0.5f, 7);
}

class BuiltInEffect : public EditTest, public testing::WithParamInterface<EffectType>
{
protected:
    /** A new effect of the case's type, inserted at the front of the first track. */
    Plugin::Ptr insertNewEffect()
    {
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded here and the callers stop on the null pointer themselves.
        auto plugin = edit->getPluginCache().createNewPlugin(GetParam().type, {});
        EXPECT_NE(plugin, nullptr);
        if (plugin != nullptr)
            audioTrack(0).pluginList.insertPlugin(plugin->state, 0);
        return plugin;
    }

    /** Stores the document as text and opens it again, as saving and loading the project does. */
    Plugin* saveAndReload()
    {
        // The text is taken while the edit is open, then the edit is closed before its tree is
        // replaced. Numbers come back from XML as text, so reloading also tests that they are read
        // properly.
        auto xml = project.toXmlString();
        edit.reset();
        project = juce::ValueTree::fromXml(xml);
        reopenEdit();
        // The effect was inserted at the front, so it is found at index 0. The pointer belongs to
        // the track's list and is good while the plug-in stays in it.
        return audioTrack(0).pluginList[0];
    }

    /** Opens a document whose effect has every stored value set to the given text. */
    Plugin* loadWithEveryValueStoredAs(const std::function<juce::String(const StoredValue&)>& storedText)
    {
        // Builds the plug-in's tree by hand, so values can be stored that the effect itself would
        // not write.
        juce::ValueTree pluginState(IDs::PLUGIN);
        pluginState.setProperty(IDs::type, GetParam().type, nullptr);
        pluginState.setProperty(IDs::id, 9000, nullptr);
        for (const auto& v : GetParam().values)
            pluginState.setProperty(v.property, storedText(v), nullptr);

        edit.reset();
        // ValueTree objects are handles to shared data, so adding the child through these
        // temporaries changes the project itself. It must happen while no edit is open, as the
        // point is what loading makes of it.
        project.getChildWithName(IDs::EDIT).getChildWithName(IDs::TRACK).addChild(pluginState, 0, nullptr);
        reopenEdit();
        return audioTrack(0).pluginList[0];
    }
};

TEST_P(BuiltInEffect, OffersItsStoredValuesWithTheirRangesAndDefaults)
{
    auto plugin = insertNewEffect();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getPluginType(), GetParam().type);
    EXPECT_EQ(plugin->getName(), GetParam().name);
    EXPECT_EQ(audioTrack(0).pluginList[0], plugin.get());
    EXPECT_TRUE(plugin->isEnabled());

    int numParameters = 0;
    for (const auto& v : GetParam().values)
    {
        // A new effect writes its defaults, so the document states every value.
        EXPECT_NEAR(storedNumber(*plugin, v.property), v.defaultValue, 1.0e-5f) << v.property;

        if (v.paramID == nullptr)
            continue;

        // Counts the table's parameters so that the check after the loop also catches a parameter
        // the effect has but the table lacks.
        ++numParameters;
        auto parameter = plugin->getAutomatableParameterByID(v.paramID);
        ASSERT_NE(parameter, nullptr) << v.paramID;
        EXPECT_EQ(parameter->paramName, v.paramID);
        EXPECT_EQ(parameter->valueRange.start, v.minimum) << v.paramID;
        EXPECT_EQ(parameter->valueRange.end, v.maximum) << v.paramID;
        EXPECT_NEAR(parameter->getCurrentValue(), v.defaultValue, 1.0e-5f) << v.paramID;

        // The parameter writes its property, clamped.
        parameter->setParameter(v.maximum + 1000.0f, juce::sendNotificationSync);
        // Compared exactly: clamping has to store the maximum itself, not something near it.
        EXPECT_EQ(storedNumber(*plugin, v.property), v.maximum) << v.property;
        parameter->setParameter(changedValue(v), juce::sendNotificationSync);
        EXPECT_NEAR(storedNumber(*plugin, v.property), changedValue(v), 1.0e-4f) << v.property;
    }
    EXPECT_EQ(plugin->getNumAutomatableParameters(), numParameters);
}

TEST_P(BuiltInEffect, ValuesSurviveSavingAndLoadingAndSoundTheSame)
{
    auto plugin = insertNewEffect();
    ASSERT_NE(plugin, nullptr);
    for (const auto& v : GetParam().values)
        plugin->state.setProperty(v.property, changedValue(v), &edit->getUndoManager());
    // The reference output is made from the live effect, before anything has gone through text.
    auto before = processThrough(*plugin, testNoise());
    auto type = plugin->getPluginType();
    // Gives up this reference, so that the test does not keep the old plug-in alive while its edit
    // is closed.
    plugin = nullptr;

    auto* reloaded = saveAndReload();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getPluginType(), type);
    for (const auto& v : GetParam().values)
    {
        EXPECT_NEAR(storedNumber(*reloaded, v.property), changedValue(v), 1.0e-4f) << v.property;
        if (v.paramID != nullptr)
        {
            EXPECT_NEAR(reloaded->getAutomatableParameterByID(v.paramID)->getCurrentValue(), changedValue(v), 1.0e-4f)
                << v.paramID;
        }
    }

    auto after = processThrough(*reloaded, testNoise());
    // No tolerance here: every value must come back from its text closely enough that not one
    // sample differs.
    EXPECT_EQ(maxDifference(before, after), 0.0f);
}

TEST_P(BuiltInEffect, UndoAndRedoReachTheSound)
{
    auto plugin = insertNewEffect();
    ASSERT_NE(plugin, nullptr);
    auto defaultSound = processThrough(*plugin, testNoise());
    // Puts the insertion in an earlier undo step. Without this, the undo below could take away the
    // effect along with the changed values.
    endTransaction();

    for (const auto& v : GetParam().values)
    {
        // Values with a parameter are set through it, the others straight in the state with the
        // undo manager. Both kinds must land in the same undo step.
        if (v.paramID != nullptr)
            plugin->getAutomatableParameterByID(v.paramID)->setParameter(changedValue(v), juce::sendNotification);
        else
            plugin->state.setProperty(v.property, changedValue(v), &edit->getUndoManager());
    }
    auto changedSound = processThrough(*plugin, testNoise());
    // Makes sure the changes can be heard at all; otherwise the comparisons after undo and redo
    // would pass without proving anything.
    EXPECT_GT(maxDifference(changedSound, defaultSound), 1.0e-3f);

    edit->undoOrRedo(true);
    EXPECT_EQ(maxDifference(processThrough(*plugin, testNoise()), defaultSound), 0.0f);
    for (const auto& v : GetParam().values)
        if (v.paramID != nullptr)
        {
            EXPECT_NEAR(plugin->getAutomatableParameterByID(v.paramID)->getCurrentValue(), v.defaultValue, 1.0e-5f);
        }

    edit->undoOrRedo(false);
    EXPECT_EQ(maxDifference(processThrough(*plugin, testNoise()), changedSound), 0.0f);
}

TEST_P(BuiltInEffect, UnusableStoredValuesAreRepairedOnLoad)
{
    // One way to spoil a stored value: the text to store for it and the number the effect should
    // hold after loading.
    struct Damage
    {
        const char* what;
        std::function<juce::String(const StoredValue&)> storedText;
        std::function<float(const StoredValue&)> expected;
    };
    // Unreadable text gives the default, a number out of range the nearest end. The delay's length
    // is stored as 1000 * 10 + 100 = 10100 and becomes 1000, or as 1 - 1000 = -999 and becomes 1.
    // The added 100 matters where the maximum is 0, as for the delay's feedback, since ten times
    // zero would still be in range.
    const Damage damages[] = {
        {"nan", [](const StoredValue&) { return juce::String("nan"); }, [](const StoredValue& v) { return v.defaultValue; }},
        {"text", [](const StoredValue&) { return juce::String("loud"); }, [](const StoredValue& v) { return v.defaultValue; }},
        {"above", [](const StoredValue& v) { return juce::String(v.maximum * 10.0f + 100.0f); },
         [](const StoredValue& v) { return v.maximum; }},
        {"below", [](const StoredValue& v) { return juce::String(v.minimum - 1000.0f); },
         [](const StoredValue& v) { return v.minimum; }},
    };

    for (const auto& damage : damages)
    {
        auto* plugin = loadWithEveryValueStoredAs(damage.storedText);
        ASSERT_NE(plugin, nullptr) << damage.what;
        EXPECT_EQ(plugin->getPluginType(), GetParam().type);
        // Repairing values while loading must not make the document look edited by the user.
        EXPECT_FALSE(edit->hasChangedSinceSaved()) << damage.what;

        for (const auto& v : GetParam().values)
        {
            EXPECT_NEAR(storedNumber(*plugin, v.property), damage.expected(v), 1.0e-4f) << damage.what << " " << v.property;
            if (v.paramID != nullptr)
            {
                EXPECT_NEAR(plugin->getAutomatableParameterByID(v.paramID)->getCurrentValue(), damage.expected(v), 1.0e-4f)
                    << damage.what << " " << v.paramID;
            }
        }

        EXPECT_TRUE(allFinite(processThrough(*plugin, testNoise()))) << damage.what;
        // The project tree lives on into the next round, so the effect is removed or the damaged
        // plug-ins would pile up on the track.
        plugin->deleteFromParent();
    }
}

TEST_P(BuiltInEffect, ValuesWrittenLaterAreClampedOnTheirWayToTheSound)
{
    auto plugin = insertNewEffect();
    ASSERT_NE(plugin, nullptr);
    for (const auto& v : GetParam().values)
        plugin->state.setProperty(v.property, v.maximum, nullptr);
    // The sound at the top of every range, to which the oversized values below must be equal.
    auto atMaximum = processThrough(*plugin, testNoise());

    for (const auto& v : GetParam().values)
        plugin->state.setProperty(v.property, v.maximum * 10.0f + 100.0f, nullptr);
    // Here the property is written past the parameter, so the limit has to act between the state
    // and the sound. A difference of zero means that the excess had no effect.
    EXPECT_EQ(maxDifference(processThrough(*plugin, testNoise()), atMaximum), 0.0f);

    for (const auto& v : GetParam().values)
        if (v.paramID != nullptr)
        {
            EXPECT_EQ(plugin->getAutomatableParameterByID(v.paramID)->getCurrentValue(), v.maximum) << v.paramID;
        }
}

TEST_P(BuiltInEffect, ADisabledOrUnpreparedEffectPassesAudioUnchanged)
{
    auto plugin = insertNewEffect();
    ASSERT_NE(plugin, nullptr);
    // Some defaults (an equaliser without gain) leave the sound as it is.
    for (const auto& v : GetParam().values)
        plugin->state.setProperty(v.property, changedValue(v), nullptr);
    // Ends the step that inserted the effect, so the undo further down reverts just the disabling.
    endTransaction();
    auto signal = testNoise();

    auto unprepared = signal;
    // No initialise has been called yet, so the effect has no sample rate to work with and must
    // leave the block alone.
    plugin->applyToBuffer({&unprepared, 0, blockSize, {0.0, 0.0}, true, false});
    EXPECT_EQ(maxDifference(unprepared, signal), 0.0f);

    plugin->setEnabled(false);
    EXPECT_FALSE(plugin->isEnabled());
    EXPECT_EQ(maxDifference(processThrough(*plugin, signal), signal), 0.0f);

    edit->undoOrRedo(true);
    EXPECT_TRUE(plugin->isEnabled());
    // The same values do change the sound once the effect is enabled again, so the silence of the
    // disabled effect was not down to its settings.
    EXPECT_GT(maxDifference(processThrough(*plugin, signal), signal), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Engine, BuiltInEffect, testing::ValuesIn(effectTypes()),
                         [](const testing::TestParamInfo<EffectType>& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, so other characters are stripped from the type string. Two
                             // types that differ in nothing else would clash.
                             return std::string(juce::String(info.param.type).retainCharacters(
                                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toRawUTF8());
                         });

//==============================================================================
/** The level at which a steady tone comes out, measured after the effect has settled. */
double toneGain(Plugin& plugin, double frequencyHz)
{
    // Plays one second and measures the second half, when the start-up has died away. The tone has
    // amplitude 0.5, so dividing by 0.5 gives the gain: a measured 0.354 is about 0.707, or -3 dB.
    auto output = processThrough(plugin, makeSine(frequencyHz, sampleRate, (int) sampleRate, 2, 0.5f));
    const int settled = (int) sampleRate / 2;
    return sineAmplitude(output.getReadPointer(0, settled), (int) sampleRate / 2, frequencyHz, sampleRate) / 0.5;
}

// Creates an effect of a known class at the front of the first track. The counted pointer it
// returns is null when the type string produced some other class, so callers check it.
template <class PluginType>
juce::ReferenceCountedObjectPtr<PluginType> newEffect(EditTest& test)
{
    auto plugin = test.edit->getPluginCache().createNewPlugin(PluginType::xmlTypeName, {});
    test.audioTrack(0).pluginList.insertPlugin(plugin->state, 0);
    return dynamic_cast<PluginType*>(plugin.get());
}

TEST_F(EditTest, TheFilterCutsAtItsFrequencyInEitherMode)
{
    // As the effect dialog makes it: values set before the effect is inserted are kept.
    auto created = edit->getPluginCache().createNewPlugin(LowPassPlugin::xmlTypeName, {});
    auto* filter = dynamic_cast<LowPassPlugin*>(created.get());
    ASSERT_NE(filter, nullptr);
    filter->frequencyValue = 1000.0f;
    filter->mode = LowPassPlugin::highPassMode;
    // The list must keep this very object, with the frequency and mode set above, when it is
    // handed the state tree.
    audioTrack(0).pluginList.insertPlugin(filter->state, 0);
    ASSERT_EQ(audioTrack(0).pluginList[0], filter);
    EXPECT_EQ(filter->frequency->getCurrentValue(), 1000.0f);
    EXPECT_FALSE(filter->isLowPass());

    // A second-order Butterworth section is 3 dB down at its cut-off.
    EXPECT_NEAR(toneGain(*filter, 1000.0), std::sqrt(0.5), 0.02);
    // A second-order section falls with the square of the frequency ratio. At 100 Hz, a tenth of
    // the cut-off, the high-pass leaves about 0.01, and at 8000 Hz the low-pass below leaves about
    // 1/64, both under the limit of 0.02.
    EXPECT_LT(toneGain(*filter, 100.0), 0.02);
    EXPECT_GT(toneGain(*filter, 8000.0), 0.95);

    filter->mode = LowPassPlugin::lowPassMode;
    EXPECT_TRUE(filter->isLowPass());
    EXPECT_NEAR(toneGain(*filter, 1000.0), std::sqrt(0.5), 0.02);
    EXPECT_GT(toneGain(*filter, 100.0), 0.95);
    EXPECT_LT(toneGain(*filter, 8000.0), 0.02);

    // A mode it does not know, written while the effect is live, counts as low-pass in both the
    // query and the sound.
    filter->state.setProperty(IDs::mode, "bandpass", nullptr);
    EXPECT_TRUE(filter->isLowPass());
    EXPECT_LT(toneGain(*filter, 8000.0), 0.02);
}

TEST_F(EditTest, AnUnknownFilterModeIsRepairedOnLoad)
{
    // This tree has no frequency either, so loading must cope with missing values as well as with
    // a wrong mode.
    juce::ValueTree stored(IDs::PLUGIN);
    stored.setProperty(IDs::type, LowPassPlugin::xmlTypeName, nullptr);
    stored.setProperty(IDs::mode, "bandpass", nullptr);
    edit.reset();
    project.getChildWithName(IDs::EDIT).getChildWithName(IDs::TRACK).addChild(stored, 0, nullptr);
    reopenEdit();

    auto* filter = dynamic_cast<LowPassPlugin*>(audioTrack(0).pluginList[0]);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mode.get(), LowPassPlugin::lowPassMode);
    EXPECT_TRUE(filter->isLowPass());
    // As with the numbers, putting the mode right on load does not count as a change to the
    // document.
    EXPECT_FALSE(edit->hasChangedSinceSaved());
}

TEST_F(EditTest, TheDelayEchoesAtItsLength)
{
    auto delay = newEffect<DelayPlugin>(*this);
    ASSERT_NE(delay, nullptr);
    // The length has no parameter and is set through its cached value; mix and feedback go through
    // theirs.
    delay->lengthMs = 100;
    delay->mixProportion->setParameter(0.5f, juce::sendNotification);
    delay->feedback->setParameter(-30.0f, juce::sendNotification);

    auto output = processThrough(*delay, makeImpulse((int) sampleRate / 2, 2));
    // 0.1 s at 48000 Hz is sample 4800, which is no multiple of the block size, so the echo has to
    // carry across blocks and land inside one.
    const int echoAt = (int) (0.1 * sampleRate);
    EXPECT_NEAR(output.getSample(0, 0), 0.5f, 1.0e-6f);
    EXPECT_NEAR(output.getSample(1, echoAt), 0.5f, 1.0e-3f);
    // The second echo has been through the feedback once: -30 dB is a factor of 0.0316, so half of
    // that, about 0.0158, is due at sample 9600. Halfway to the first echo there must be silence.
    EXPECT_NEAR(output.getSample(0, echoAt * 2), 0.5f * juce::Decibels::decibelsToGain(-30.0f), 1.0e-3f);
    EXPECT_LT(std::abs(output.getSample(0, echoAt / 2)), 1.0e-6f);
}

TEST_F(EditTest, ThePitchShifterMovesATone)
{
    auto shifter = newEffect<PitchShiftPlugin>(*this);
    ASSERT_NE(shifter, nullptr);
    shifter->semitones->setParameter(12.0f, juce::sendNotification);

    auto output = processThrough(*shifter, makeSine(300.0, sampleRate, (int) sampleRate, 2, 0.5f));
    const int settled = (int) sampleRate / 2;
    // Twelve semitones double the frequency, from 300 to 600 Hz, and twelve down halve it to 150.
    // The second half is measured, after the shifter has filled its buffers, with a tolerance of 1
    // % up and 2 % down.
    EXPECT_NEAR(zeroCrossingFrequency(output.getReadPointer(0, settled), (int) sampleRate / 2, sampleRate), 600.0, 6.0);

    // Goes through the cached value instead of the parameter, so both ways of setting it are
    // heard.
    shifter->semitonesValue = -12.0f;
    output = processThrough(*shifter, makeSine(300.0, sampleRate, (int) sampleRate, 2, 0.5f));
    EXPECT_NEAR(zeroCrossingFrequency(output.getReadPointer(0, settled), (int) sampleRate / 2, sampleRate), 150.0, 3.0);
}

TEST_F(EditTest, TheEngineRegistersEveryBuiltInType)
{
    auto& manager = testEngine.get().getPluginManager();
    // Goes beyond the table above: the volume plug-in and the type for hosted plug-ins must be
    // registered too.
    for (auto type : {"volume", "4bandEq", "compressor", "reverb", "delay", "chorus", "phaser", "pitchShifter", "lowpass",
                      "vst"})
        EXPECT_TRUE(manager.isKnownType(type)) << type;
}

} // namespace
} // namespace halden::test

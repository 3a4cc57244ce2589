/*
 * Runs a real VST3 gain fixture inside the engine and checks that its sound, parameters, stored
 * state and windows stay in step. A test scans the fixture, inserts it on a track, moves the gain
 * and either processes a constant level or watches the state text in the document. That text is
 * written on a delay, on an explicit flush and on removal, so the tests run the message loop or
 * flush before they look. The parameterised cases cover plug-ins that cannot be loaded, which must
 * let audio through and keep their stored state. A UI that records warnings and windows shows what
 * the user would be told.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "Support/MessageLoop.h"
#include "Support/PluginTrackFixture.h"
#include "Support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace halden::test
{

using namespace engine;

namespace
{
constexpr double sampleRate = 48000.0;
// Also the size the plug-ins are prepared with, which the long block further down exceeds on
// purpose.
constexpr int blockSize = 256;
// The fixture's gain range in dB.
constexpr float minimumGainDb = -60.0f;
constexpr float maximumGainDb = 12.0f;

// Hosted parameters run from 0 to 1, so decibels are spread evenly over the 72 dB range: 0 dB is
// 60 / 72 = 0.8333 and -6 dB is 54 / 72 = 0.75.
float normalisedGain(float decibels)
{
    return (decibels - minimumGainDb) / (maximumGainDb - minimumGainDb);
}

/** Records the warnings and counts the windows the engine asks for. */
struct RecordingUI : UIBehaviour
{
    std::unique_ptr<juce::Component> createPluginWindow(PluginWindowState& state) override
    {
        ++windowsMade;
        // Gives an empty component unless a test has set its own maker, as the one about the order
        // of destruction does.
        return onCreateWindow ? onCreateWindow(state) : std::make_unique<juce::Component>();
    }

    void showWarningMessage(const juce::String& message) override { warnings.add(message); }

    juce::StringArray warnings;
    int windowsMade = 0;
    std::function<std::unique_ptr<juce::Component>(PluginWindowState&)> onCreateWindow;
};

class ExternalPluginTest : public PluginTrackFixture
{
protected:
    // The base class takes ownership of the UI and hands it to the engine; the test keeps just the
    // plain pointer in the ui member.
    ExternalPluginTest() : PluginTrackFixture(std::make_unique<RecordingUI>(), currentTestName()) {}

    juce::PluginDescription scannedFixture()
    {
        // Scanning fills the known plug-in list, from which the description is taken. Exactly one
        // type is expected, and an empty list gives a blank description after the recorded
        // failure, because a function with a result cannot use ASSERT.
        manager().pluginScanner.scan(getFixtureFolders());
        auto types = manager().knownPluginList.getTypes();
        EXPECT_EQ(types.size(), 1);
        return types.isEmpty() ? juce::PluginDescription() : types[0];
    }

    /** Processes one block of a constant level; answers the first output sample. */
    static float processConstant(Plugin& plugin, float level)
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(channel), level, blockSize);
        plugin.applyToBuffer({&buffer, 0, blockSize, {0.0, 0.0}, true, false});
        // Compares the end of the left channel with the start of the right: the gain must be the
        // same on both and hold still over the block, so the one sample returned can stand for all
        // of them.
        EXPECT_EQ(buffer.getSample(0, blockSize - 1), buffer.getSample(1, 0));
        return buffer.getSample(0, 0);
    }

    /** The fixture's gain; VST3 parameter ids are numbers, so it is found by its name. */
    static AutomatableParameter& gainOf(Plugin& plugin)
    {
        for (auto* parameter : plugin.getAutomatableParameters())
            if (parameter->paramName == "Gain")
                return *parameter;

        ADD_FAILURE() << "no gain parameter";
        // A reference has to be returned, so after recording the failure this falls back on the
        // first parameter.
        return *plugin.getAutomatableParameter(0);
    }

    // Initialised after the base class, when the engine and its UI exist. The engine owns the
    // object.
    RecordingUI* ui = dynamic_cast<RecordingUI*>(&testEngine.get().getUIBehaviour());
};

TEST_F(ExternalPluginTest, TheFixtureRunsOnATrackAndComesBackWithItsGain)
{
    auto description = scannedFixture();
    auto* plugin = insertNew(description);
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->getAudioPluginInstance(), nullptr) << plugin->getLoadError();
    EXPECT_EQ(plugin->getName(), "Halden Test Gain");
    // The document has to name the plug-in fully enough to find it again on loading: its name,
    // maker, format, file, id and identifier, plus a first copy of its own state.
    EXPECT_EQ(plugin->state[IDs::name].toString(), "Halden Test Gain");
    EXPECT_EQ(plugin->state[IDs::manufacturer].toString(), "ZARN Test");
    EXPECT_EQ(plugin->state[IDs::format].toString(), "VST3");
    EXPECT_EQ(juce::File(plugin->state[IDs::file].toString()), getGainFixtureBundle());
    EXPECT_EQ((int) plugin->state[IDs::uid], description.uniqueId);
    EXPECT_EQ(plugin->state[IDs::identifier].toString(), description.createIdentifierString());
    EXPECT_TRUE(plugin->state[IDs::state].toString().isNotEmpty());

    ASSERT_EQ(plugin->getNumAutomatableParameters(), 2);
    auto& gain = gainOf(*plugin);
    EXPECT_EQ(gain.paramName, "Gain");
    EXPECT_EQ(gain.valueRange.start, 0.0f);
    EXPECT_EQ(gain.valueRange.end, 1.0f);
    EXPECT_NEAR(gain.getCurrentValue(), normalisedGain(0.0f), 1.0e-5f);

    plugin->initialise({0.0, sampleRate, blockSize});
    gain.setParameter(normalisedGain(-6.0f), juce::sendNotification);
    // -6 dB is a factor of 0.501187, so 0.5 comes out as about 0.2506. The block must be processed
    // after initialise, which gives the instance its rate and block size.
    EXPECT_NEAR(processConstant(*plugin, 0.5f), 0.5f * 0.501187f, 1.0e-4f);
    EXPECT_TRUE(gain.getCurrentValueAsString().startsWith("-6"));

    // The instance's report of the change gets its state into the document within a second.
    auto stateBefore = plugin->state[IDs::state].toString();
    // The state is written from the message loop, so the loop has to run while the test waits.
    EXPECT_TRUE(runMessageLoopUntil([&] { return plugin->state[IDs::state].toString() != stateBefore; }, 1500));
    EXPECT_TRUE(edit->hasChangedSinceSaved());

    auto* reloaded = saveAndReload();
    ASSERT_NE(reloaded, nullptr);
    ASSERT_NE(reloaded->getAudioPluginInstance(), nullptr);
    EXPECT_NEAR(gainOf(*reloaded).getCurrentValue(), normalisedGain(-6.0f), 1.0e-5f);
    // The reloaded plug-in has a new instance, which needs preparing of its own before it can
    // process.
    reloaded->initialise({0.0, sampleRate, blockSize});
    EXPECT_NEAR(processConstant(*reloaded, 0.5f), 0.5f * 0.501187f, 1.0e-4f);

    // A block longer than the prepared size is processed in parts.
    juce::AudioBuffer<float> longBlock(2, blockSize * 3 + 17);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill(longBlock.getWritePointer(channel), 1.0f, longBlock.getNumSamples());
    reloaded->applyToBuffer({&longBlock, 0, longBlock.getNumSamples(), {0.0, 0.0}, true, false});
    // The very last sample lies in the short rest, so it shows that nothing at the end was left
    // out.
    EXPECT_NEAR(longBlock.getSample(1, longBlock.getNumSamples() - 1), 0.501187f, 1.0e-4f);
    EXPECT_TRUE(ui->warnings.isEmpty()) << ui->warnings.joinIntoString("\n");
}

TEST_F(ExternalPluginTest, ParameterValuesAreClampedAndNotANumberIsIgnored)
{
    auto* plugin = insertNew(scannedFixture());
    ASSERT_NE(plugin, nullptr);
    plugin->initialise({0.0, sampleRate, blockSize});
    auto& gain = gainOf(*plugin);

    gain.setParameter(normalisedGain(-20.0f), juce::sendNotification);
    // Not-a-number must not reach the instance: the gain stays at -20 dB, a factor of 0.1, and 0.5
    // comes out as 0.05.
    gain.setParameter(std::numeric_limits<float>::quiet_NaN(), juce::sendNotification);
    EXPECT_NEAR(gain.getCurrentValue(), normalisedGain(-20.0f), 1.0e-6f);
    EXPECT_NEAR(processConstant(*plugin, 0.5f), 0.05f, 1.0e-4f);

    gain.setParameter(1.5f, juce::sendNotification);
    EXPECT_EQ(gain.getCurrentValue(), 1.0f);
    EXPECT_NEAR(processConstant(*plugin, 0.25f), 0.25f * 3.981072f, 1.0e-3f);
    // Asks the hosted instance itself, to show that the clamped value and not the 1.5 was passed
    // on.
    EXPECT_NEAR(plugin->getAudioPluginInstance()->getParameters()[0]->getValue(), 1.0f, 1.0e-6f);

    // Clamped to 0, the bottom of the range: -60 dB, or a factor of 0.001.
    gain.setParameter(-3.0f, juce::sendNotification);
    EXPECT_NEAR(processConstant(*plugin, 1.0f), 0.001f, 1.0e-4f);
}

TEST_F(ExternalPluginTest, StateIsWrittenOnFlushAndBeforeThePluginGoes)
{
    auto* plugin = insertNew(scannedFixture());
    ASSERT_NE(plugin, nullptr);
    auto& gain = gainOf(*plugin);

    gain.setParameter(normalisedGain(-12.0f), juce::sendNotification);
    // No message loop has run since the change, so the delayed write is still due and the flush
    // has something to do.
    auto afterFirstChange = plugin->state[IDs::state].toString();
    edit->flushPluginStateIfNeeded(*plugin);
    EXPECT_NE(plugin->state[IDs::state].toString(), afterFirstChange);

    // A change the instance never reports still reaches the document after Edit::pluginChanged.
    auto* hostedGain = plugin->getAudioPluginInstance()->getParameters()[0];
    hostedGain->setValue(normalisedGain(-30.0f));
    auto beforeSilentChange = plugin->state[IDs::state].toString();
    // Clears the changed flag first, so the check that follows can be put down to pluginChanged
    // alone.
    edit->resetChangedStatus();
    edit->pluginChanged(*plugin);
    EXPECT_TRUE(edit->hasChangedSinceSaved());
    EXPECT_TRUE(runMessageLoopUntil([&] { return plugin->state[IDs::state].toString() != beforeSilentChange; }, 1500));

    // Deleted straight after a change: the tree an undo brings back holds the newest state.
    gain.setParameter(normalisedGain(3.0f), juce::sendNotification);
    // This handle shares the plug-in's tree and keeps it alive, so the state can be read after the
    // plug-in has been deleted.
    auto removedState = plugin->state;
    auto beforeDelete = removedState[IDs::state].toString();
    // Gives the deletion its own undo step, so that undoing it does not also revert the gain
    // changes.
    edit->getUndoManager().beginNewTransaction();
    plugin->deleteFromParent();
    EXPECT_EQ(track().pluginList.findFirstPluginOfType<ExternalPlugin>(), nullptr);
    EXPECT_NE(removedState[IDs::state].toString(), beforeDelete);

    edit->undoOrRedo(true);
    // Undo may build a new object, so the plug-in is looked up afresh and the old pointer is left
    // alone.
    auto* restored = track().pluginList.findFirstPluginOfType<ExternalPlugin>();
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(gainOf(*restored).getCurrentValue(), normalisedGain(3.0f), 1.0e-5f);
}

TEST_F(ExternalPluginTest, UndoGivesTheInstanceItsEarlierStateAndRebuildsAShowingWindow)
{
    auto* plugin = insertNew(scannedFixture());
    ASSERT_NE(plugin, nullptr);
    auto& gain = gainOf(*plugin);
    gain.setParameter(normalisedGain(-12.0f), juce::sendNotification);
    // Flushing before the step ends puts the gain's state text inside that step. A write arriving
    // later would fall into the next one, and undo would restore the wrong gain.
    edit->flushPluginStateIfNeeded(*plugin);
    edit->getUndoManager().beginNewTransaction();

    gain.setParameter(normalisedGain(-24.0f), juce::sendNotification);
    edit->flushPluginStateIfNeeded(*plugin);
    edit->getUndoManager().beginNewTransaction();

    edit->undoOrRedo(true);
    EXPECT_NEAR(gain.getCurrentValue(), normalisedGain(-12.0f), 1.0e-5f);
    EXPECT_EQ(ui->windowsMade, 0); // no window showing, nothing rebuilt

    plugin->windowState->showWindowExplicitly();
    EXPECT_EQ(ui->windowsMade, 1);
    edit->undoOrRedo(false);
    EXPECT_NEAR(gain.getCurrentValue(), normalisedGain(-24.0f), 1.0e-5f);
    // One window was showing, so redo has to build it again around the restored instance; the undo
    // above found none and made none.
    EXPECT_EQ(ui->windowsMade, 2);

    // The echo of the restore writes nothing new, so redo stays possible.
    edit->undoOrRedo(true);
    // Waits twice the flush delay to give a late write time to happen. A new undoable write would
    // clear the redo list, so canRedo shows that there was none.
    runMessageLoopFor(ExternalPlugin::stateFlushDelayMs * 2);
    EXPECT_TRUE(edit->getUndoManager().canRedo());
}

TEST_F(ExternalPluginTest, TheWindowGoesBeforeTheInstance)
{
    auto* plugin = insertNew(scannedFixture());
    ASSERT_NE(plugin, nullptr);

    // A window holding the plug-in's own editor, as the application's does.
    struct EditorWindow : juce::Component
    {
        EditorWindow(ExternalPlugin& p, bool& instanceAliveFlag)
            : plugin(p), instanceWasAlive(instanceAliveFlag),
              editor(p.getAudioPluginInstance()->createEditorIfNeeded())
        {
        }

        ~EditorWindow() override
        {
            // Looks for the instance before releasing the editor, which belongs to it. If the
            // instance went first the flag would turn false, and the editor would be left pointing
            // at a processor that no longer exists.
            instanceWasAlive = plugin.getAudioPluginInstance() != nullptr;
            editor.reset();
        }

        ExternalPlugin& plugin;
        bool& instanceWasAlive;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    // Starts as false, so the final check also fails if the window's destructor does not run at
    // all. The window writes to it by reference, so it has to outlive the window.
    bool instanceWasAlive = false;
    ui->onCreateWindow = [plugin, &instanceWasAlive](PluginWindowState&) {
        return std::make_unique<EditorWindow>(*plugin, instanceWasAlive);
    };

    plugin->windowState->showWindowExplicitly();
    ASSERT_TRUE(plugin->windowState->isWindowShowing());
    plugin->deleteFromParent(); // and with nobody holding it, the plug-in is released
    EXPECT_TRUE(instanceWasAlive);
}

//==============================================================================
struct UnloadableCase
{
    const char* what;
    // Runs inside the test, once the engine exists, because some cases have to write a file or add
    // to the known plug-in list. It takes the base fixture, as the derived one is declared further
    // down.
    std::function<juce::PluginDescription(ExternalPluginTest&)> describe;
};

// The helpers are public because the case functions, which are not members, call them on the
// running test.
class UnloadablePlugin : public ExternalPluginTest, public testing::WithParamInterface<UnloadableCase>
{
public:
    juce::PluginDescription knownDescriptionFor(const juce::File& file)
    {
        juce::PluginDescription description;
        description.name = file.getFileNameWithoutExtension();
        description.pluginFormatName = "VST3";
        description.fileOrIdentifier = file.getFullPathName();
        description.uniqueId = 0x1234;
        // Puts the description on the known list by hand, as if a scan had found it, so loading
        // gets as far as the file and fails there.
        manager().knownPluginList.addType(description);
        return description;
    }

    juce::File notAPlugin()
    {
        auto file = testEngine.get().getTemporaryFileManager().getTempDirectory().getChildFile("Notes.vst3");
        // The extension makes it look like a plug-in, while the content is plain text.
        file.replaceWithText("these are notes, not a plug-in");
        return file;
    }
};

// Lets GoogleTest print the case's name in its messages.
void PrintTo(const UnloadableCase& c, std::ostream* stream)
{
    *stream << c.what;
}

TEST_P(UnloadablePlugin, PassesAudioThroughWarnsAndKeepsItsStoredState)
{
    auto description = GetParam().describe(*this);
    // Creation must still give a plug-in object when loading fails. It has no instance but an
    // error text and the name from the description, and the user gets one warning that names it.
    auto created = edit->getPluginCache().createNewPlugin(ExternalPlugin::xmlTypeName, description);
    ASSERT_NE(created, nullptr);
    auto* plugin = dynamic_cast<ExternalPlugin*>(created.get());
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getAudioPluginInstance(), nullptr);
    EXPECT_TRUE(plugin->getLoadError().isNotEmpty());
    ASSERT_EQ(ui->warnings.size(), 1);
    EXPECT_TRUE(ui->warnings[0].contains(description.name)) << ui->warnings[0];
    EXPECT_EQ(plugin->getName(), description.name);

    // A state stored by a machine where it loaded must survive this one.
    plugin->state.setProperty(IDs::state, "c3RvcmVkIGVsc2V3aGVyZQ==", nullptr);
    track().pluginList.insertPlugin(created, 0, nullptr);
    auto reverb = edit->getPluginCache().createNewPlugin("reverb", {});
    track().pluginList.insertPlugin(reverb, 1, nullptr);
    // Lets go of both plug-ins before the edit is closed and opened again, so that the test does
    // not keep the old ones alive.
    created = nullptr;
    reverb = nullptr;

    auto* reloaded = saveAndReload();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getAudioPluginInstance(), nullptr);
    // Loading fails again in the reopened document, and that brings a second warning.
    EXPECT_EQ(ui->warnings.size(), 2);
    EXPECT_EQ(track().pluginList.size(), 3); // with the reverb and the volume
    reloaded->initialise({0.0, sampleRate, blockSize});
    EXPECT_EQ(processConstant(*reloaded, 0.5f), 0.5f);
    // With no instance there is no state to fetch, and a flush must not replace the stored text
    // with an empty one. The document is read after the edit has closed, so anything written on
    // the way out would show too.
    reloaded->flushPluginStateToValueTree();
    edit.reset();
    EXPECT_EQ(project.getChildWithName(IDs::EDIT).getChildWithName(IDs::TRACK).getChild(0)[IDs::state].toString(),
              "c3RvcmVkIGVsc2V3aGVyZQ==");
}

INSTANTIATE_TEST_SUITE_P(
    Engine, UnloadablePlugin,
    testing::Values(
        UnloadableCase{"BrokenBundle",
                       [](ExternalPluginTest& t) {
                           // The cast is valid because the test passes itself, and it is an
                           // UnloadablePlugin.
                           return static_cast<UnloadablePlugin&>(t).knownDescriptionFor(getBrokenFixtureBundle());
                       }},
        UnloadableCase{"MissingFile",
                       [](ExternalPluginTest& t) {
                           return static_cast<UnloadablePlugin&>(t).knownDescriptionFor(
                               juce::File("/nonexistent/Gone Away.vst3"));
                       }},
        UnloadableCase{"NotAPlugin",
                       [](ExternalPluginTest& t) {
                           auto& test = static_cast<UnloadablePlugin&>(t);
                           return test.knownDescriptionFor(test.notAPlugin());
                       }},
        UnloadableCase{"NotScanned",
                       [](ExternalPluginTest&) {
                           // The fixture itself, but never scanned here: a document cannot make us load code.
                           juce::PluginDescription description;
                           // Unlike the other cases, this description is not put on the known
                           // list. The file is a working plug-in, so being unknown is the sole
                           // reason it is refused.
                           description.name = "Halden Test Gain";
                           description.pluginFormatName = "VST3";
                           description.fileOrIdentifier = getGainFixtureBundle().getFullPathName();
                           return description;
                       }}),
    [](const testing::TestParamInfo<UnloadableCase>& info) { return std::string(info.param.what); });

TEST_F(ExternalPluginTest, AStoredStateThePluginCannotReadIsLeftAloneWithAWarning)
{
    auto* plugin = insertNew(scannedFixture());
    ASSERT_NE(plugin, nullptr);
    // A handle to the same data as the project's tree. It stays valid when the edit closes, and
    // writing through it changes what the next openEdit reads.
    auto pluginState = plugin->state;
    edit.reset();

    for (auto damaged : {"this is not base64 %%%", "bm90IGEgcGx1Zy1pbiBzdGF0ZQ=="})
    {
        pluginState.setProperty(IDs::state, damaged, nullptr);
        // Emptied each round, so the count of one belongs to this damaged text alone.
        ui->warnings.clear();
        openEdit();

        auto* reloaded = dynamic_cast<ExternalPlugin*>(track().pluginList[0]);
        ASSERT_NE(reloaded, nullptr);
        ASSERT_NE(reloaded->getAudioPluginInstance(), nullptr);
        EXPECT_EQ(ui->warnings.size(), 1) << damaged;
        // The instance does load here, unlike in the cases above, and simply keeps its default of
        // 0 dB.
        EXPECT_NEAR(gainOf(*reloaded).getCurrentValue(), normalisedGain(0.0f), 1.0e-5f);
        EXPECT_EQ(reloaded->state[IDs::state].toString(), damaged);
        edit.reset();
        // Checked again after closing, since a plug-in writes its state before it goes and could
        // overwrite the text at that point.
        EXPECT_EQ(pluginState[IDs::state].toString(), damaged);
    }
}

} // namespace
} // namespace halden::test

/*
 * Checks how the engine's plug-ins tie their parameters, stored state, undo history and windows
 * together. Most tests work on an edit opened over a project tree: a write to a parameter lands in
 * the plug-in's state tree, and undo or an outside write to that tree travels back to the
 * parameter and its listeners. A small gain effect shows that a registered class is built for a
 * new plug-in and again from a stored tree. The window test makes its own engine with a counting
 * UI, because it has to see how often a window is asked for.
 */
#include "EditTestFixture.h"

#include <thread>

namespace halden::test
{

using namespace engine;

namespace
{
// A built-in effect of the tests' own, registered the way the application registers its gate.
class TestGainPlugin : public Plugin
{
public:
    static constexpr const char* xmlTypeName = "testgain";

    // The value is bound to the state tree before the parameter is attached to it, so the
    // parameter starts from what the tree holds, or from -6 dB when the tree has no gainDb. Writes
    // go through the edit's undo manager and can be undone.
    explicit TestGainPlugin(PluginCreationInfo info) : Plugin(info), wasNew(info.isNewPlugin)
    {
        gainValue.referTo(state, "gainDb", getUndoManager(), -6.0f);
        gain = addParam("gain", "Gain", {-24.0f, 12.0f});
        gain->attachToCurrentValue(gainValue);
    }

    ~TestGainPlugin() override
    {
        // Listeners are told while the object is still whole. The parameter is reference counted
        // and may outlive this plug-in, so it has to let go of gainValue before that member is
        // destroyed.
        notifyListenersOfDeletion();
        gain->detachFromCurrentValue();
    }

    juce::String getName() override { return "Test Gain"; }
    juce::String getPluginType() override { return xmlTypeName; }

    juce::CachedValue<float> gainValue;
    AutomatableParameter::Ptr gain;
    // Keeps the flag given at construction, which lets the test tell a freshly created plug-in
    // from one built out of a stored tree.
    const bool wasNew;
};

struct ValueRecorder : AutomatableParameter::Listener
{
    void currentValueChanged(AutomatableParameter&, float newValue) override
    {
        values.push_back(newValue);
        // Latches: one call on another thread leaves the flag false for good, whatever follows.
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }

    std::vector<float> values;
    bool onMessageThread = true;
};

/** Counts the windows the engine asks for. */
struct WindowCountingUI : UIBehaviour
{
    std::unique_ptr<juce::Component> createPluginWindow(PluginWindowState&) override
    {
        ++windowsMade;
        return std::make_unique<juce::Component>();
    }

    int windowsMade = 0;
};
} // namespace

struct FaderCase
{
    float position, dB;
};

TEST(VolumeAndPanPlugin, TheFaderLawMapsPositionsToDecibelsBothWays)
{
    // The pairs lie on dB = 20 * ln(position) + 6. For position 0.5 that is 20 * -0.6931 + 6 =
    // -7.8629, and 0 dB sits at e^-0.3 = 0.7408. Position 0 has no logarithm and stands for the
    // floor of -100 dB.
    const FaderCase cases[] = {{0.7408182f, 0.0f}, {1.0f, 6.0f}, {0.0f, -100.0f}, {0.5f, -7.8629436f}};

    for (const auto& c : cases)
    {
        EXPECT_NEAR(VolumeAndPanPlugin::sliderPositionToDb(c.position), c.dB, 1.0e-4f) << c.position;
        EXPECT_NEAR(VolumeAndPanPlugin::dbToSliderPosition(c.dB), c.position, 1.0e-6f) << c.dB;
    }

    // Levels outside the fader's range stop at its ends, and -100 dB is exact silence, not the
    // 0.00001 the formula would give.
    EXPECT_EQ(VolumeAndPanPlugin::dbToSliderPosition(-200.0f), 0.0f);
    EXPECT_EQ(VolumeAndPanPlugin::dbToSliderPosition(12.0f), 1.0f);
    EXPECT_EQ(VolumeAndPanPlugin::dbToGain(-100.0f), 0.0f);
    EXPECT_NEAR(VolumeAndPanPlugin::dbToGain(6.0f), 1.9952623f, 1.0e-6f);
}

TEST_F(EditTest, ParametersClampNotifyOnTheMessageThreadAndFollowUndo)
{
    auto& volume = *audioTrack(0).getVolumePlugin();
    ValueRecorder recorder;
    volume.volParam->addListener(&recorder);
    // Closes the undo step here, so the undo below takes back just the writes this test makes.
    endTransaction();

    volume.volParam->setParameter(2.0f, juce::sendNotificationSync);
    EXPECT_EQ(volume.getSliderPos(), 1.0f);
    EXPECT_EQ((float) volume.state[IDs::volume], 1.0f);
    // Pan stops at -1. The recorder listens to the volume parameter alone, so this write must not
    // show up in its values.
    volume.panParam->setParameter(-5.0f, juce::sendNotification);
    EXPECT_EQ(volume.getPan(), -1.0f);
    // The value is stored but listeners are not told, which is why the recorder still holds the
    // single 1.0 from the clamped write.
    volume.volParam->setParameter(0.25f, juce::dontSendNotification);
    EXPECT_EQ(volume.volume.get(), 0.25f);
    ASSERT_EQ(recorder.values, std::vector<float>({1.0f}));

    // Undo and outside writes reach the parameter and its listeners.
    edit->undoOrRedo(true);
    EXPECT_NEAR(volume.getSliderPos(), VolumeAndPanPlugin::defaultSliderPosition, 1.0e-6f);
    volume.state.setProperty(IDs::volume, 0.5f, nullptr);
    EXPECT_EQ(volume.getSliderPos(), 0.5f);
    // Text that is no number gives the default position, not the 0 a plain conversion would yield.
    volume.state.setProperty(IDs::volume, "rubbish", nullptr);
    EXPECT_NEAR(volume.getSliderPos(), VolumeAndPanPlugin::defaultSliderPosition, 1.0e-6f);
    // Undo replays both fader writes of the step, then come the two outside writes.
    EXPECT_EQ(recorder.values.size(), 5u);

    // A change asked for on another thread arrives on the message thread.
    std::thread([&] { volume.volParam->setParameterValue(0.1f, false); }).join();
    // Joining the thread proves that the request was made, not that it arrived. The message loop
    // has to run before the value changes and the sixth notification comes in.
    EXPECT_TRUE(runMessageLoopUntil([&] { return volume.getSliderPos() == 0.1f && recorder.values.size() == 6; }));
    EXPECT_TRUE(recorder.onMessageThread);
    // The recorder is a local that dies before the fixture's edit, so it must be taken off the
    // parameter first.
    volume.volParam->removeListener(&recorder);
    EXPECT_EQ(volume.volParam->getCurrentBaseValue(), 0.1f);
    EXPECT_EQ(volume.getAutomatableParameterByID("pan"), volume.panParam);
    EXPECT_EQ(volume.volParam->getCurve().getNumPoints(), 0);
}

TEST_F(EditTest, EnablingAndDeletingPluginsIsUndoable)
{
    auto& track = audioTrack(0);
    auto* volume = track.getVolumePlugin();
    endTransaction();
    // The whole document as text, compared at the end to show that both undos leave nothing
    // behind.
    auto before = editXml();

    volume->setEnabled(false);
    EXPECT_FALSE(volume->isEnabled());
    edit->undoOrRedo(true);
    EXPECT_TRUE(volume->isEnabled());
    EXPECT_EQ(volume->getOwnerTrack(), &track);
    EXPECT_EQ(edit->getMasterVolumePlugin()->getOwnerTrack(), nullptr);

    endTransaction();
    // The id is copied because the plug-in may be gone after the deletion. After the undo the test
    // asks the track for its volume plug-in again and does not use the old pointer.
    auto id = volume->itemID;
    volume->deleteFromParent();
    EXPECT_EQ(track.pluginList.size(), 0);
    edit->undoOrRedo(true);
    ASSERT_EQ(track.pluginList.size(), 1);
    EXPECT_EQ(track.getVolumePlugin()->itemID, id);
    EXPECT_EQ(editXml(), before);
}

TEST_F(EditTest, RegisteredBuiltInTypesAreCreatedNewOrFromStoredState)
{
    auto& manager = testEngine.get().getPluginManager();
    manager.createBuiltInType<TestGainPlugin>();
    auto& track = audioTrack(0);

    EXPECT_EQ(edit->getPluginCache().createNewPlugin("noSuchEffect", {}), nullptr);

    auto created = edit->getPluginCache().createNewPlugin(TestGainPlugin::xmlTypeName, {});
    auto* gain = dynamic_cast<TestGainPlugin*>(created.get());
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->wasNew);
    EXPECT_TRUE(gain->itemID.isValid());
    // Set before the plug-in is on a track, so the check after insertion shows that inserting
    // keeps the value.
    gain->gain->setParameter(3.0f, juce::sendNotification);

    track.pluginList.insertPlugin(created->state, 0);
    ASSERT_EQ(track.pluginList.size(), 2);
    // Inserting by state tree gives the list the very object made above, not a second plug-in for
    // the same tree. The track's volume plug-in moves to index 1.
    EXPECT_EQ(track.pluginList[0], created.get());
    EXPECT_EQ(gain->gain->getCurrentValue(), 3.0f);
    EXPECT_EQ(track.pluginList[1], track.getVolumePlugin());

    // Appended after the last plug-in, as the automatic effect does.
    auto appended = edit->getPluginCache().createNewPlugin(TestGainPlugin::xmlTypeName, {});
    track.pluginList.insertPlugin(appended, -1, nullptr);
    EXPECT_EQ(track.pluginList[2], appended.get());
    EXPECT_EQ(track.pluginList.indexOf(appended.get()), 2);

    // The same trees in a document build the registered class again.
    auto stored = project.createCopy();
    // The edit is closed before the project tree is exchanged for the copy, and the new edit is
    // then opened over that copy.
    edit.reset();
    project = stored;
    reopenEdit();
    auto* reloaded = dynamic_cast<TestGainPlugin*>(audioTrack(0).pluginList[0]);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->wasNew);
    EXPECT_EQ(reloaded->gain->getCurrentValue(), 3.0f);

    // A later registration of the same name replaces the factory.
    manager.addBuiltInType(std::make_unique<PluginManager::BuiltInTypeBase<TestGainPlugin>>());
    EXPECT_TRUE(manager.isKnownType("testgain"));
}

TEST(PluginWindowState, WindowsAreMadeByTheApplicationAndRebuiltOnRequest)
{
    auto ui = std::make_unique<WindowCountingUI>();
    // The reference is taken before ownership moves to the engine. The object itself stays where
    // it is, so the counter can still be read.
    auto& counter = *ui;
    TestEngine testEngine(std::move(ui));
    auto edit = testEngine.makeEdit(TestEngine::makeProjectTree(testEngine.get()).getChildWithName(IDs::EDIT),
                                    juce::File());
    edit->ensureNumberOfAudioTracks(1);
    auto* volume = getAudioTracks(*edit)[0]->getVolumePlugin();
    auto& window = *volume->windowState;

    EXPECT_EQ(&window.plugin, volume);
    EXPECT_FALSE(window.isWindowShowing());
    EXPECT_EQ(window.chooseWindowBounds(), juce::Rectangle<int>(100, 100, 600, 500));

    window.showWindowExplicitly();
    EXPECT_TRUE(window.isWindowShowing());
    // Showing made the first window. Rebuilding the content of a showing window makes the second.
    testEngine.get().getUIBehaviour().recreatePluginWindowContentAsync(*volume);
    EXPECT_EQ(counter.windowsMade, 2);

    window.closeWindowExplicitly();
    EXPECT_TRUE(window.wasExplicitlyClosed);
    // After an explicit close the timer must not bring the window back, and a rebuild request with
    // no window showing makes none, so the count stays at 2.
    window.startTimer(100);
    runMessageLoopFor(300);
    EXPECT_FALSE(window.isWindowShowing());
    testEngine.get().getUIBehaviour().recreatePluginWindowContentAsync(*volume);
    EXPECT_EQ(counter.windowsMade, 2);

    window.showWindowExplicitly();
    // Deleted without an explicit close, the window comes back when the timer fires. The count
    // goes from 2 to 3 for the show above and to 4 for this return.
    window.deleteWindow();
    window.startTimer(100);
    EXPECT_TRUE(runMessageLoopUntil([&] { return window.isWindowShowing(); }, 2000));
    EXPECT_EQ(counter.windowsMade, 4);

    // Remembered bounds far off every screen are dropped for the default size, hence a width of
    // 600 and not 300.
    window.lastWindowBounds = {-100000, -100000, 300, 200};
    EXPECT_EQ(window.chooseWindowBounds().getWidth(), 600);
    EXPECT_EQ(edit->getName(), "Edit");
}

} // namespace halden::test

/*
 * Checks that one live plug-in shared by several prepared graphs is set up and torn down the right
 * number of times. A counting plug-in is inserted on the first track, graphs are built from
 * snapshots of the same edit, and the tests read its counters after preparing and releasing them.
 */
#include "../EditTestFixture.h"

namespace
{

using namespace engine;

// Counts how often graphs set it up and tear it down.
class CountingPlugin : public Plugin
{
public:
    static constexpr const char* xmlTypeName = "counting";

    explicit CountingPlugin(PluginCreationInfo info) : Plugin(info) {}
    // Called here rather than left to the base destructor, by which time the derived part is
    // already gone.
    ~CountingPlugin() override { notifyListenersOfDeletion(); }

    juce::String getName() override { return "Counting"; }
    juce::String getPluginType() override { return xmlTypeName; }
    void initialise(const PlaybackInitialisationInfo& info) override
    {
        ++initialised;
        lastRate = info.sampleRate;
    }
    void deinitialise() override { ++deinitialised; }

    int initialised = 0, deinitialised = 0;
    double lastRate = 0.0;
};

class SharedLivePluginTest : public halden::test::EditTest
{
protected:
    // The type has to be registered before the cache is asked to create a plug-in by its type
    // name.
    SharedLivePluginTest()
    {
        testEngine.get().getPluginManager().createBuiltInType<CountingPlugin>();
        auto created = edit->getPluginCache().createNewPlugin(CountingPlugin::xmlTypeName, {});
        audioTrack(0).pluginList.insertPlugin(created, 0, nullptr);
        plugin = dynamic_cast<CountingPlugin*>(created.get());
    }

    // Returns a graph that is already prepared, so a caller has to pair it with release().
    std::unique_ptr<EditGraph> preparedGraph(double rate)
    {
        auto graph = std::make_unique<EditGraph>(EditSnapshot::create(*edit, {}),
                                                 EditGraph::directReaders(testEngine.get()));
        graph->prepare(rate, 512, 0.0);
        return graph;
    }

    CountingPlugin* plugin = nullptr;
};

TEST_F(SharedLivePluginTest, AReplacementGraphNeitherReinitialisesNorLosesTheLivePlugin)
{
    ASSERT_NE(plugin, nullptr);

    auto playing = preparedGraph(48000.0);
    auto replacement = preparedGraph(48000.0);
    EXPECT_EQ(plugin->initialised, 1) << "the audio thread may still be running it";

    playing->release();
    EXPECT_EQ(plugin->deinitialised, 0) << "the replacement still plays it";

    replacement->release();
    EXPECT_EQ(plugin->deinitialised, 1);
}

TEST_F(SharedLivePluginTest, AGraphAtAnotherRateInitialisesAgain)
{
    ASSERT_NE(plugin, nullptr);

    auto first = preparedGraph(48000.0);
    auto second = preparedGraph(44100.0);
    EXPECT_EQ(plugin->initialised, 2);
    EXPECT_EQ(plugin->lastRate, 44100.0);

    first->release();
    second->release();
    // Two initialisations are matched by one deinitialisation: changing the rate sets the plug-in
    // up again without counting as a teardown.
    EXPECT_EQ(plugin->deinitialised, 1);
}

} // namespace

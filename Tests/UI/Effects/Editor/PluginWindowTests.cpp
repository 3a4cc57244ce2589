/*
 * Opens plug-in windows through each plug-in's window state and checks what they hold, where they
 * appear and how they close. Built-in effects serve for remembered positions and for rebuilding
 * the editor, while a scanned fixture and an LV2 reverb bring editors of their own. The tests add
 * an effect with the base fixture, show its window and reach it through windowOf. Warnings
 * gathered by the fixture's UI object tell why a window did not open.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "UI/Effects/AudioProcessorEditorContentComp.h"
#include "UI/Effects/BuiltinPluginEditor.h"
#include "UI/Effects/Editor/EffectEditorFixture.h"
#include "UI/Effects/PluginWindow.h"

namespace halden::test
{

namespace
{
using Orvantis::PluginWindow;

class PluginWindows : public EffectEditorTest
{
protected:
    // Null when no window is open or it is of another type. The window belongs to the window
    // state, so a pointer from before a close must not be used after it.
    PluginWindow* windowOf(engine::Plugin& plugin) const
    {
        return dynamic_cast<PluginWindow*>(plugin.windowState->pluginWindow.get());
    }

    /** Shows the window of an external plug-in; answers its content when that holds the plug-in's
        own editor, otherwise fails with the engine's warnings and answers null. */
    Orvantis::AudioProcessorEditorContentComp* showHostedEditor(engine::Plugin& plugin)
    {
        plugin.windowState->showWindowExplicitly();
        auto* window = windowOf(plugin);
        if (window == nullptr)
        {
            // ADD_FAILURE with a return stands in for ASSERT, which gtest allows only in functions
            // that return void. Callers must still check for null and stop.
            ADD_FAILURE() << "no window: " << ui->warnings.joinIntoString("\n");
            return nullptr;
        }
        auto* content = dynamic_cast<Orvantis::AudioProcessorEditorContentComp*>(window->getEditor());
        if (content == nullptr || content->getEditor() == nullptr)
        {
            ADD_FAILURE() << "the window holds no editor of the plug-in's own";
            return nullptr;
        }
        return content;
    }

    static juce::Rectangle<int> screenArea()
    {
        // The user area leaves out space taken by task bars and the like, so the limits tested
        // against it are those of the usable screen.
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
};

TEST_F(PluginWindows, ABuiltinEffectsWindowShowsItsEditorAndReopensWhereItWasMoved)
{
    auto plugin = addEffect("compressor");
    plugin->windowState->showWindowExplicitly();
    auto* window = windowOf(*plugin);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getName(), "Compressor/Limiter");
    EXPECT_NE(dynamic_cast<Orvantis::BuiltinPluginEditor*>(window->getEditor()), nullptr);
    EXPECT_FALSE(window->isResizable());
    EXPECT_EQ(window->getDesktopScaleFactor(), 1.0f);
    // Only gives the window time to reach the desktop before the snapshot; running out of time
    // does not fail the test here.
    UiHarness::waitUntil([&] { return window->isOnDesktop() && window->getPeer() != nullptr; });
    UiHarness::saveSnapshot(*window, "compressor-window");

    window->setTopLeftPosition(300, 200);
    // The move is recorded as it happens, not at closing time. The reopened window below takes its
    // position from this record.
    EXPECT_EQ(plugin->windowState->lastWindowBounds.getPosition(), juce::Point<int>(300, 200));
    window->closeButtonPressed();
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
    // Closing with the window's own button counts as an explicit close, the same as
    // closeWindowExplicitly().
    EXPECT_TRUE(plugin->windowState->wasExplicitlyClosed);

    plugin->windowState->showWindowExplicitly();
    // Looked up afresh, because the earlier pointer belongs to the window that was closed.
    ASSERT_NE(windowOf(*plugin), nullptr);
    EXPECT_EQ(windowOf(*plugin)->getPosition(), juce::Point<int>(300, 200));
    plugin->windowState->closeWindowExplicitly();
}

TEST_F(PluginWindows, AWindowRememberedPartlyOffScreenComesBackWithinReach)
{
    auto plugin = addEffect("reverb");
    const auto screen = screenArea();

    struct Case
    {
        const char* name;
        juce::Point<int> remembered;
    };
    // Each position puts a window of 620 by 300 wholly or almost wholly out of view. Past the
    // left, for instance, its right edge lies at -1000 + 620 = -380 from the screen's left edge;
    // past the right, only 10 pixels remain visible.
    const Case cases[] = {
        {"above the top", {screen.getX() + 100, screen.getY() - 300}},
        {"past the right", {screen.getRight() - 10, screen.getY() + 100}},
        {"past the left", {screen.getX() - 1000, screen.getY() + 100}},
        {"below the bottom", {screen.getX() + 100, screen.getBottom() - 5}},
    };

    for (const auto& c : cases)
    {
        plugin->windowState->lastWindowBounds = {c.remembered.x, c.remembered.y, 620, 300};
        plugin->windowState->showWindowExplicitly();
        auto* window = windowOf(*plugin);
        ASSERT_NE(window, nullptr) << c.name;
        const auto bounds = window->getBounds();
        // The top edge may not lie above the screen, and at least 50 pixels of width and 30 of
        // height must stay within it. The window below the bottom starts 5 pixels above the lower
        // edge, so it has to come up by at least 25.
        EXPECT_GE(bounds.getY(), screen.getY()) << c.name;
        EXPECT_GE(bounds.getRight(), screen.getX() + 50) << c.name;
        EXPECT_LE(bounds.getX(), screen.getRight() - 50) << c.name;
        EXPECT_LE(bounds.getY(), screen.getBottom() - 30) << c.name;
        // Closed so that the next case opens with its own remembered bounds instead of finding
        // this window still up.
        plugin->windowState->closeWindowExplicitly();
    }
}

TEST_F(PluginWindows, ThePluginsOwnEditorChangesItsGainAndTheRenderFollows)
{
    auto& plugins = testEngine.get().getPluginManager();
    auto outcome = plugins.pluginScanner.scan(getFixtureFolders());
    // Must hold before the first entry of the list is taken below.
    ASSERT_EQ(plugins.knownPluginList.getNumTypes(), 1);
    EXPECT_EQ(outcome.failedFiles, juce::StringArray(getBrokenFixtureBundle().getFullPathName()))
        << "the broken bundle is reported and skipped";

    auto plugin = addEffect(engine::ExternalPlugin::xmlTypeName, plugins.knownPluginList.getTypes()[0]);
    ASSERT_NE(plugin, nullptr);
    auto* content = showHostedEditor(*plugin);
    ASSERT_NE(content, nullptr);
    auto* window = windowOf(*plugin);
    // The content follows the width of the hosted editor but never goes under 8 pixels, so an
    // editor that reports 0 still gets a content 8 wide.
    EXPECT_EQ(content->getWidth(), std::max(8, content->getEditor()->getWidth()));
    UiHarness::waitUntil([&] { return window->getPeer() != nullptr; });

    // The plug-in draws its own editor in an embedded window of its own; its gain is turned down
    // through the host's parameter while the window shows.
    const auto before = render(*plugin);
    // The parameter is found by its name. If none matched, the loop would change nothing and the
    // level comparison below would fail.
    for (auto* parameter : plugin->getAutomatableParameters())
        if (parameter->paramName == "Gain")
            parameter->setParameter(0.0f, juce::sendNotificationSync);
    EXPECT_TRUE(plugin->windowState->isWindowShowing());
    const auto after = render(*plugin);
    // Both renders use the same noise from a fresh start, so the gain accounts for the drop. Less
    // than half the level means a fall of more than about 6 dB, measured on the first channel.
    EXPECT_LT(after.getRMSLevel(0, 0, after.getNumSamples()), 0.5f * before.getRMSLevel(0, 0, before.getNumSamples()))
        << "turned down to the bottom of its range";
    UiHarness::saveSnapshot(*window, "fixture-window");
    plugin->windowState->closeWindowExplicitly();
}

TEST_F(PluginWindows, TheDistributionsLv2ReverbShowsItsOwnWindowAndCloses)
{
#if defined(__SANITIZE_ADDRESS__)
    // The reverb's interface loads and unloads libraries of its own that leak; the leak checker
    // cannot name an unloaded library, so only the normal suite runs this.
    GTEST_SKIP() << "third-party interface leaks out of our reach";
#endif
    const auto reverb = scanForDistributionReverb(testEngine.get().getPluginManager());
    ASSERT_TRUE(reverb.has_value()) << "scripts/setup installs dragonfly-reverb-lv2";

    auto plugin = addEffect(engine::ExternalPlugin::xmlTypeName, *reverb);
    ASSERT_NE(plugin, nullptr);
    auto* content = showHostedEditor(*plugin);
    ASSERT_NE(content, nullptr);
    auto* window = windowOf(*plugin);
    EXPECT_EQ(dynamic_cast<juce::GenericAudioProcessorEditor*>(content->getEditor()), nullptr)
        << "the plug-in's own interface, not the generic one";
    EXPECT_TRUE(UiHarness::waitUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }));
    // 8 is the least width the content takes in the gain test, so a wider editor has brought a
    // size of its own.
    EXPECT_GT(content->getEditor()->getWidth(), 8);
    UiHarness::saveSnapshot(*window, "lv2-reverb-window");

    window->closeButtonPressed();
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
    // Lets work left over from the close run out before the same plug-in opens a window again.
    UiHarness::settle();

    plugin->windowState->showWindowExplicitly();
    EXPECT_TRUE(plugin->windowState->isWindowShowing()) << "opens again after closing";
    plugin->windowState->closeWindowExplicitly();
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
}

TEST_F(PluginWindows, APluginThatCannotShowAnEditorGivesAMessageAndNoWindow)
{
    // A stored plug-in that is not in the known list never loads.
    juce::PluginDescription missing;
    missing.name = "Gone Gain";
    missing.pluginFormatName = "VST3";
    missing.fileOrIdentifier = "/nonexistent/Gone.vst3";
    auto plugin = addEffect(engine::ExternalPlugin::xmlTypeName, missing);
    // Creating the plug-in succeeds even though its file does not exist; the failure shows only
    // when its window is asked for.
    ASSERT_NE(plugin, nullptr);
    // Drops anything reported while the plug-in was being added, so that the single warning
    // counted below comes from the attempt to show the window.
    ui->warnings.clear();

    plugin->windowState->showWindowExplicitly();
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
    ASSERT_EQ(ui->warnings.size(), 1);
    EXPECT_TRUE(ui->warnings[0].contains("could not be opened")) << ui->warnings[0];
}

TEST_F(PluginWindows, RecreationRebuildsTheEditorLaterAndNothingAfterTheWindowClosed)
{
    auto plugin = addEffect("delay");
    plugin->windowState->showWindowExplicitly();
    auto* window = windowOf(*plugin);
    ASSERT_NE(window, nullptr);

    testEngine.get().getUIBehaviour().recreatePluginWindowContentAsync(*plugin);
    // The old editor goes at once and the new one comes later, inside the same window. Between the
    // two calls getEditor() is null, which code that uses it has to allow for.
    EXPECT_EQ(window->getEditor(), nullptr);
    EXPECT_TRUE(UiHarness::waitUntil([&] { return window->getEditor() != nullptr; }));

    testEngine.get().getUIBehaviour().recreatePluginWindowContentAsync(*plugin);
    // Closes the window while the second rebuild is still pending. From here on the window pointer
    // must not be used.
    plugin->windowState->closeWindowExplicitly();
    // The condition is never true, so this waits the full three delays and gives the pending
    // rebuild ample time to fire. A rebuild that brought the window back would show in the check
    // that follows.
    UiHarness::waitUntil([] { return false; }, 3 * PluginWindow::recreationDelayMs);
    EXPECT_FALSE(plugin->windowState->isWindowShowing());
}

} // namespace

} // namespace halden::test

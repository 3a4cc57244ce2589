/*
 * Scans folders with the engine's PluginScanner and checks the list of known plug-ins, the outcome
 * of each scan and what is kept in the settings. An outcome separates failed files, which were
 * tried and gave no plug-in, from skipped files, which are blacklisted and not tried. Tests about
 * persistence build a second engine under the same name, after the first is destroyed, and look at
 * what it loads. Changes made outside a scan reach the settings through the message loop.
 */
#include "Engine/Hosting/HostingFixtures.h"
#include "Support/MessageLoop.h"

#include <Engine/plugins/PluginScanner.h>
#include <gtest/gtest.h>

namespace
{

using namespace halden::test;

/** The plug-in manager's list and scanner; the manager keeps the list in the engine's settings. */
struct ScanningHost
{
    explicit ScanningHost(engine::Engine& e)
        : knownPluginList(e.getPluginManager().knownPluginList), scanner(e.getPluginManager().pluginScanner)
    {
    }

    // Both references point into the engine's plug-in manager, so the engine must outlive this
    // object. The tests declare it after the engine, and it is therefore destroyed first.
    juce::KnownPluginList& knownPluginList;
    engine::PluginScanner& scanner;
};

// Builds full paths in the order given; comparing string arrays depends on that order.
juce::StringArray pathsOf(std::initializer_list<juce::File> files)
{
    juce::StringArray paths;
    for (auto& file : files)
        paths.add(file.getFullPathName());
    return paths;
}

TEST(PluginScanner, FindsTheFixtureAndReportsTheBrokenBundle)
{
    auto e = makeHostingEngine(currentTestName());
    ScanningHost host(*e);

    auto outcome = host.scanner.scan(getFixtureFolders());

    auto types = host.knownPluginList.getTypes();
    // An assertion, because the lines below read element 0.
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types[0].name, "Halden Test Gain");
    EXPECT_EQ(types[0].manufacturerName, "ZARN Test");
    EXPECT_EQ(types[0].pluginFormatName, "VST3");
    EXPECT_EQ(juce::File(types[0].fileOrIdentifier), getGainFixtureBundle());
    EXPECT_FALSE(types[0].isInstrument);
    EXPECT_EQ(types[0].numInputChannels, 2);
    EXPECT_EQ(types[0].numOutputChannels, 2);

    EXPECT_EQ(outcome.failedFiles, pathsOf({getBrokenFixtureBundle()}));
    EXPECT_TRUE(outcome.skippedFiles.isEmpty());
    // Nothing crashed, so nothing stays marked.
    EXPECT_EQ(host.scanner.getDeadMansPedalFile().loadFileAsString().trim(), "");

    // A second scan lists the fixture once and still reports the broken bundle.
    outcome = host.scanner.scan(getFixtureFolders());
    EXPECT_EQ(host.knownPluginList.getNumTypes(), 1);
    // A file that fails to load is not blacklisted, so it is tried again and turns up under failed
    // files, not skipped ones.
    EXPECT_EQ(outcome.failedFiles, pathsOf({getBrokenFixtureBundle()}));
}

TEST(PluginScanner, FoldersWithoutPluginsLeaveTheListEmpty)
{
    auto e = makeHostingEngine(currentTestName());
    ScanningHost host(*e);
    auto emptyFolder = e->getTemporaryFileManager().getTempDirectory().getChildFile("no plug-ins");
    // Creating the file also creates its parent folder, so the scan meets a real folder holding
    // just a file that is no plug-in.
    emptyFolder.getChildFile("notes.txt").create();

    juce::FileSearchPath folders;
    folders.add(emptyFolder);
    folders.add(juce::File("/nonexistent/vst3"));
    auto outcome = host.scanner.scan(folders);

    EXPECT_EQ(host.knownPluginList.getNumTypes(), 0);
    EXPECT_TRUE(outcome.failedFiles.isEmpty());
    // Neither the stray text file nor the missing folder counts as a failure.
    EXPECT_TRUE(outcome.skippedFiles.isEmpty());
}

TEST(PluginScanner, TheListSurvivesAnEngineRestart)
{
    // Kept outside the block so that the first engine's entry can be compared after that engine is
    // gone.
    juce::String identifier;
    {
        auto e = makeHostingEngine(currentTestName());
        ScanningHost host(*e);
        host.scanner.scan(getFixtureFolders());
        ASSERT_EQ(host.knownPluginList.getNumTypes(), 1);
        identifier = host.knownPluginList.getTypes()[0].createIdentifierString();
    }

    auto e = makeHostingEngine(currentTestName());
    // Looks at the stored XML itself first, so a failure tells whether the list was not saved or
    // not loaded.
    auto stored = e->getApplicationSettings().getXmlValue(engine::PluginManager::knownPluginListKey);
    ASSERT_NE(stored, nullptr);

    ScanningHost host(*e);
    ASSERT_EQ(host.knownPluginList.getNumTypes(), 1);
    EXPECT_EQ(host.knownPluginList.getTypes()[0].createIdentifierString(), identifier);
}

TEST(PluginScanner, ChangesMadeElsewhereAreStored)
{
    auto e = makeHostingEngine(currentTestName());
    ScanningHost host(*e);

    // As the application's plug-in list component does when the user removes or adds entries.
    juce::PluginDescription description;
    description.name = "Added Elsewhere";
    description.pluginFormatName = "VST3";
    description.fileOrIdentifier = "/somewhere/Added Elsewhere.vst3";
    host.knownPluginList.addType(description);

    // Reads the settings afresh on each call, so it can be polled. A missing entry counts as not
    // stored.
    auto isStored = [&] {
        auto stored = e->getApplicationSettings().getXmlValue(engine::PluginManager::knownPluginListKey);
        return stored != nullptr && stored->toString().contains("Added Elsewhere");
    };
    // The list announces changes asynchronously, so nothing is saved until messages are delivered.
    EXPECT_TRUE(runMessageLoopUntil(isStored));

    host.knownPluginList.clear();
    // Emptying the list must be stored too, or the removed entry would return with the next
    // engine.
    EXPECT_TRUE(runMessageLoopUntil([&] { return !isStored(); }));
}

TEST(PluginScanner, AFileThatCrashedTheLastScanIsSkippedFromThenOn)
{
    const auto bundle = getGainFixtureBundle();
    {
        auto e = makeHostingEngine(currentTestName());
        ScanningHost host(*e);
        // The mark a scan leaves behind when loading this file took the process down.
        ASSERT_TRUE(host.scanner.getDeadMansPedalFile().replaceWithText(bundle.getFullPathName()));

        auto outcome = host.scanner.scan(getFixtureFolders());

        EXPECT_EQ(host.knownPluginList.getNumTypes(), 0);
        // The marked file counts as skipped, while the broken bundle is still tried and counts as
        // failed. One bad file does not stop the scan of the others.
        EXPECT_EQ(outcome.skippedFiles, pathsOf({bundle}));
        EXPECT_EQ(outcome.failedFiles, pathsOf({getBrokenFixtureBundle()}));
        EXPECT_TRUE(host.knownPluginList.getBlacklistedFiles().contains(bundle.getFullPathName()));
    }

    // The blacklisting is stored with the list, so a later scan skips the file too.
    auto e = makeHostingEngine(currentTestName());
    ScanningHost host(*e);
    // No mark is written for this engine; the skip rests on the blacklist loaded from the
    // settings.
    auto outcome = host.scanner.scan(getFixtureFolders());
    EXPECT_EQ(host.knownPluginList.getNumTypes(), 0);
    EXPECT_EQ(outcome.skippedFiles, pathsOf({bundle}));
}

} // namespace

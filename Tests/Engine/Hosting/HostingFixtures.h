#pragma once

#include <Engine/engine.h>
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace halden::test
{

/** The VST3 fixtures built with the tests: a working stereo gain and a bundle that cannot load. */
inline juce::File getGainFixtureBundle() { return juce::File(HALDEN_FIXTURE_GAIN_VST3); }
inline juce::File getBrokenFixtureBundle() { return juce::File(HALDEN_FIXTURE_BROKEN_VST3); }

/** The two folders holding the fixtures, and nothing else. */
inline juce::FileSearchPath getFixtureFolders()
{
    juce::FileSearchPath folders;
    folders.add(getGainFixtureBundle().getParentDirectory());
    folders.add(getBrokenFixtureBundle().getParentDirectory());
    return folders;
}

/** An engine whose settings and caches are its own, so tests in one run never share them. */
inline std::unique_ptr<engine::Engine> makeHostingEngine(const juce::String& applicationName)
{
    return std::make_unique<engine::Engine>(std::make_unique<engine::PropertyStorage>(applicationName),
                                            std::make_unique<engine::UIBehaviour>(),
                                            std::make_unique<engine::EngineBehaviour>());
}

/** The small LV2 reverb that scripts/setup installs from the distribution, found by scanning the
    LV2 folders; nothing when it is not installed. */
inline std::optional<juce::PluginDescription> scanForDistributionReverb(engine::PluginManager& plugins)
{
    plugins.pluginScanner.scanLv2();
    for (const auto& type : plugins.knownPluginList.getTypes())
        if (type.name == "Dragonfly Room Reverb")
            return type;
    return {};
}

inline juce::String currentTestName()
{
    return juce::String("Hosting_") + testing::UnitTest::GetInstance()->current_test_info()->name();
}

} // namespace halden::test

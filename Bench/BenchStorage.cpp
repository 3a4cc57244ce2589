/*
 * Redirects the engine's cache and settings folders into subfolders of one given folder, each
 * created when asked for. The engine made here owns its storage, so the folder should be deleted
 * only after the engine is gone.
 */
#include "BenchStorage.h"

namespace halden::bench
{

BenchStorage::BenchStorage(const juce::File& f) : engine::PropertyStorage("HaldenBench"), folder(f) {}

juce::File BenchStorage::getAppCacheFolder()
{
    auto cache = folder.getChildFile("cache");
    cache.createDirectory();
    return cache;
}

juce::File BenchStorage::getAppPrefsFolder()
{
    auto prefs = folder.getChildFile("settings");
    prefs.createDirectory();
    return prefs;
}

std::unique_ptr<engine::Engine> BenchStorage::makeEngine(const juce::File& folder)
{
    return std::make_unique<engine::Engine>(std::make_unique<BenchStorage>(folder),
                                            std::make_unique<engine::UIBehaviour>(),
                                            std::make_unique<engine::EngineBehaviour>());
}

} // namespace halden::bench

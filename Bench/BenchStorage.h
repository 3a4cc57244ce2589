#pragma once

#include <Engine/engine.h>

namespace halden::bench
{

/** Settings and caches of a benchmark's engine inside a folder of the benchmark's own, so that
    each run starts without the caches of an earlier one (or of another benchmark running beside
    it) and leaves nothing behind when the folder goes. */
class BenchStorage : public engine::PropertyStorage
{
public:
    explicit BenchStorage(const juce::File& folder);

    juce::File getAppCacheFolder() override;
    juce::File getAppPrefsFolder() override;

    /** A fresh engine whose settings and caches live in the folder. */
    static std::unique_ptr<engine::Engine> makeEngine(const juce::File& folder);

private:
    juce::File folder;
};

} // namespace halden::bench

#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace engine
{

/** A file's waveform as ThumbnailBuilder writes it, read in place from the block that holds it:
    nothing is copied or parsed per level, so loading one costs little more than reading its
    bytes. A coarser summary of every run of summaryLength levels, made once, lets a view of a
    whole long file take each column's extremes without visiting all of its levels.
    Immutable, so it is shared between threads without a lock.
*/
class ThumbnailLevels
{
public:
    /** Null unless the block is well-formed for this resolution. */
    static std::shared_ptr<const ThumbnailLevels> fromBlock(juce::MemoryBlock, int samplesPerThumbSample);

    int getNumChannels() const { return numChannels; }
    juce::int64 getTotalSamples() const { return totalSamples; }
    double getSampleRate() const { return sampleRate; }
    int getSamplesPerThumbSample() const { return samplesPerThumbSample; }
    int getNumThumbSamples() const { return numThumbSamples; }
    double getTotalLength() const { return (double) totalSamples / sampleRate; }

    /** The lowest minimum and highest maximum of one channel over the thumbnail samples first
        to last, both included and the last limited to the end, as the framework's thumbnail
        takes them; (1, 0), which draws nothing, when there are none.
    */
    void getMinMax(int channel, int first, int last, juce::int8& min, juce::int8& max) const;

    /** The whole block, as ThumbnailBuilder wrote it. */
    const juce::MemoryBlock& getData() const { return data; }

    static constexpr int summaryLength = 16;

private:
    ThumbnailLevels(juce::MemoryBlock, int samplesPerThumbSample);
    void buildSummary();
    static void scan(const juce::int8* pairs, int stride, int count, juce::int8& low, juce::int8& high);

    const juce::MemoryBlock data;
    const juce::int8* levels = nullptr;
    std::vector<juce::int8> summary;
    int samplesPerThumbSample = 0, numThumbSamples = 0, numChannels = 0;
    juce::int64 totalSamples = 0;
    double sampleRate = 0.0;
};

} // namespace engine

/*
 * Checks a block that ThumbnailBuilder wrote and wraps it for reading in place, as pairs of lowest
 * and highest level interleaved by channel. fromBlock is the way in: a malformed block ends there,
 * so the constructor can read the header without checks of its own. Construction also builds the
 * summary, which getMinMax relies on and nothing changes afterwards.
 */
#include "Engine/thumbnails/ThumbnailLevels.h"

#include "Engine/thumbnails/ThumbnailBuilder.h"

namespace engine
{

std::shared_ptr<const ThumbnailLevels> ThumbnailLevels::fromBlock(juce::MemoryBlock block, int samplesPerThumbSample)
{
    if (!ThumbnailBuilder::isWellFormed(block, samplesPerThumbSample))
        return nullptr;

    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<const ThumbnailLevels>(new ThumbnailLevels(std::move(block), samplesPerThumbSample));
}

ThumbnailLevels::ThumbnailLevels(juce::MemoryBlock block, int samplesPer)
    : data(std::move(block)), samplesPerThumbSample(samplesPer)
{
    // Reads from the member, as the parameter has been moved from; false keeps the stream from
    // copying the bytes.
    juce::MemoryInputStream in(data, false);
    in.skipNextBytes(8);
    totalSamples = in.readInt64();
    in.skipNextBytes(8);
    numThumbSamples = in.readInt();
    numChannels = in.readInt();
    sampleRate = in.readInt();
    levels = static_cast<const juce::int8*>(data.getData()) + ThumbnailBuilder::headerBytes;
    buildSummary();
}

void ThumbnailLevels::buildSummary()
{
    const auto stride = 2 * numChannels;
    // Rounded up, so a short last run gets an entry too: 33 levels make 3 runs, the last with a
    // single level.
    const auto numRuns = (numThumbSamples + summaryLength - 1) / summaryLength;
    summary.resize((size_t) (numRuns * stride));

    for (int run = 0; run < numRuns; ++run)
    {
        const auto first = run * summaryLength;
        const auto count = juce::jmin(summaryLength, numThumbSamples - first);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            juce::int8 low = 127, high = -128;
            scan(levels + first * stride + 2 * channel, stride, count, low, high);
            summary[(size_t) (run * stride + 2 * channel)] = low;
            summary[(size_t) (run * stride + 2 * channel + 1)] = high;
        }
    }
}

void ThumbnailLevels::scan(const juce::int8* pairs, int stride, int count, juce::int8& low, juce::int8& high)
{
    for (; count > 0; --count, pairs += stride)
    {
        low = juce::jmin(low, pairs[0]);
        high = juce::jmax(high, pairs[1]);
    }
}

void ThumbnailLevels::getMinMax(int channel, int first, int last, juce::int8& min, juce::int8& max) const
{
    juce::int8 low = 127, high = -128;

    if (first >= 0)
    {
        const auto end = juce::jmin(last, numThumbSamples - 1) + 1;
        const auto stride = 2 * numChannels;
        auto* channelLevels = levels + 2 * channel;
        // Whole runs in the middle come from the summary; only the ragged ends are visited.
        const auto firstRun = (first + summaryLength - 1) / summaryLength, endRun = end / summaryLength;

        // For first 5 and end 40, run 1 comes from the summary and levels 5 to 15 and 32 to 39 are
        // scanned. For 5 to 20 no whole run fits, so the levels are scanned directly.
        if (firstRun < endRun)
        {
            scan(channelLevels + first * stride, stride, firstRun * summaryLength - first, low, high);
            scan(summary.data() + firstRun * stride + 2 * channel, stride, endRun - firstRun, low, high);
            scan(channelLevels + endRun * summaryLength * stride, stride, end - endRun * summaryLength, low, high);
        }
        else
            scan(channelLevels + first * stride, stride, end - first, low, high);
    }

    // The extremes start crossed, so they stay crossed if nothing was scanned: a negative first,
    // or one past the end, which makes the count negative.
    if (low <= high)
    {
        min = low;
        max = high;
    }
    else
    {
        min = 1;
        max = 0;
    }
}

} // namespace engine

#pragma once

#include "Engine/graph/PolyphaseFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace engine
{

/** Converts one continuous stereo stream, the graph's mix, from its own rate to the output
    rate. The source is pulled block by block through a callback as far as the filter needs,
    so output sample n is exactly the filtered source around its time: no latency, and no
    rounding drift however long the stream, since positions are kept as whole fractions of
    the rates' cycle.

    The two rates must share a short cycle (PolyphaseFilter::findCycleLength); prepare it off the
    audio thread, after which reset() and process() allocate nothing.
*/
class MixRateConverter
{
public:
    MixRateConverter(double sourceRate, double outputRate, int maximumOutputBlock);

    /** Where a converter stands in its streams: enough to tell which source blocks it asks for next. */
    struct Window
    {
        double startTime = 0.0;
        juce::int64 nextOutputSample = 0, firstSourceSample = 0;
        int available = 0;
    };

    /** The longest block the source is asked for at once. */
    int getMaximumSourceBlock() const { return maximumSourceBlock; }

    /** Starts again, with the next output sample at startTime (seconds). */
    void reset(double startTime) { window = startingAt(startTime); }

    /** Whether a block that starts at this time follows on from the last one. */
    bool continuesAt(double blockStartTime) const { return continues(window, blockStartTime); }

    /** Writes numSamples (at most the maximum block) frames into channels 0 and 1 of `output`.
        fillSource(buffer, startSample, numSamples, blockStartTime) writes channels 0 and 1 of
        that part of the buffer with the source stream of the block starting at that time.
    */
    template <typename FillSource>
    void process(juce::AudioBuffer<float>& output, int numSamples, FillSource&& fillSource)
    {
        auto needed = discardBefore(numSamples);
        forEachSourceBlock(window, needed,
                           [&](int count, double time) { fillSource(source, window.available, count, time); });
        convert(output, numSamples);
    }

    /** What process() would ask of the source, told ahead: calls request(numSamples, blockStartTime)
        for each source block that output blocks of these lengths, from this window on, ask for, in
        order, without converting anything. A render uses it to make the source ahead.
    */
    Window getWindow() const { return window; }
    Window startingAt(double startTime) const;
    bool continues(const Window&, double blockStartTime) const;

    template <typename Request> void planSourceBlocks(Window& plan, int numSamples, Request&& request) const
    {
        forEachSourceBlock(plan, moveWindow(plan, numSamples).needed, request);
        plan.nextOutputSample += numSamples;
    }

private:
    struct Move
    {
        int unneeded, needed;
    };

    /** Moves the window to the next block: drops the source it no longer reaches. */
    Move moveWindow(Window&, int numSamples) const;

    template <typename Visit> void forEachSourceBlock(Window& w, int needed, Visit&& visit) const
    {
        while (w.available < needed)
        {
            auto count = juce::jmin(maximumSourceBlock, needed - w.available);
            visit(count, getSourceTime(w, w.firstSourceSample + w.available));
            w.available += count;
        }
    }

    /** Drops the source samples that the block no longer reaches; answers how many it needs. */
    int discardBefore(int numSamples);
    void convert(juce::AudioBuffer<float>& output, int numSamples);
    double getSourceTime(const Window& w, juce::int64 sourceSample) const
    {
        return w.startTime + (double) sourceSample / sourceRate;
    }

    const double sourceRate, outputRate;
    const juce::int64 cycleLength, sourceSamplesPerCycle;
    const PolyphaseFilter filter;
    const int maximumOutputBlock, maximumSourceBlock;
    juce::AudioBuffer<float> source;
    Window window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MixRateConverter)
};

} // namespace engine

/*
 * Plays a snapshot as stereo blocks: it runs the audible track chains, sums them, converts the sum
 * if it was mixed at another rate, then applies master volume and edit fades. One index addresses
 * a track in the snapshot, the chains, the audible flags and the render buffers. Preparing comes
 * first, since it picks the mix rate and sizes the buffers. Single blocks pull the chains as they
 * go, while a batch render plans the source blocks, renders whole tracks ahead and then replays
 * their sum through the same conversion and finish.
 */
#include "Engine/graph/EditGraph.h"

#include "Engine/hub/Engine.h"

#include <map>

namespace engine
{

EditGraph::ReaderFactory EditGraph::directReaders(Engine& engine)
{
    // The factory keeps a reference to the engine, so the engine must outlive it.
    return [&engine](const juce::File& file) -> std::unique_ptr<juce::AudioFormatReader>
    {
        if (!file.existsAsFile())
            return nullptr;

        return engine.getAudioFileFormatManager().createCheckedReaderFor(file);
    };
}

EditGraph::EditGraph(EditSnapshot::Ptr s, const ReaderFactory& createReader)
    : snapshot(std::move(s)), audible(new std::atomic<bool>[snapshot->tracks.size()])
{
    for (size_t i = 0; i < snapshot->tracks.size(); ++i)
    {
        chains.push_back(std::make_unique<TrackChain>(snapshot->tracks[i], createReader));
        audible[i] = snapshot->tracks[i].audible;
    }
}

EditGraph::~EditGraph()
{
    release();
}

// Each clip read at normal speed votes for its source's rate with its length on the timeline. With
// 60 s at 44100 Hz and 20 s at 48000 Hz, a 48000 Hz output is mixed at 44100 Hz, provided the two
// rates share a cycle.
double EditGraph::chooseMixSampleRate(double outputRate) const
{
    std::map<double, double> secondsPerRate;

    for (auto& chain : chains)
        for (auto& clip : chain->getClipReaders())
            if (auto rate = clip->getSourceSampleRate(); rate > 0.0 && clip->getClip().readSpeed == 1.0)
                secondsPerRate[rate] += clip->getClip().time.getLength();

    // The output rate wins a tie, since it needs no conversion at all.
    auto best = outputRate;
    // Indexing adds the output rate with 0 seconds when no clip has it, so a graph without votes
    // stays at the output rate.
    auto bestSeconds = secondsPerRate[outputRate];

    // A rate without a positive cycle length is passed over, because the converter needs one.
    for (auto [rate, seconds] : secondsPerRate)
        if (seconds > bestSeconds && PolyphaseFilter::findCycleLength(rate, outputRate) > 0)
            std::tie(best, bestSeconds) = std::tie(rate, seconds);

    return best;
}

void EditGraph::prepare(double rate, int maximumBlockSize, double startTime, bool mixAtOutputRate)
{
    sampleRate = rate;
    blockSize = maximumBlockSize;
    auto mixSampleRate = mixAtOutputRate ? rate : chooseMixSampleRate(rate);
    mix.setSize(2, maximumBlockSize);
    auto mixBlockSize = maximumBlockSize;
    converter.reset();

    if (mixSampleRate != rate)
    {
        converter = std::make_unique<MixRateConverter>(mixSampleRate, rate, maximumBlockSize);
        converter->reset(startTime);
        // The chains will be asked for the converter's source blocks, not the output's, so they
        // are prepared for that length and rate.
        mixBlockSize = converter->getMaximumSourceBlock();
    }

    for (auto& chain : chains)
        chain->prepare(mixSampleRate, mixBlockSize, startTime);

    if (snapshot->masterVolume != nullptr)
        snapshot->masterVolume->initialiseForGraph({startTime, rate, maximumBlockSize});

    prepared = true;
}

void EditGraph::setTrackAudible(int trackIndex, bool isAudible)
{
    if (juce::isPositiveAndBelow(trackIndex, getNumTracks()))
        audible[(size_t) trackIndex] = isAudible;
}

void EditGraph::process(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                        bool isRendering)
{
    jassert(prepared && numSamples <= mix.getNumSamples() && output.getNumChannels() >= 2);

    mix.setSize(2, numSamples, false, false, true);

    if (converter == nullptr)
    {
        mixTracks(mix, 0, numSamples, blockStartTime, isRendering);
    }
    else
    {
        // After a jump the filter's window must start empty, or sound from before the seek would
        // blend into the new position.
        if (!converter->continuesAt(blockStartTime))
            converter->reset(blockStartTime);

        converter->process(mix, numSamples,
                           [this, isRendering](juce::AudioBuffer<float>& destination, int start, int count, double time)
                           { mixTracks(destination, start, count, time, isRendering); });
    }

    finishMix(output, startSample, numSamples, blockStartTime, isRendering, true);
}

// Works in two passes: the planned source blocks are rendered and summed into mixAhead, then the
// loop walks the output blocks and takes that sum piece by piece. With a block size of 512, 1000
// frames become blocks of 512 and 488.
void EditGraph::renderBlocks(juce::AudioBuffer<float>& output, int numSamples, double rangeStart,
                             juce::int64 firstFrame, ParallelChains* workers)
{
    jassert(prepared && numSamples <= maximumRenderBatch() && output.getNumChannels() >= 2);

    planSourceRequests(numSamples, rangeStart, firstFrame);
    // This position in mixAhead only moves forward, so the pieces must be taken in the order and
    // lengths of the plan.
    auto aheadFrame = 0;
    auto takeAhead = [this, &aheadFrame](juce::AudioBuffer<float>& destination, int start, int count)
    {
        for (int channel = 0; channel < 2; ++channel)
            destination.copyFrom(channel, start, mixAhead, channel, aheadFrame, count);
        aheadFrame += count;
    };
    renderTracksAhead(workers);

    for (int done = 0; done < numSamples; done += blockSize)
    {
        auto count = juce::jmin(blockSize, numSamples - done);
        auto time = getRenderBlockTime(rangeStart, firstFrame + done);
        mix.setSize(2, count, false, false, true);

        if (converter == nullptr)
        {
            takeAhead(mix, 0, count);
        }
        else
        {
            if (!converter->continuesAt(time))
                converter->reset(time);

            converter->process(mix, count,
                               [&](juce::AudioBuffer<float>& destination, int start, int sourceCount, double)
                               { takeAhead(destination, start, sourceCount); });
        }

        finishMix(output, done, count, time, true, true);
    }
}

void EditGraph::planSourceRequests(int numSamples, double rangeStart, juce::int64 firstFrame)
{
    sourceRequests.clear();
    // The plan is a copy of the converter's window, so planning leaves the converter where the
    // second pass must find it.
    auto plan = converter != nullptr ? converter->getWindow() : MixRateConverter::Window{};

    for (int done = 0; done < numSamples; done += blockSize)
    {
        auto count = juce::jmin(blockSize, numSamples - done);
        auto time = getRenderBlockTime(rangeStart, firstFrame + done);

        if (converter == nullptr)
        {
            sourceRequests.push_back({count, time});
            continue;
        }

        // Repeats the seek test of renderBlocks(); if the two decided differently, the planned
        // lengths would not match what the converter takes.
        if (!converter->continues(plan, time))
            plan = converter->startingAt(time);

        converter->planSourceBlocks(plan, count,
                                    [this](int sourceCount, double sourceTime) {
                                        sourceRequests.push_back({sourceCount, sourceTime});
                                    });
    }
}

void EditGraph::renderTracksAhead(ParallelChains* workers)
{
    auto total = 0;
    for (auto& request : sourceRequests)
        total += request.numSamples;

    tracksAhead.resize(chains.size());
    // One char per track lets tasks set neighbouring flags at the same time, which the packed bits
    // of a bool vector would not allow.
    trackSounded.assign(chains.size(), 0);
    for (auto& track : tracksAhead)
        track.setSize(2, total, false, false, true);

    runTasks(workers, (int) chains.size(), [this](int index) { renderTrackAhead((size_t) index); });

    // In track order, sample by sample, as mixTracks() sums them; slices of the stretch side by side.
    // The slices work on raw channel pointers taken here, since the buffers' own calls keep a flag
    // that the threads would share.
    mixAhead.setSize(2, total, false, false, true);
    float* mixChannels[2] = {mixAhead.getWritePointer(0), mixAhead.getWritePointer(1)};
    std::vector<const float*> trackChannels;
    // Left and right pointers alternate, so the summing loop starts at the channel's number and
    // steps by two. Tracks that did not render are left out, as their buffers may hold old
    // samples.
    for (size_t i = 0; i < chains.size(); ++i)
        if (trackSounded[i] != 0)
            for (int channel = 0; channel < 2; ++channel)
                trackChannels.push_back(tracksAhead[i].getReadPointer(channel));

    const auto numSlices = workers != nullptr ? renderSumSlices : 1;
    // Rounds up so that the slices cover every sample: 1001 samples in 8 slices give 126 each, and
    // the last slice starts at 882 with the remaining 119. A very short stretch leaves the later
    // slices empty.
    const auto sliceLength = (total + numSlices - 1) / numSlices;
    runTasks(workers, numSlices,
             [&](int slice)
             {
                 const auto first = slice * sliceLength;
                 const auto count = juce::jmin(sliceLength, total - first);
                 if (count <= 0)
                     return;

                 for (size_t channel = 0; channel < 2; ++channel)
                 {
                     auto* destination = mixChannels[channel] + first;
                     juce::FloatVectorOperations::clear(destination, count);
                     for (auto track = channel; track < trackChannels.size(); track += 2)
                         juce::FloatVectorOperations::add(destination, trackChannels[track] + first, count);
                 }
             });
}

// Both ways return only when every task has finished; callers rely on it, as they read the results
// straight afterwards.
void EditGraph::runTasks(ParallelChains* workers, int numTasks, const std::function<void(int)>& task)
{
    if (workers != nullptr)
        workers->run(numTasks, task);
    else
        for (int i = 0; i < numTasks; ++i)
            task(i);
}

void EditGraph::renderTrackAhead(size_t chainIndex)
{
    // The flag is read once per batch, so a mute never cuts a track halfway through the stretch.
    if (!audible[chainIndex])
        return;

    auto offset = 0;
    // A chain gets its blocks in stream order within one task, so state it carries between blocks
    // develops as it would in process().
    for (auto& request : sourceRequests)
    {
        const auto& trackAudio = chains[chainIndex]->process(request.numSamples, request.blockStartTime, true);
        for (int channel = 0; channel < 2; ++channel)
            tracksAhead[chainIndex].copyFrom(channel, offset, trackAudio, channel, 0, request.numSamples);
        offset += request.numSamples;
    }
    trackSounded[chainIndex] = 1;
}

void EditGraph::process(juce::AudioBuffer<float>& output, int numSamples, double blockStartTime, bool playClips,
                        TrackChain::LiveInput& liveInput) noexcept
{
    // Live input joins at the output rate, so this path does no conversion and needs a graph whose
    // mix rate equals it.
    jassert(prepared && converter == nullptr && numSamples <= mix.getNumSamples() && output.getNumChannels() >= 2);

    mix.setSize(2, numSamples, false, false, true);
    mix.clear();

    for (size_t i = 0; i < chains.size(); ++i)
        if (audible[i])
            if (auto* trackAudio = chains[i]->process(numSamples, blockStartTime, false, playClips, liveInput, (int) i))
                for (int channel = 0; channel < 2; ++channel)
                    mix.addFrom(channel, 0, *trackAudio, channel, 0, numSamples);

    finishMix(output, 0, numSamples, blockStartTime, false, playClips);
}

// Expects the block's sum at the start of mix and changes it in place. The result overwrites the
// output from startSample on; channels above the second are not touched.
void EditGraph::finishMix(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                          bool isRendering, bool withFades)
{
    if (auto* master = snapshot->masterVolume.get(); master != nullptr && master->isEnabled())
        master->applyToBuffer(
            {&mix, 0, numSamples, {blockStartTime, blockStartTime + numSamples / sampleRate}, true, isRendering});

    if (withFades)
        applyEditFades(numSamples, blockStartTime);

    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom(channel, startSample, mix, channel, 0, numSamples);
}

void EditGraph::mixTracks(juce::AudioBuffer<float>& destination, int startSample, int numSamples, double blockStartTime,
                          bool isRendering)
{
    // Clears only the asked part: the converter passes its own source buffer, where samples the
    // filter still needs stand before startSample.
    for (int channel = 0; channel < 2; ++channel)
        destination.clear(channel, startSample, numSamples);

    for (size_t i = 0; i < chains.size(); ++i)
    {
        if (!audible[i])
            continue;

        const auto& trackAudio = chains[i]->process(numSamples, blockStartTime, isRendering);

        for (int channel = 0; channel < 2; ++channel)
            destination.addFrom(channel, startSample, trackAudio, channel, 0, numSamples);
    }
}

void EditGraph::applyEditFades(int numSamples, double blockStartTime)
{
    auto fadeIn = snapshot->editFadeIn, fadeOut = snapshot->editFadeOut, length = snapshot->editLength;
    auto blockEnd = blockStartTime + numSamples / sampleRate;

    // Blocks that touch neither fade leave early, as do all blocks when both fade lengths are 0.
    if (!(fadeIn > 0.0 && blockStartTime < fadeIn) && !(fadeOut > 0.0 && blockEnd > length - fadeOut))
        return;

    // Where the fades overlap, their gains multiply. In a 10 s edit with a 4 s fade-out, the
    // sample at 9 s gets (10 - 9) / 4 = 0.25; past the end the quotient is negative and the limit
    // holds the gain at 0.
    for (int i = 0; i < numSamples; ++i)
    {
        auto time = blockStartTime + i / sampleRate;
        auto gain = 1.0;

        if (fadeIn > 0.0 && time < fadeIn)
            gain *= juce::jlimit(0.0, 1.0, time / fadeIn);

        if (fadeOut > 0.0 && time > length - fadeOut)
            gain *= juce::jlimit(0.0, 1.0, (length - time) / fadeOut);

        for (int channel = 0; channel < 2; ++channel)
            mix.setSample(channel, i, mix.getSample(channel, i) * (float) gain);
    }
}

void EditGraph::release()
{
    // Makes a second call do nothing, so the destructor can follow an explicit release().
    if (!prepared)
        return;

    for (auto& chain : chains)
        chain->release();

    if (snapshot->masterVolume != nullptr)
        snapshot->masterVolume->releaseFromGraph();

    prepared = false;
}

} // namespace engine

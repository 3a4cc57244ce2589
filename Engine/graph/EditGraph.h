#pragma once

#include "Engine/graph/MixRateConverter.h"
#include "Engine/graph/ParallelChains.h"
#include "Engine/graph/TrackChain.h"

namespace engine
{

class Engine;

/** A snapshot made playable at one rate and block size: every track chain, the sum of the
    audible tracks, the master volume and the edit fades. Renders and live playback pull blocks
    from it the same way.

    The tracks are mixed at the rate most of the clips' sources share (by length), so those
    clips are copied as they are and only the mix is resampled, once, to the output rate; clips
    of other rates or speeds are resampled on their own to the mix rate. The master volume and
    the edit fades run at the output rate. Blocks that do not follow on from the last one (a
    seek) start the conversion again.

    For a real-time player:
    - Build and prepare() a graph off the audio thread; process() then allocates nothing, takes
      no lock and never opens a file.
    - Give it a ReaderFactory whose readers a read-ahead thread feeds (juce::BufferingAudioReader
      on a juce::TimeSliceThread); directReaders() is for renders only.
    - To follow a structural change, prepare a graph of the new snapshot and publish it through
      an atomic pointer; release the old graph (and its snapshot) on the message thread once
      the audio thread has left it.
    - Mute and solo can change at once through setTrackAudible(); volume and parameter changes
      arrive through the plug-ins' own atomics.
    prepare() initialises the snapshot's plug-ins and release() (or the destructor)
    deinitialises them.
*/
class EditGraph
{
public:
    using ReaderFactory = TrackChain::ReaderFactory;

    /** Opens each file at once with the engine's read formats. */
    static ReaderFactory directReaders(Engine&);

    EditGraph(EditSnapshot::Ptr, const ReaderFactory&);
    ~EditGraph();

    /** With mixAtOutputRate the tracks are mixed at the output rate, as live input needs: it
        joins its track at the device's rate. */
    void prepare(double sampleRate, int maximumBlockSize, double startTime, bool mixAtOutputRate = false);

    /** Writes channels 0 and 1 of `output` from startSample on with the edit's sound of the
        block that starts at blockStartTime; numSamples is at most the prepared block size.
    */
    void process(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                 bool isRendering);

    /** Renders only: writes numSamples frames (up to maximumRenderBatch()) into channels 0 and 1
        of `output`, the same to the bit as process() would for consecutive blocks of the
        prepared size, the first of them being frame firstFrame of a render that starts at
        rangeStart. Each track renders the whole stretch at once, side by side on the workers
        when there are some (null: on the calling thread), and the tracks are summed in order.
    */
    void renderBlocks(juce::AudioBuffer<float>& output, int numSamples, double rangeStart, juce::int64 firstFrame,
                      ParallelChains* workers);
    int maximumRenderBatch() const { return blockSize * blocksPerRenderBatch; }

    /** Live playback of a graph prepared to mix at the output rate: each track's live input joins
        it ahead of its plug-ins and fader. While the transport stands (playClips false) only
        tracks with live input sound, and no edit fades.
    */
    void process(juce::AudioBuffer<float>& output, int numSamples, double blockStartTime, bool playClips,
                 TrackChain::LiveInput&) noexcept;

    /** Any thread; takes effect with the next block. */
    void setTrackAudible(int trackIndex, bool);
    int getNumTracks() const { return (int) chains.size(); }

    void release();

    const EditSnapshot& getSnapshot() const { return *snapshot; }

private:
    double chooseMixSampleRate(double outputRate) const;
    void mixTracks(juce::AudioBuffer<float>& destination, int startSample, int numSamples, double blockStartTime,
                   bool isRendering);
    void finishMix(juce::AudioBuffer<float>& output, int startSample, int numSamples, double blockStartTime,
                   bool isRendering, bool withFades);
    void applyEditFades(int numSamples, double blockStartTime);

    struct SourceRequest
    {
        int numSamples;
        double blockStartTime;
    };

    /** The mix blocks that process() would ask the tracks for over these output blocks. */
    void planSourceRequests(int numSamples, double rangeStart, juce::int64 firstFrame);
    void renderTracksAhead(ParallelChains* workers);
    void renderTrackAhead(size_t chainIndex);
    static void runTasks(ParallelChains* workers, int numTasks, const std::function<void(int)>& task);
    double getRenderBlockTime(double rangeStart, juce::int64 frame) const
    {
        return rangeStart + (double) frame / sampleRate;
    }

    static constexpr int blocksPerRenderBatch = 32;
    static constexpr int renderSumSlices = 8;

    EditSnapshot::Ptr snapshot;
    std::vector<std::unique_ptr<TrackChain>> chains;
    std::unique_ptr<std::atomic<bool>[]> audible;
    std::unique_ptr<MixRateConverter> converter;
    juce::AudioBuffer<float> mix;
    std::vector<SourceRequest> sourceRequests;
    std::vector<juce::AudioBuffer<float>> tracksAhead;
    std::vector<char> trackSounded;
    juce::AudioBuffer<float> mixAhead;
    double sampleRate = 0.0;
    int blockSize = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditGraph)
};

} // namespace engine

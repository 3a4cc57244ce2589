#pragma once

#include "Engine/graph/AudioClipReader.h"

namespace engine
{

/** One track of a prepared graph: its clips and its live input summed into a stereo buffer, then
    its enabled plug-ins in list order. process() allocates nothing.
*/
class TrackChain
{
public:
    using ReaderFactory = std::function<std::unique_ptr<juce::AudioFormatReader>(const juce::File&)>;

    /** Audio that joins a track ahead of its plug-ins, as a monitored input does. Audio thread. */
    struct LiveInput
    {
        virtual ~LiveInput() = default;
        /** Adds this block's live audio for the graph's track at trackIndex; false when it has none. */
        virtual bool addTo(int trackIndex, juce::AudioBuffer<float>&, int numSamples) noexcept = 0;
    };

    TrackChain(const EditSnapshot::TrackSnapshot&, const ReaderFactory&);
    ~TrackChain();

    /** Allocates, and initialises the plug-ins. Not on the audio thread. */
    void prepare(double sampleRate, int maximumBlockSize, double startTime);

    /** Renders one block into the chain's own buffer and answers it (numSamples long). */
    const juce::AudioBuffer<float>& process(int numSamples, double blockStartTime, bool isRendering);

    /** The same with the track's live input added before the plug-ins; without the clips when
        the transport stands. Answers null, having run nothing, when neither gave any audio.
    */
    const juce::AudioBuffer<float>* process(int numSamples, double blockStartTime, bool isRendering, bool playClips,
                                            LiveInput&, int trackIndex) noexcept;

    /** Deinitialises the plug-ins. */
    void release();

    const std::vector<std::unique_ptr<AudioClipReader>>& getClipReaders() const { return clips; }

private:
    void addClips(int numSamples, double blockStartTime);
    void runPlugins(int numSamples, double blockStartTime, bool isRendering);

    const EditSnapshot::TrackSnapshot& track;
    std::vector<std::unique_ptr<AudioClipReader>> clips;
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackChain)
};

} // namespace engine

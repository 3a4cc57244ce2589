#pragma once

#include "Engine/graph/AudioClipReader.h"

namespace engine
{

/** One track of a prepared graph: its clips summed into a stereo buffer, then its enabled
    plug-ins in list order. process() allocates nothing.
*/
class TrackChain
{
public:
    using ReaderFactory = std::function<std::unique_ptr<juce::AudioFormatReader>(const juce::File&)>;

    TrackChain(const EditSnapshot::TrackSnapshot&, const ReaderFactory&);
    ~TrackChain();

    /** Allocates, and initialises the plug-ins. Not on the audio thread. */
    void prepare(double sampleRate, int maximumBlockSize, double startTime);

    /** Renders one block into the chain's own buffer and answers it (numSamples long). */
    const juce::AudioBuffer<float>& process(int numSamples, double blockStartTime, bool isRendering);

    /** Deinitialises the plug-ins. */
    void release();

    const std::vector<std::unique_ptr<AudioClipReader>>& getClipReaders() const { return clips; }

private:
    const EditSnapshot::TrackSnapshot& track;
    std::vector<std::unique_ptr<AudioClipReader>> clips;
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackChain)
};

} // namespace engine

#pragma once

#include "Engine/graph/EditSnapshot.h"
#include "Engine/graph/PolyphaseFilter.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace engine
{

/** Plays one clip of a snapshot into a stereo buffer: maps timeline time to file time, reads
    the file (a mono file feeds both channels, a single active channel is centred, anything
    outside the file is silence), resamples to the output rate with a windowed sinc (which also
    gives varispeed; a mono source is filtered once for both sides), and applies the fades, the
    clip gain and the pan. Only the part of a window that lies inside the file is read, however
    far beyond its end the clip's offset points.

    Where file and output rates match and the speed is 1 the samples are copied as they are,
    so an untouched clip renders bit-true.

    prepare() allocates and may block; addTo() allocates nothing and only reads from its
    reader, so on the audio thread give it a reader that a read-ahead thread feeds (for
    example a juce::BufferingAudioReader). A clip without a reader is silent.
*/
class AudioClipReader
{
public:
    AudioClipReader(const EditSnapshot::ClipSnapshot&, std::unique_ptr<juce::AudioFormatReader>);
    ~AudioClipReader();

    void prepare(double outputSampleRate, int maximumBlockSize);

    /** Adds the clip's part of the block that starts at blockStartTime (timeline seconds). */
    void addTo(juce::AudioBuffer<float>& destination, int numSamples, double blockStartTime);

    const EditSnapshot::ClipSnapshot& getClip() const { return clip; }

    /** The rate of the file as it is read, or 0 when the clip has no reader. */
    double getSourceSampleRate() const { return reader != nullptr ? reader->sampleRate : 0.0; }

private:
    struct Span
    {
        int begin = 0, end = 0;
    };

    Span findActiveSpan(int numSamples, double blockStartTime) const;
    double sourcePositionAt(double editTime) const;
    void readSource(double firstSample, int numSamples);
    void copySamples(double firstSample, Span);
    void interpolateSamples(double firstPosition, Span);
    /** Whether a fade changes the gain at this time: a fade-in before its end, a fade-out after its start. */
    bool isFadingAt(double time) const;
    void applyGainsAndAdd(juce::AudioBuffer<float>& destination, Span, double blockStartTime);

    const EditSnapshot::ClipSnapshot clip;
    std::unique_ptr<juce::AudioFormatReader> reader;
    std::unique_ptr<PolyphaseFilter> filter;
    double outputRate = 0.0, sourceStep = 1.0;
    int leftSourceChannel = 0, rightSourceChannel = 0;
    juce::AudioBuffer<float> sourceBlock, clipBlock;
    std::vector<float> taps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioClipReader)
};

} // namespace engine

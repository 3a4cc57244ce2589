/*
 * Renders one clip into a stereo block. For each block addTo finds the output samples the clip
 * covers, turns the first of them into a file position, and fills clipBlock either by straight
 * copy or by interpolation; both ways fetch the file through readSource into sourceBlock. The
 * gains are applied last, while adding to the destination. prepare must come before addTo and
 * again when the rate or block size grows, since it sizes the shared buffers and builds the
 * filter.
 */
#include "Engine/graph/AudioClipReader.h"

namespace engine
{

namespace
{
// Below this the position counts as a whole sample, so rounding error never blurs a copy.
constexpr double wholeSampleTolerance = 1.0e-4;
// Keeps rounding error from pushing an edge one sample late: 480.00000001 still gives index 480,
// where a bare ceil would give 481.
constexpr double edgeTolerance = 1.0e-7;

int firstIndexAtOrAfter(double sampleIndex, int numSamples)
{
    return juce::jlimit(0, numSamples, (int) std::ceil(sampleIndex - edgeTolerance));
}
} // namespace

AudioClipReader::AudioClipReader(const EditSnapshot::ClipSnapshot& c, std::unique_ptr<juce::AudioFormatReader> r)
    : clip(c), reader(std::move(r))
{
    // A reader without channels or a positive rate is dropped here, so later code needs to test
    // only for null.
    if (reader != nullptr && (reader->numChannels == 0 || reader->sampleRate <= 0.0))
        reader.reset();

    if (reader == nullptr)
        return;

    // With both sides active a stereo file maps to channels 0 and 1. With only the left active
    // both sides read 0, with only the right both read 1. A mono file has just channel 0.
    auto stereoFile = reader->numChannels > 1;
    leftSourceChannel = stereoFile && !clip.leftActive ? 1 : 0;
    rightSourceChannel = stereoFile && clip.rightActive ? 1 : 0;
}

AudioClipReader::~AudioClipReader() = default;

void AudioClipReader::prepare(double outputSampleRate, int maximumBlockSize)
{
    outputRate = outputSampleRate;

    if (reader == nullptr)
        return;

    // Source samples to advance per output sample: a 44100 Hz file at speed 1 and 48000 Hz output
    // gives 0.91875.
    sourceStep = clip.readSpeed * reader->sampleRate / outputRate;
    filter = std::make_unique<PolyphaseFilter>(sourceStep, PolyphaseFilter::densePhases);
    taps.resize((size_t) filter->getNumTaps());

    // Room for the source samples a full block spans plus the filter's reach around them, so that
    // addTo never has to allocate.
    auto maximumSourceSamples = (int) std::ceil(maximumBlockSize * sourceStep) + filter->getNumTaps() + 4;
    sourceBlock.setSize(reader->numChannels > 1 ? 2 : 1, maximumSourceSamples);
    clipBlock.setSize(2, maximumBlockSize);
}

double AudioClipReader::sourcePositionAt(double editTime) const
{
    // The offset is scaled by the speed as well. A clip starting at 10 s with offset 2 s, at speed
    // 1 and 48000 Hz, is at sample 144000 when the timeline is at 11 s.
    return (editTime - clip.time.getStart() + clip.offset) * clip.readSpeed * reader->sampleRate;
}

AudioClipReader::Span AudioClipReader::findActiveSpan(int numSamples, double blockStartTime) const
{
    // The end is exclusive and rounded like the beginning, so a clip that ends where the next one
    // starts neither overlaps it nor leaves a gap.
    return {firstIndexAtOrAfter((clip.time.getStart() - blockStartTime) * outputRate, numSamples),
            firstIndexAtOrAfter((clip.time.getEnd() - blockStartTime) * outputRate, numSamples)};
}

void AudioClipReader::addTo(juce::AudioBuffer<float>& destination, int numSamples, double blockStartTime)
{
    if (reader == nullptr)
        return;

    jassert(numSamples <= clipBlock.getNumSamples());
    auto span = findActiveSpan(numSamples, blockStartTime);

    // A clip wholly before or after the block has both edges clamped to the same index.
    if (span.end <= span.begin)
        return;

    auto firstPosition = sourcePositionAt(blockStartTime + span.begin / outputRate);

    // Wholly beyond the file's end (or past any number): silence, with nothing to read.
    if (!(firstPosition < (double) reader->lengthInSamples + filter->getHalfWidth()))
        return;

    auto nearestSample = std::round(firstPosition);

    // Equal rates at speed 1 give a step of exactly 1.0. A clip that starts between two samples
    // still needs the filter.
    if (sourceStep == 1.0 && std::abs(firstPosition - nearestSample) < wholeSampleTolerance)
        copySamples(nearestSample, span);
    else
        interpolateSamples(firstPosition, span);

    applyGainsAndAdd(destination, span, blockStartTime);
}

void AudioClipReader::readSource(double firstSample, int numSamples)
{
    jassert(numSamples <= sourceBlock.getNumSamples());
    // Whatever the read below does not cover, before the file's start or after its end, stays
    // silent.
    sourceBlock.clear(0, numSamples);

    // Clipped in floating point first: a far offset must never reach the reader's int counts.
    auto begin = juce::jlimit(0.0, (double) reader->lengthInSamples, firstSample);
    auto end = juce::jlimit(0.0, (double) reader->lengthInSamples, firstSample + numSamples);

    if (end <= begin)
        return;

    // Asking for 100 samples from -10 gives begin 0 and end 90: 90 samples are read and placed
    // after 10 silent ones.
    auto inside = (int) (end - begin);
    auto skipped = (int) (begin - firstSample);
    auto* channels = sourceBlock.getArrayOfWritePointers();
    // With a one-channel block both pointers are the same; the count passed to read() makes it use
    // only the first.
    float* starts[2] = {channels[0] + skipped, channels[sourceBlock.getNumChannels() - 1] + skipped};

    // A failed read may have written part of the block, so all of it is silenced.
    if (!reader->read(starts, sourceBlock.getNumChannels(), (juce::int64) begin, inside))
        sourceBlock.clear(0, numSamples);
}

void AudioClipReader::copySamples(double firstSample, Span span)
{
    auto count = span.end - span.begin;
    readSource(firstSample, count);

    clipBlock.copyFrom(0, span.begin, sourceBlock, leftSourceChannel, 0, count);
    clipBlock.copyFrom(1, span.begin, sourceBlock, rightSourceChannel, 0, count);
}

void AudioClipReader::interpolateSamples(double firstPosition, Span span)
{
    auto halfWidth = filter->getHalfWidth();
    auto numTaps = filter->getNumTaps();
    auto lastPosition = firstPosition + (span.end - span.begin - 1) * sourceStep;
    // The first sample under the filter for the first position. With a half width of 16 and
    // position 100.25 it is 85, which becomes index 0 of sourceBlock.
    auto windowStart = std::floor(firstPosition) - halfWidth + 1;
    auto windowLength = (int) (std::floor(lastPosition) + halfWidth - windowStart + 1);
    readSource(windowStart, windowLength);

    auto* left = sourceBlock.getReadPointer(leftSourceChannel);
    auto* right = sourceBlock.getReadPointer(rightSourceChannel);
    auto* outLeft = clipBlock.getWritePointer(0);
    auto* outRight = clipBlock.getWritePointer(1);
    auto bothSidesAlike = leftSourceChannel == rightSourceChannel;

    for (int i = span.begin; i < span.end; ++i)
    {
        // Computed from the index rather than summed step by step, so rounding error does not
        // build up over the block.
        auto position = firstPosition + (i - span.begin) * sourceStep;
        auto whole = std::floor(position);
        filter->interpolateTaps(position - whole, taps.data());

        auto first = (int) (whole - halfWidth + 1 - windowStart);
        outLeft[i] = PolyphaseFilter::apply(taps.data(), left + first, numTaps);
        outRight[i] = bothSidesAlike ? outLeft[i] : PolyphaseFilter::apply(taps.data(), right + first, numTaps);
    }
}

bool AudioClipReader::isFadingAt(double time) const
{
    return (clip.fadeIn > 0.0 && time - clip.time.getStart() < clip.fadeIn) ||
           (clip.fadeOut > 0.0 && clip.time.getEnd() - time < clip.fadeOut);
}

// Adds to what the destination already holds, and needs it to have two channels.
void AudioClipReader::applyGainsAndAdd(juce::AudioBuffer<float>& destination, Span span, double blockStartTime)
{
    // Pan only turns down the opposite side: 0.5 gives left 0.5 and right 1. In the centre both
    // stay at 1, which leaves copied samples unaltered.
    auto panLeft = clip.pan > 0.0f ? 1.0f - clip.pan : 1.0f;
    auto panRight = clip.pan < 0.0f ? 1.0f + clip.pan : 1.0f;
    auto* left = clipBlock.getReadPointer(0);
    auto* right = clipBlock.getReadPointer(1);
    auto* outLeft = destination.getWritePointer(0);
    auto* outRight = destination.getWritePointer(1);

    // Testing the two ends is enough: a fade-in past by the first sample is past for the rest, and
    // a fade-out not begun by the last has not begun earlier.
    if (span.end > span.begin && !isFadingAt(blockStartTime + span.begin / outputRate) &&
        !isFadingAt(blockStartTime + (span.end - 1) / outputRate))
    {
        // Both fades lie outside the span: the same sums as below, without the time of each sample.
        const auto gain = clip.gain;
        for (int i = span.begin; i < span.end; ++i)
        {
            outLeft[i] += left[i] * gain * panLeft;
            outRight[i] += right[i] * gain * panRight;
        }
        return;
    }

    for (int i = span.begin; i < span.end; ++i)
    {
        auto time = blockStartTime + i / outputRate;
        auto gain = clip.gain;

        // Half a second into a 2 s fade-in the factor is 0.25. The limit matters at the edge,
        // where the tolerance can admit a sample slightly before the clip's start. Where both
        // fades overlap, their factors multiply.
        if (clip.fadeIn > 0.0 && time - clip.time.getStart() < clip.fadeIn)
            gain *= (float) juce::jlimit(0.0, 1.0, (time - clip.time.getStart()) / clip.fadeIn);

        if (clip.fadeOut > 0.0 && clip.time.getEnd() - time < clip.fadeOut)
            gain *= (float) juce::jlimit(0.0, 1.0, (clip.time.getEnd() - time) / clip.fadeOut);

        outLeft[i] += left[i] * gain * panLeft;
        outRight[i] += right[i] * gain * panRight;
    }
}

} // namespace engine

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>

namespace halden::test
{

/** Signals for exercising audio effects, every channel alike unless said otherwise. */
juce::AudioBuffer<float> makeSine(double frequencyHz, double sampleRate, int numSamples, int numChannels,
                                  float amplitude = 0.5f);
juce::AudioBuffer<float> makeImpulse(int numSamples, int numChannels, int position = 0, float amplitude = 1.0f);
juce::AudioBuffer<float> makeNoise(int numSamples, int numChannels, float amplitude = 0.5f, juce::int64 seed = 1);

/** A square wave whose level is constant in magnitude: +level, -level, ..., so a peak detector
    sees exactly the level. */
juce::AudioBuffer<float> makeSquare(double frequencyHz, double sampleRate, int numSamples, int numChannels,
                                    float level);

/** The amplitude of the component at frequencyHz in a stretch of samples, by correlation with a
    complex exponential; exact for a steady sine over whole periods. */
double sineAmplitude(const float* samples, int numSamples, double frequencyHz, double sampleRate);

/** The frequency of a tone from the spacing of its rising zero crossings. */
double zeroCrossingFrequency(const float* samples, int numSamples, double sampleRate);

bool allFinite(const juce::AudioBuffer<float>&);

/** The largest absolute difference between two buffers of the same shape. */
float maxDifference(const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>&);

/** Calls process(buffer, start, count) over the whole buffer in blocks whose sizes cycle through
    the pattern. Allocates nothing, so it may run inside an allocation check. */
template <typename Process>
void processInBlocks(juce::AudioBuffer<float>& buffer, std::initializer_list<int> blockSizes, Process&& process)
{
    auto next = blockSizes.begin();

    for (int start = 0; start < buffer.getNumSamples();)
    {
        const auto count = juce::jmin(*next, buffer.getNumSamples() - start);
        process(buffer, start, count);
        start += count;
        if (++next == blockSizes.end())
            next = blockSizes.begin();
    }
}

} // namespace halden::test

/*
 * Chains three pull-driven sources, so a block asked of `resampler` draws through `doubler` from
 * the reader.
 */
#include "Core/TwoStepResampler.h"

namespace Orvantis
{

TwoStepResampler::TwoStepResampler(juce::AudioFormatReader& reader, double targetSampleRate, int maximumBlockSize)
    : readerSource(&reader, false), doubler(&readerSource, false, numChannels), resampler(&doubler, false, numChannels)
{
    doubler.setResamplingRatio(0.5);
    // Double-rate frames taken per output frame: 44100 Hz to 48000 Hz gives 88200 / 48000 =
    // 1.8375. Both ratios are set before prepareToPlay(), which scales the block size it passes
    // down by them.
    resampler.setResamplingRatio(juce::jmax(0.0, 2.0 * reader.sampleRate / targetSampleRate));
    resampler.prepareToPlay(maximumBlockSize, targetSampleRate);
}

TwoStepResampler::~TwoStepResampler()
{
    resampler.releaseResources();
}

void TwoStepResampler::readNextBlock(juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    resampler.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, startSample, numSamples));
}

} // namespace Orvantis

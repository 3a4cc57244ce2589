#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace halden::test
{

/** A generated test signal: one sine per channel. */
struct SineSignal
{
    double sampleRate = 48000.0;
    std::vector<double> channelFrequencies{440.0};
    int numSamples = 48000;
    float amplitude = 0.5f;
    int bitsPerSample = 16;
};

/** Writes the signal with the format chosen by the file's extension (".wav", ".flac", ".aiff"). */
bool writeSineFile(const juce::File&, const SineSignal&);

/** The whole file, decoded by our readers; an empty buffer when it cannot be read. */
struct DecodedAudio
{
    double sampleRate = 0.0;
    juce::AudioBuffer<float> samples;
};

DecodedAudio readAudioFile(const juce::File&);

/** Zero crossings per second of one channel, a robust measure of a sine's frequency after resampling. */
double estimateFrequency(const juce::AudioBuffer<float>&, int channel, double sampleRate);

/** What the independent tool sox reports of a file; `ok` false when it could not read it. */
struct SoxInfo
{
    bool ok = false;
    int sampleRate = 0, channels = 0, bitsPerSample = 0;
    juce::int64 numSamples = 0;
};

SoxInfo runSoxi(const juce::File&);

} // namespace halden::test

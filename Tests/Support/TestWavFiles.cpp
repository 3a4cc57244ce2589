/*
 * Synthesises test signals in memory and saves them as WAV files. write() resolves a name in the
 * temporary folder and reports failure to the test, writeWav() does the file work for any path,
 * and generate() fills the samples.
 */
#include "Support/TestWavFiles.h"

#include <gtest/gtest.h>

namespace halden::test
{

WavSpec clipSourceSpec(int numChannels)
{
    WavSpec spec;
    spec.sampleRate = 8000.0;
    spec.lengthSeconds = 30.0;
    spec.numChannels = numChannels;
    return spec;
}

TestWavFiles::TestWavFiles()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-wavs", {}, false))
{
    folder.createDirectory();
}

TestWavFiles::~TestWavFiles()
{
    folder.deleteRecursively();
}

juce::File TestWavFiles::write(const juce::String& name, const WavSpec& spec) const
{
    auto file = folder.getChildFile(name);
    // An expectation does not stop the test, so the file is returned even when writing failed.
    EXPECT_TRUE(writeWav(file, spec)) << "could not write " << file.getFullPathName();
    return file;
}

void TestWavFiles::generate(juce::AudioBuffer<float>& buffer, const WavSpec& spec)
{
    // Seeded afresh for each call, so equal specs and buffer sizes give equal noise. The channels
    // draw from it in turn and so differ.
    juce::Random random(spec.seed);
    const auto phaseStep = juce::MathConstants<double>::twoPi * spec.frequencyHz / spec.sampleRate;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        // Channel 1 starts at the sine's peak; channels four apart match again.
        const auto channelPhase = channel * juce::MathConstants<double>::halfPi;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            switch (spec.signal)
            {
                case WavSpec::Signal::sine: samples[i] = spec.amplitude * (float) std::sin(i * phaseStep + channelPhase); break;
                case WavSpec::Signal::noise: samples[i] = spec.amplitude * (random.nextFloat() * 2.0f - 1.0f); break;
                case WavSpec::Signal::silence: samples[i] = 0.0f; break;
            }
        }
    }
}

bool TestWavFiles::writeWav(const juce::File& file, const WavSpec& spec)
{
    // The old file must go first, since an output stream would append to it.
    if (!file.getParentDirectory().createDirectory() || !file.deleteFile())
        return false;

    // Rounds, because a product such as 0.1 s times 44100 may fall just short of the whole number.
    auto numSamples = (int) std::llround(spec.lengthSeconds * spec.sampleRate);
    juce::AudioBuffer<float> buffer(spec.numChannels, numSamples);
    generate(buffer, spec);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream(file.createOutputStream());

    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), spec.sampleRate, (unsigned int) spec.numChannels, spec.bitsPerSample, {}, 0));

    // Without a writer the stream still belongs to `stream`, which closes it on return.
    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer(buffer, 0, numSamples);
}

} // namespace halden::test

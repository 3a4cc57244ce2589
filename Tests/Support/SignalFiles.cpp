/*
 * Writes sine files, decodes audio files and measures them, either from the decoded samples or
 * through the external soxi command. The functions share no state, and each builds its own format
 * manager where it needs one. A test can write a known signal, run it through the code under test,
 * then check the result with readAudioFile() and estimateFrequency(), or with runSoxi() as a
 * second opinion.
 */
#include "Support/SignalFiles.h"

namespace halden::test
{

bool writeSineFile(const juce::File& file, const SineSignal& signal)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());

    if (format == nullptr)
        return false;

    // A FileOutputStream appends to an existing file, so old contents have to go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    auto numChannels = (int) signal.channelFrequencies.size();
    std::unique_ptr<juce::AudioFormatWriter> writer(format->createWriterFor(
        stream.get(), signal.sampleRate, (unsigned int) numChannels, signal.bitsPerSample, {}, 0));

    if (writer == nullptr)
        return false;

    // Once created, the writer owns the stream. Before that point the unique_ptr still frees it
    // when no writer could be made.
    stream.release();
    juce::AudioBuffer<float> buffer(numChannels, signal.numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < signal.numSamples; ++i)
            buffer.setSample(channel, i,
                             signal.amplitude *
                                 (float) std::sin(juce::MathConstants<double>::twoPi *
                                                  signal.channelFrequencies[(size_t) channel] * i / signal.sampleRate));

    return writer->writeFromAudioSampleBuffer(buffer, 0, signal.numSamples);
}

DecodedAudio readAudioFile(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    DecodedAudio decoded;

    if (reader == nullptr)
        return decoded;

    decoded.sampleRate = reader->sampleRate;
    decoded.samples.setSize((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&decoded.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return decoded;
}

double estimateFrequency(const juce::AudioBuffer<float>& samples, int channel, double sampleRate)
{
    int crossings = 0;
    auto* data = samples.getReadPointer(channel);

    // A sample of exactly zero counts as positive, so passing through it is one crossing, not two.
    for (int i = 1; i < samples.getNumSamples(); ++i)
        if ((data[i - 1] < 0.0f) != (data[i] < 0.0f))
            ++crossings;

    // A sine crosses zero twice per cycle: about 880 crossings in 48000 samples at 48000 Hz give
    // 440.
    return crossings / 2.0 / (samples.getNumSamples() / sampleRate);
}

SoxInfo runSoxi(const juce::File& file)
{
    SoxInfo info;
    auto ask = [&file](const char* option)
    {
        juce::ChildProcess soxi;

        // Standard output only: sox warns on standard error about headers it still reads.
        if (!soxi.start(juce::StringArray{"soxi", option, file.getFullPathName()}, juce::ChildProcess::wantStdOut))
            return juce::String();

        auto output = soxi.readAllProcessOutput().trim();
        // A failed run becomes an empty string, which the callers below read as 0.
        return soxi.getExitCode() == 0 ? output : juce::String();
    };

    auto rate = ask("-r");
    // Only the rate query decides ok; the other fields stay 0 if their own query fails.
    info.ok = rate.isNotEmpty();
    info.sampleRate = rate.getIntValue();
    info.channels = ask("-c").getIntValue();
    info.bitsPerSample = ask("-b").getIntValue();
    info.numSamples = ask("-s").getLargeIntValue();
    return info;
}

} // namespace halden::test

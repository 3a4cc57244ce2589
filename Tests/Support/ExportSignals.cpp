/*
 * Generates audio buffers and pictures, writes them to disk and reads audio back, so that a test
 * can compare an export with a known source. Lengths are given in seconds and become frames in one
 * helper that the three signal makers share. The folder class owns the place on disk for as long
 * as it lives.
 */
#include "Support/ExportSignals.h"

namespace halden::test
{

namespace
{
juce::AudioBuffer<float> makeBuffer(int numChannels, double sampleRate, double seconds)
{
    // Rounds to the nearest frame: 0.0375 s at 44100 Hz is 1653.75 and becomes 1654.
    return juce::AudioBuffer<float>(numChannels, (int) std::llround(sampleRate * seconds));
}
} // namespace

juce::AudioBuffer<float> makeSine(int numChannels, double sampleRate, double seconds, double frequency, float amplitude)
{
    auto audio = makeBuffer(numChannels, sampleRate, seconds);
    const auto step = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    for (int channel = 0; channel < numChannels; ++channel)
        for (int frame = 0; frame < audio.getNumSamples(); ++frame)
            audio.setSample(channel, frame, amplitude * (float) std::sin(step * frame));
    return audio;
}

juce::AudioBuffer<float> makeNoise(int numChannels, double sampleRate, double seconds, float amplitude,
                                   juce::int64 seed)
{
    auto audio = makeBuffer(numChannels, sampleRate, seconds);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        // Seeding each channel by its index keeps its noise the same whatever the channel count; a
        // longer buffer only continues it.
        juce::Random random(seed + channel);
        for (int frame = 0; frame < audio.getNumSamples(); ++frame)
            audio.setSample(channel, frame, amplitude * (random.nextFloat() * 2.0f - 1.0f));
    }
    return audio;
}

// Values run from -0.5 to 0.499. Channel 1 at frame 600 gives 1200 % 1000 = 200, so -0.3. The
// product is taken in 64 bits so that long buffers cannot overflow it. Channel 0 repeats after
// 1000 frames, channel 1 after 500.
juce::AudioBuffer<float> makeRamp(int numChannels, double sampleRate, double seconds)
{
    auto audio = makeBuffer(numChannels, sampleRate, seconds);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int frame = 0; frame < audio.getNumSamples(); ++frame)
            audio.setSample(channel, frame, (float) ((juce::int64) frame * (channel + 1) % 1000) / 1000.0f - 0.5f);
    return audio;
}

bool writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    // FileOutputStream appends to an existing file, so the old one must go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer owns the stream once it has been created. Releasing earlier would leak the stream
    // when creation fails, and not releasing would delete it twice.
    stream.release();
    return writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readAudioFile(const juce::File& file, double* sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    // Set only after a successful read; on failure the caller's value stays as it was.
    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;
    return audio;
}

// Takes a name not yet in use, so files left by another run are not mixed in.
ExportTestFolder::ExportTestFolder()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("halden-export-test", {}, false))
{
    folder.createDirectory();
}

ExportTestFolder::~ExportTestFolder()
{
    folder.deleteRecursively();
}

bool writePicture(const juce::File& file, int width, int height, juce::Colour colour)
{
    juce::Image picture(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    // The image is created without clearing its pixels, so this fill is what defines them all.
    picture.clear(picture.getBounds(), colour);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, stream);
}

} // namespace halden::test

/*
 * Reads the source in blocks, pushes them through SoundTouch and writes the result until the
 * promised frame count is reached. Each input block is put and then drained, because SoundTouch
 * holds frames back and returns them in amounts that don't match the input. After the last block a
 * flush brings out what is still held, and silence fills any remaining gap. On failure or a stop
 * the file is closed and deleted.
 */
#include "Engine/stretch/ProxyGenerator.h"

#include <soundtouch/SoundTouch.h>

namespace engine
{

namespace
{
// Frames per read, and also the capacity of the scratch buffers, so no single put, receive or
// write may exceed it.
constexpr int blockSize = 8192;

/** Feeds SoundTouch planar blocks and writes what it gives back, up to the proxy's length. */
class StretchWriter
{
public:
    // `frames` is the exact length to write. It is counted down in write(), which makes it both a
    // limit for drain() and the target for padToLength().
    StretchWriter(juce::AudioFormatWriter& w, int channels, juce::int64 frames)
        : writer(w), numChannels(channels), framesLeft(frames), planar(channels, blockSize),
          interleaved((size_t) (channels * blockSize))
    {
    }

    void put(soundtouch::SoundTouch& stretcher, const juce::AudioBuffer<float>& block, int numFrames)
    {
        // SoundTouch wants interleaved samples: with two channels, frame 3 goes to indices 6 and
        // 7. The same buffer receives output later, which works because putSamples copies its
        // input.
        for (int i = 0; i < numFrames; ++i)
            for (int c = 0; c < numChannels; ++c)
                interleaved[(size_t) (i * numChannels + c)] = block.getSample(c, i);

        stretcher.putSamples(interleaved.data(), (unsigned int) numFrames);
    }

    // Takes output until SoundTouch has none ready, which is normal and not an error: early blocks
    // may yield nothing. False means the writer failed.
    bool drain(soundtouch::SoundTouch& stretcher)
    {
        for (;;)
        {
            auto received = (int) stretcher.receiveSamples(interleaved.data(), (unsigned int) blockSize);

            if (received == 0)
                return true;

            if (!write(received))
                return false;
        }
    }

    /** Pads with silence when SoundTouch gave a few frames less than the proxy's length. */
    bool padToLength()
    {
        // write() reads from this buffer, so clearing it once is enough for all the padding
        // blocks.
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);

        while (framesLeft > 0)
            if (!write((int) juce::jmin<juce::int64>(framesLeft, blockSize)))
                return false;

        return true;
    }

private:
    bool write(int numFrames)
    {
        // Frames beyond the promised length are dropped here. If 100 are left and 300 arrive, 100
        // are written, and later calls succeed without writing, so drain() can still empty
        // SoundTouch.
        auto toWrite = (int) juce::jmin<juce::int64>(framesLeft, numFrames);

        if (toWrite <= 0)
            return true;

        for (int i = 0; i < toWrite; ++i)
            for (int c = 0; c < numChannels; ++c)
                planar.setSample(c, i, interleaved[(size_t) (i * numChannels + c)]);

        framesLeft -= toWrite;
        return writer.writeFromAudioSampleBuffer(planar, 0, toWrite);
    }

    juce::AudioFormatWriter& writer;
    const int numChannels;
    juce::int64 framesLeft;
    juce::AudioBuffer<float> planar;
    std::vector<float> interleaved;
};

// Tempo changes duration without touching pitch, so a ratio of 2 halves the length. Quick seek, a
// faster and coarser search for overlap points, is on for the normal mode only.
void configure(soundtouch::SoundTouch& stretcher, double sampleRate, int channels, double speedRatio,
               TimeStretcher::Mode mode)
{
    stretcher.setSampleRate((unsigned int) juce::roundToInt(sampleRate));
    stretcher.setChannels((unsigned int) channels);
    stretcher.setTempo(speedRatio);
    stretcher.setPitch(1.0);
    stretcher.setSetting(SETTING_USE_AA_FILTER, 1);
    stretcher.setSetting(SETTING_USE_QUICKSEEK, mode == TimeStretcher::soundtouchNormal ? 1 : 0);
}
} // namespace

juce::int64 ProxyGenerator::getProxyLength(juce::int64 sourceLength, double speedRatio)
{
    // 100000 frames at speed 1.5 give 66666.67, rounded to 66667. A ratio of zero or less gives 0
    // instead of a division by zero.
    return speedRatio > 0.0 ? (juce::int64) std::llround((double) sourceLength / speedRatio) : 0;
}

juce::Result ProxyGenerator::generate(juce::AudioFormatReader& source, const juce::File& destination,
                                      double speedRatio, TimeStretcher::Mode mode, juce::AudioFormat& wavFormat,
                                      const std::function<bool()>& shouldStop)
{
    auto channels = getProxyChannels((int) source.numChannels);

    if (channels <= 0 || source.sampleRate <= 0.0 || speedRatio <= 0.0)
        return juce::Result::fail("Unreadable source");

    // FileOutputStream appends to an existing file, so the old one has to go first.
    destination.deleteFile();
    std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream>(destination);

    if (static_cast<juce::FileOutputStream&>(*stream).failedToOpen())
        return juce::Result::fail("Cannot write " + destination.getFullPathName());

    std::unique_ptr<juce::AudioFormatWriter> writer(
        wavFormat.createWriterFor(stream.get(), source.sampleRate, (unsigned int) channels, 32, {}, 0));

    if (writer == nullptr)
        return juce::Result::fail("Cannot write " + destination.getFullPathName());

    // The writer owns the stream only once it has been created. Releasing earlier would leak the
    // stream when createWriterFor returns null.
    stream.release();

    soundtouch::SoundTouch stretcher;
    configure(stretcher, source.sampleRate, channels, speedRatio, mode);

    StretchWriter output(*writer, channels, getProxyLength(source.lengthInSamples, speedRatio));
    juce::AudioBuffer<float> block(channels, blockSize);
    bool ok = true;

    for (juce::int64 position = 0; ok && position < source.lengthInSamples; position += blockSize)
    {
        if (shouldStop())
        {
            ok = false;
            break;
        }

        // The last block is usually shorter: 20000 frames are read as 8192, 8192 and 3616.
        auto numFrames = (int) juce::jmin<juce::int64>(blockSize, source.lengthInSamples - position);
        ok = source.read(&block, 0, numFrames, position, true, channels > 1);
        output.put(stretcher, block, numFrames);
        ok = ok && output.drain(stretcher);
    }

    if (ok)
    {
        // Pushes the frames still inside SoundTouch to its output. Without it the end of the
        // source would be missing and padded with silence instead.
        stretcher.flush();
        ok = output.drain(stretcher) && output.padToLength();
    }

    // Destroying the writer completes the WAV header and closes the file, so this comes before the
    // file is deleted or handed to the caller.
    writer.reset();

    if (!ok)
    {
        destination.deleteFile();
        return juce::Result::fail(shouldStop() ? "Stopped" : "Cannot write " + destination.getFullPathName());
    }

    return juce::Result::ok();
}

} // namespace engine

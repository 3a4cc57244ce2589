/*
 * Merges several WAV inputs into one interleaved 24-bit recording, cut into fragments that follow
 * each other without a gap. write() opens the inputs through openInputs(), takes the longest one
 * as the length and hands each frame range to writeFragment(), which loops over readBlock() and
 * convertTo24Bit(). The readers stay open across the fragments and are read by absolute frame, so
 * a fragment needs nothing from the one before it. The finished files wait in StagedFile objects
 * and are committed after the last one is written.
 */
#include "Export/PolyFileWriter.h"
#include "Core/StagedFile.h"

namespace Orvantis
{

namespace
{
constexpr int blockFrames = 4096;
constexpr int fileBufferSize = 32768;
// The scale at which JUCE reads 24-bit samples as floats: a 24-bit render comes back bit-exact.
constexpr float fullScale24 = 8388608.0f;
// The range is lopsided: -1.0 has an exact 24-bit value, while +1.0 would need 8388608, one more
// than fits.
constexpr int lowest24 = -8388608, highest24 = 8388607;

PolyFileWriter::Outcome failedWith(const char* text)
{
    // The text is the lookup key for juce::translate, so changing a message here also means
    // changing it in the translations.
    PolyFileWriter::Outcome outcome;
    outcome.status = PolyFileWriter::Outcome::failed;
    outcome.errorMessage = juce::translate(text);
    return outcome;
}

PolyFileWriter::Outcome cancelledOutcome()
{
    PolyFileWriter::Outcome outcome;
    outcome.status = PolyFileWriter::Outcome::cancelled;
    return outcome;
}

/** Interleaves a block as signed 24-bit little-endian samples, clipped at full scale. */
void convertTo24Bit(const juce::AudioBuffer<float>& block, int numFrames, std::vector<char>& bytes)
{
    const auto numChannels = block.getNumChannels();
    const auto* const* channels = block.getArrayOfReadPointers();
    // Nothing checks the end of this buffer: the caller must provide numFrames * channels * 3
    // bytes.
    auto* out = reinterpret_cast<juce::uint8*>(bytes.data());
    for (int frame = 0; frame < numFrames; ++frame)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            // Limiting the float first keeps the rounding within int range; the second limit then
            // only has to catch +1.0. For example, 0.5 becomes 4194304 (0x400000) and is stored as
            // the bytes 00 00 40.
            const auto scaled = juce::jlimit(-1.0f, 1.0f, channels[channel][frame]) * fullScale24;
            const auto value = juce::jlimit(lowest24, highest24, juce::roundToInt(scaled));
            *out++ = (juce::uint8)(value & 0xFF);
            *out++ = (juce::uint8)((value >> 8) & 0xFF);
            *out++ = (juce::uint8)((value >> 16) & 0xFF);
        }
    }
}
} // namespace

PolyFileWriter::PolyFileWriter(std::vector<Input> inputsToWrite, std::vector<PolyFileMarker> markersToWrite)
    : inputs(std::move(inputsToWrite)), markers(std::move(markersToWrite))
{
    // Inputs without a file count too, so the channel layout does not depend on which renders
    // exist.
    for (const auto& input : inputs)
        numChannels += input.numChannels;
}

void PolyFileWriter::setBytesPerFragment(juce::int64 newBytesPerFragment)
{
    // Checked in debug builds only; the limit must be set before write(), which reads it to count
    // the fragments.
    jassert(newBytesPerFragment > 0);
    bytesPerFragment = newBytesPerFragment;
}

PolyFileWriter::Outcome PolyFileWriter::openInputs(std::vector<OpenInput>& opened,
                                                   const std::function<bool()>& shouldCancel) const
{
    int channel = 0;
    for (const auto& input : inputs)
    {
        if (shouldCancel())
            return cancelledOutcome();

        OpenInput entry;
        // A running sum gives each input its place in the block: widths 2, 2 and 1 start at
        // channels 0, 2 and 4.
        entry.firstChannel = channel;
        entry.numChannels = input.numChannels;
        channel += input.numChannels;
        if (input.file.existsAsFile())
        {
            auto stream = std::make_unique<juce::FileInputStream>(input.file);
            if (!stream->openedOk())
                return failedWith("Failed to open a temporary file.");
            // The stream is given away here; the `true` makes JUCE delete it when no reader can be
            // made.
            entry.reader.reset(juce::WavAudioFormat().createReaderFor(stream.release(), true));
            if (entry.reader == nullptr)
                return failedWith("Failed to create a reader.");
        }
        // An input without a file is added as well, with a null reader, so that readBlock() knows
        // which channels to clear.
        opened.push_back(std::move(entry));
    }
    // Asked once more after the last input, which also covers an empty list. A default Outcome has
    // the status `written` and stands for success.
    return shouldCancel() ? cancelledOutcome() : Outcome();
}

PolyFileWriter::Outcome PolyFileWriter::write(const juce::File& target, const std::function<bool()>& shouldCancel,
                                              const std::function<void(double)>& onProgress)
{
    std::vector<OpenInput> opened;
    if (auto outcome = openInputs(opened, shouldCancel); outcome.status != Outcome::written)
        return outcome;

    // The longest input sets the length. It stays 0 when no input has a file.
    juce::int64 totalFrames = 0;
    for (const auto& input : opened)
        if (input.reader != nullptr)
            totalFrames = juce::jmax(totalFrames, input.reader->lengthInSamples);

    // Counted from the rendered length, so that no fragment can pass the limit.
    const auto numFragments =
        getPolyFileFragmentCount(PolyFileHeader::getDataSize(numChannels, totalFrames), bytesPerFragment);
    const auto targets = getPolyFileFragmentPaths(juce::URL(target), numFragments);

    Outcome outcome;
    // Holds all staged files until the end: an early return destroys them uncommitted, so none
    // takes its final name.
    std::vector<std::unique_ptr<StagedFile>> written;
    for (int index = 0; index < numFragments; ++index)
    {
        // Multiplying before dividing makes each range start where the last one ended and spreads
        // the remainder: 10 frames in 3 fragments give 0-3, 3-6 and 6-10.
        const FragmentRange range{totalFrames * index / numFragments, totalFrames * (index + 1) / numFragments,
                                  totalFrames};
        const auto finalFile = targets[index].getLocalFile();
        written.push_back(std::make_unique<StagedFile>(finalFile));
        if (auto result = writeFragment(written.back()->getStagingFile(), opened, range, shouldCancel, onProgress);
            result.status != Outcome::written)
            return result;
        outcome.fragments.push_back({finalFile, range.endFrame - range.firstFrame});
    }

    // Only a complete set replaces what the names held before.
    for (auto& fragment : written)
        if (!fragment->commit())
            return failedWith("Failed to write the target file");

    // The block loop reports the position before each block, so 1.0 is heard only here, after
    // every commit.
    if (onProgress)
        onProgress(1.0);
    return outcome;
}

void PolyFileWriter::readBlock(std::vector<OpenInput>& opened, juce::AudioBuffer<float>& block, juce::int64 position,
                               int numFrames) const
{
    for (auto& input : opened)
    {
        if (input.reader == nullptr)
        {
            // The block is reused and JUCE leaves a new buffer's contents undefined, so silent
            // channels must be cleared each time.
            for (int channel = 0; channel < input.numChannels; ++channel)
                block.clear(input.firstChannel + channel, 0, numFrames);
            continue;
        }
        // A mono render fills both channels of a stereo input; frames past its end read as silence.
        juce::AudioBuffer<float> channels(block.getArrayOfWritePointers() + input.firstChannel, input.numChannels,
                                          numFrames);
        input.reader->read(&channels, 0, numFrames, position, true, true);
    }
}

PolyFileWriter::Outcome PolyFileWriter::writeFragment(const juce::File& file, std::vector<OpenInput>& opened,
                                                      const FragmentRange& range,
                                                      const std::function<bool()>& shouldCancel,
                                                      const std::function<void(double)>& onProgress) const
{
    PolyFileHeader::Fields fields;
    fields.numChannels = numChannels;
    // The header goes out before the samples, so its frame count comes from the range and not from
    // what was written.
    fields.numFrames = range.endFrame - range.firstFrame;
    // The fragment's start within the whole recording; in the 10-frame example above, the second
    // fragment gets 3.
    fields.timeReference = range.firstFrame;
    fields.creationTime = juce::Time::getCurrentTime();
    fields.markers = markers;

    const auto header = PolyFileHeader::create(fields);
    {
        juce::FileOutputStream out(file, fileBufferSize);
        if (!out.openedOk() || !out.write(header.getData(), header.getSize()))
            return failedWith("Failed to open the target file to write");

        juce::AudioBuffer<float> block(numChannels, blockFrames);
        // Room for one full block at 3 bytes per sample: 8 channels need 4096 * 8 * 3 = 98304
        // bytes.
        std::vector<char> bytes((size_t) blockFrames * (size_t) numChannels * 3);
        for (auto position = range.firstFrame; position < range.endFrame; position += blockFrames)
        {
            // The division is sound because the loop is entered only for a range with frames, so
            // totalFrames is above 0. The position counts from the start of the recording, so the
            // progress does not restart with each fragment.
            if (onProgress)
                onProgress((double) position / (double) range.totalFrames);
            if (shouldCancel())
                return cancelledOutcome();

            // The last block may be shorter: 10000 frames are written as 4096, 4096 and 1808.
            const auto numFrames = (int) juce::jmin((juce::int64) blockFrames, range.endFrame - position);
            readBlock(opened, block, position, numFrames);
            convertTo24Bit(block, numFrames, bytes);
            if (!out.write(bytes.data(), (size_t) numFrames * (size_t) numChannels * 3))
                return failedWith("Failed to write the target file");
        }

        // RIFF chunks are padded to an even length: 5 mono frames take 15 bytes and need one more.
        if (PolyFileHeader::getDataSize(numChannels, fields.numFrames) % 2 != 0)
            out.writeByte(0);
        out.flush();
        // Buffered bytes may reach the disk only in the flush, so its result shows in the status
        // and not in an earlier write().
        if (out.getStatus().failed())
            return failedWith("Failed to write the target file");
    }

    // The stream does not report a failed close; the size on disk does.
    if (file.getSize() != PolyFileHeader::getFileSize(fields))
        return failedWith("Failed to write the target file");
    return {};
}

} // namespace Orvantis

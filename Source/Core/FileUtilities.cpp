/*
 * Brings audio files into a project folder, copying or converting each one, and offers the naming,
 * checking and chooser helpers that this work and other callers need. For each file, a reader is
 * opened, a free name is picked, and the channel count decides between a plain copy and a
 * resampled WAV file. A file that fails is skipped and the rest go on.
 */
#include "Core/FileUtilities.h"
#include "Core/AudioFileWriting.h"
#include "Core/TwoStepResampler.h"

namespace Orvantis
{

namespace
{
constexpr double projectSampleRate = 48000.0;
constexpr int convertedBitsPerSample = 16;
constexpr int outputStreamBufferSize = 16384;
constexpr int resamplerBlockSize = 4096;
constexpr int writeBlockSize = 2048;

// A name with a WAV extension is kept. Otherwise the changed name needs a search of its own, since
// only the old one was known to be free: "song.mp3" becomes "song.wav", or "song(2).wav" if that
// exists.
juce::File convertedDestination(engine::AudioFileFormatManager& formats, const juce::File& destination)
{
    if (formats.getWavFormat()->getFileExtensions().contains(destination.getFileExtension(), true))
        return destination;

    auto wavName = destination.getFileNameWithoutExtension() + ".wav";
    return getNonexistentChildFile(destination.getParentDirectory(), wavName);
}

/** Resamples the reader's audio to 48 kHz with numChannels channels into a new WAV file. */
bool writeConverted(engine::AudioFileFormatManager& formats, std::unique_ptr<juce::AudioFormatReader> reader,
                    const juce::File& destination, int numChannels)
{
    // FileOutputStream appends to a file that already exists, so the destination must be a name
    // not yet taken.
    auto stream = std::make_unique<juce::FileOutputStream>(destination, outputStreamBufferSize);

    if (stream->failedToOpen())
        return false;

    auto writer = createWriterOnStream(*formats.getWavFormat(), std::move(stream), projectSampleRate,
                                       (unsigned int) numChannels, convertedBitsPerSample);

    if (writer == nullptr)
        return false;

    auto sourceRate = reader->sampleRate;
    // The length is scaled by the ratio of the rates: 441000 samples at 44100 Hz become 480000 at
    // 48000 Hz, ten seconds either way.
    auto totalSamples = juce::roundToInt((double) reader->lengthInSamples * projectSampleRate / sourceRate);

    TwoStepResampler resampler(*reader, projectSampleRate, resamplerBlockSize);

    juce::AudioBuffer<float> block(numChannels, writeBlockSize);
    bool allWritten = true;

    // The last block may be short: 5000 samples are written as 2048, 2048 and 904.
    for (int done = 0; done < totalSamples;)
    {
        auto numThisTime = juce::jmin(writeBlockSize, totalSamples - done);
        // Without this, samples of the previous round would remain wherever the resampler writes
        // nothing.
        block.clear();
        resampler.readNextBlock(block, 0, numThisTime);

        if (!writer->writeFromFloatArrays(block.getArrayOfReadPointers(), numChannels, numThisTime))
        {
            allWritten = false;
            break;
        }

        done += numThisTime;
    }

    // flush() stands first so that it runs even after a failed write; the other way round, &&
    // would skip it.
    allWritten = writer->flush() && allWritten;
    // Destroying the writer also destroys its stream and closes the file, so the caller can use or
    // delete it.
    writer.reset();
    return allWritten;
}

juce::File bringIntoFolder(engine::AudioFileFormatManager& formats, const juce::File& podcastDirectory,
                           const CopyFileInfo& info)
{
    if (!info.sourceFile.existsAsFile())
        return {};

    auto reader = formats.createCheckedReaderFor(info.sourceFile);

    if (reader == nullptr)
        return {};

    auto destination = getNonexistentChildFile(podcastDirectory, info.sourceFile.getFullPathName());

    // Only the channel count decides. A 44.1 kHz stereo file for a stereo track is copied with its
    // rate and format unchanged; for a mono track it is converted.
    if ((int) reader->numChannels == info.numChannels)
        return info.sourceFile.copyFileTo(destination) ? destination : juce::File();

    destination = convertedDestination(formats, destination);

    if (writeConverted(formats, std::move(reader), destination, info.numChannels))
        return destination;

    // A half-written file would only show up later as a broken take.
    destination.deleteFile();
    return {};
}
} // namespace

juce::File getDefaultProjectsDirectory()
{
    auto folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
                      .getChildFile(juce::translate(HALDEN_APPLICATION_NAME))
                      .getChildFile("Projects");
    folder.createDirectory();
    return folder;
}

juce::File getNonexistentChildFile(const juce::File& folder, const juce::String& name)
{
    // Without a "/" the whole name is returned, so full paths and bare names both work. A name
    // that ends in "/" leaves an empty element.
    auto lastElement = name.fromLastOccurrenceOf("/", false, false);

    if (lastElement.isEmpty() || lastElement == "." || lastElement == "..")
        lastElement = "Untitled";

    // Splitting off the extension puts the counter before it.
    auto child = folder.getChildFile(lastElement);
    return folder.getNonexistentChildFile(child.getFileNameWithoutExtension(), child.getFileExtension(), true);
}

bool isAudioFile(engine::AudioFileFormatManager& formats, const juce::File& file, bool openFile)
{
    if (!file.existsAsFile())
        return false;

    if (openFile)
        return formats.createCheckedReaderFor(file) != nullptr;

    auto extension = file.getFileExtension();

    for (auto* format : formats.readFormats)
        if (format->getFileExtensions().contains(extension, true))
            return true;

    return false;
}

juce::Array<juce::File> copyFilesToProjectDirectory(engine::AudioFileFormatManager& formats,
                                                    const juce::File& podcastDirectory,
                                                    const juce::Array<CopyFileInfo>& files, DirectoryType)
{
    juce::Array<juce::File> broughtIn;

    // A folder that already exists counts as success.
    if (!podcastDirectory.createDirectory())
        return broughtIn;

    for (auto& info : files)
    {
        // Files are finished one by one, so each name search sees the earlier results: two sources
        // called "take.wav" become "take.wav" and "take(2).wav".
        auto destination = bringIntoFolder(formats, podcastDirectory, info);

        if (destination != juce::File())
            broughtIn.add(destination);
    }

    return broughtIn;
}

void showFileChooser(const std::shared_ptr<juce::FileChooser>& chooser, int browserFlags,
                     std::function<void(const juce::FileChooser&)> callback)
{
    jassert(chooser != nullptr);
    chooser->launchAsync(browserFlags, std::move(callback));
}

} // namespace Orvantis

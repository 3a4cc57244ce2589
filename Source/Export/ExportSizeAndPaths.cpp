/*
 * Works out byte counts from durations, channels and bit rates, and builds the file names of
 * exports that write several files. calculateEstimatedFileSize() branches on the export kind; its
 * poly branch takes the channel total from getPolyFileChannelCount(). An unknown kind or format
 * comes out as -1, which getPolyFileFragmentCount() in turn treats as nothing to write.
 */
#include "Export/ExportSizeAndPaths.h"

#include "MIDI/DeviceLayout.h"

#include <cmath>

namespace Orvantis
{

namespace
{
juce::int64 roundBytes(double bytes)
{
    return (juce::int64) std::llround(bytes);
}

juce::int64 estimateStereoMixSize(const EditExportFigures& edit, const ExportOption& option)
{
    const auto seconds = edit.length;
    switch (option.stereoMixFormat)
    {
        case ExportOption::wav:
            // Two channels of uncompressed samples: 10 s at 16 bits and 44100 Hz give 10 x 2 x 2 x
            // 44100 = 1764000 bytes.
            return roundBytes(seconds * 2.0 * (option.bitDepth / 8.0) * option.sampleRate);
        case ExportOption::mp3:
            return roundBytes(seconds * option.mp3BitRate * 1000.0 / 8.0);
        case ExportOption::mp4:
        {
            const auto frame = ExportOption::getVideoFrameSize(option.videoResolution);
            // The picture is estimated at one bit per pixel per second: 640 x 360 adds 230400
            // bit/s, which with 256 kbit/s of sound makes 60800 bytes per second. An unknown
            // resolution has a 0 x 0 frame, so only the sound is counted.
            const auto videoBitsPerSecond = (double) frame.width * frame.height;
            return roundBytes(seconds * (option.mp4AudioBitRate * 1000.0 + videoBitsPerSecond) / 8.0);
        }
    }
    return -1;
}

juce::int64 estimateWavFilesSize(const EditExportFigures& edit, const ExportOption& option)
{
    juce::int64 total = 0;
    // Each track is counted from the start of the edit to its last clip's end, so silence before
    // or between clips takes space too.
    for (const auto& track : edit.tracksWithClips)
        total += roundBytes((option.bitDepth / 8.0) * (track.lastClipEnd * track.numChannels) * option.sampleRate);
    return total;
}

juce::URL siblingUrl(const juce::URL& target, const juce::String& fileName)
{
    if (target.isLocalFile())
        return juce::URL(target.getLocalFile().getSiblingFile(fileName));
    // Outside the local file system the name becomes part of a URL, so characters such as spaces
    // have to be escaped.
    return target.getParentURL().getChildURL(juce::URL::addEscapeChars(fileName, false));
}

juce::String getFileNameWithoutExtension(const juce::URL& url)
{
    if (url.isLocalFile())
        return url.getLocalFile().getFileNameWithoutExtension();
    // Wraps the name in a made-up absolute path just to borrow File's extension handling; nothing
    // on disk is read.
    return juce::File::createFileWithoutCheckingPath("/" + url.getFileName()).getFileNameWithoutExtension();
}
} // namespace

std::vector<int> getPolyFileTrackChannelCounts(int deviceModel, int numAudioTracks)
{
    std::vector<int> channels;
    // The index counts from 0, while the positions in the header count from 1.
    for (int index = 0; index < juce::jmin(numAudioTracks, numDeviceInputs); ++index)
        if (isRecordedBy(deviceModel, index))
            channels.push_back(getTrackChannelCount(index));
    return channels;
}

int getPolyFileChannelCount(ExportOption::PolyFileFormat format, int numAudioTracks)
{
    constexpr int mixChannels = 2;
    switch (format)
    {
        case ExportOption::mixOnly:
            return mixChannels;
        case ExportOption::twoInputModel:
        case ExportOption::fourInputModel:
        {
            int total = mixChannels;
            // With eight tracks and the positions listed in the header, the four-input layout
            // gives 4 mono + 4 stereo tracks + the mix = 4 + 8 + 2 = 14 channels.
            for (auto channels : getPolyFileTrackChannelCounts(ExportOption::getProductIndex(format), numAudioTracks))
                total += channels;
            return total;
        }
    }
    return 0;
}

juce::int64 estimatePolyFileAudioSize(double seconds, int numChannels)
{
    return roundBytes(seconds * numChannels * polyFileBytesPerSample * polyFileSampleRate);
}

juce::int64 calculateEstimatedFileSize(const EditExportFigures& edit, const ExportOption& option)
{
    switch (option.exportType)
    {
        case ExportOption::stereoMix:
            return estimateStereoMixSize(edit, option);
        case ExportOption::polyFile:
        {
            const auto channels = getPolyFileChannelCount(option.polyFileFormat, edit.numAudioTracks);
            // A known format has at least the two mix channels, so 0 can only mean an unknown one.
            return channels == 0 ? -1 : estimatePolyFileAudioSize(edit.length, channels);
        }
        case ExportOption::wavFiles:
            return estimateWavFilesSize(edit, option);
    }
    return -1;
}

int getPolyFileFragmentCount(juce::int64 estimatedAudioSize, juce::int64 bytesPerFragment)
{
    jassert(bytesPerFragment > 0);
    if (estimatedAudioSize <= 0)
        return 0;
    // Rounds up: exactly one fragment's worth of bytes gives 1, a single byte more gives 2.
    return (int) ((estimatedAudioSize + bytesPerFragment - 1) / bytesPerFragment);
}

juce::Array<juce::URL> getPolyFileFragmentPaths(const juce::URL& target, int count)
{
    juce::Array<juce::URL> fragments;
    const auto baseName = getFileNameWithoutExtension(target);
    for (int number = 1; number <= count; ++number)
        fragments.add(siblingUrl(target, baseName + juce::String::formatted("_%02d", number) + ".wav"));
    return fragments;
}

juce::StringArray makeDistinctFileNames(const juce::StringArray& names, const juce::String& extension)
{
    juce::StringArray fileNames;
    for (const auto& name : names)
    {
        // replaceCharacters() pairs the two strings by position, so they must stay equally long:
        // adding a refused character needs another underscore.
        auto stem = name.replaceCharacters("/\\:*?\"<>|", "_________");
        juce::String legal;
        for (auto character : stem)
            legal << (character < 32 ? (juce::juce_wchar) '_' : character);
        // trim() serves the test only; spaces around a real name are kept.
        if (legal.trim().isEmpty() || legal.containsOnly("."))
            legal = "_";

        auto candidate = legal + extension;
        // Compares with every name given so far, numbered ones included: "Vox", "vox", "Vox (2)"
        // become "Vox.wav", "vox (2).wav", "Vox (2) (2).wav".
        for (int number = 2; fileNames.contains(candidate, true); ++number)
            candidate = legal + " (" + juce::String(number) + ")" + extension;
        fileNames.add(candidate);
    }
    return fileNames;
}

juce::Array<juce::URL> getWavFilesExportPaths(const juce::File& projectFile, const juce::StringArray& trackNames,
                                              const juce::URL& folder)
{
    juce::StringArray stems;
    // The project name is joined on before the cleaning, so refused characters in it are replaced
    // as well.
    for (const auto& trackName : trackNames)
        stems.add(projectFile.getFileNameWithoutExtension() + " - " + trackName);

    juce::Array<juce::URL> paths;
    for (const auto& fileName : makeDistinctFileNames(stems, ".wav"))
    {
        if (folder.isLocalFile())
            paths.add(juce::URL(folder.getLocalFile().getChildFile(fileName)));
        else
            paths.add(folder.getChildURL(juce::URL::addEscapeChars(fileName, false)));
    }
    return paths;
}

} // namespace Orvantis

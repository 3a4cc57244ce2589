/*
 * Runs ffprobe and ffmpeg as child processes and turns their text, or a file they write, into
 * values a test can compare. The functions that need a tool go through one runner, which returns
 * standard output and error as a single string, so the parsers search for labels within mixed
 * text.
 */
#include "Support/ExportProbe.h"

#include <limits>

namespace halden::test
{

juce::String runProgram(const juce::StringArray& arguments, int timeoutMs)
{
    juce::ChildProcess process;
    if (!process.start(arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};
    // Reads before waiting, since a child that fills its output pipe would block and never finish.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(timeoutMs);
    return output;
}

juce::var probeMedia(const juce::File& file)
{
    // Errors only, because log lines share the string with the JSON and would spoil the parse.
    const auto output = runProgram(
        {"ffprobe", "-v", "error", "-print_format", "json", "-show_streams", "-show_format", file.getFullPathName()});
    return juce::JSON::parse(output);
}

juce::Array<juce::var> getStreams(const juce::var& probe, const juce::String& codecType)
{
    juce::Array<juce::var> streams;
    // A probe without a streams array, such as the void result of a failed parse, gives an empty
    // list.
    if (const auto* all = probe["streams"].getArray())
        for (const auto& stream : *all)
            if (stream["codec_type"].toString() == codecType)
                streams.add(stream);
    return streams;
}

double measureIntegratedLoudness(const juce::File& file)
{
    const auto output = runProgram(
        {"ffmpeg", "-nostats", "-hide_banner", "-i", file.getFullPathName(), "-af", "ebur128", "-f", "null", "-"});

    // The summary at the end holds the last "I:" line.
    const auto summary = output.fromLastOccurrenceOf("Summary:", false, false);
    // Cuts "I: -23.0 LUFS" down to -23.0. Empty text must become NaN, as getDoubleValue would read
    // it as 0.
    const auto line = summary.fromFirstOccurrenceOf("I:", false, false).upToFirstOccurrenceOf("LUFS", false, false);
    if (line.trim().isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return line.trim().getDoubleValue();
}

double measureBandLevel(const juce::File& file, double frequencyHz)
{
    // The band-pass comes first in the chain, so volumedetect sees only what it lets through.
    const auto filter = "bandpass=f=" + juce::String(frequencyHz) + ":width_type=h:w=40,volumedetect";
    const auto output = runProgram(
        {"ffmpeg", "-nostats", "-hide_banner", "-i", file.getFullPathName(), "-af", filter, "-f", "null", "-"});
    const auto line =
        output.fromLastOccurrenceOf("mean_volume:", false, false).upToFirstOccurrenceOf("dB", false, false);
    if (line.trim().isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return line.trim().getDoubleValue();
}

juce::Image decodeVideoFrame(const juce::File& file, double seconds)
{
    // The suffix tells ffmpeg which picture format to write. The file goes when this object does,
    // so the image is loaded before returning.
    const juce::TemporaryFile frame(".png");
    runProgram({"ffmpeg", "-v", "error", "-y", "-ss", juce::String(seconds), "-i", file.getFullPathName(), "-frames:v",
                "1", frame.getFile().getFullPathName()});
    return juce::ImageFileFormat::loadFrom(frame.getFile());
}

} // namespace halden::test

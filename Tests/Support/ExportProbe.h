#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halden::test
{

/** Independent checks of what the export writes, through FFmpeg's command-line tools. */

/** Runs a program (no shell) and answers its standard output and error; empty when it cannot start. */
juce::String runProgram(const juce::StringArray& arguments, int timeoutMs = 120000);

/** ffprobe's view of a file: "-show_streams -show_format" as JSON. */
juce::var probeMedia(const juce::File& file);

/** The streams of a probed file with the given codec type ("audio", "video"). */
juce::Array<juce::var> getStreams(const juce::var& probe, const juce::String& codecType);

/** The mean level in dBFS of the file's audio in a band 40 Hz wide around `frequencyHz`, as
    ffmpeg's band-pass and volume filters measure it; NaN when none is found. */
double measureBandLevel(const juce::File& file, double frequencyHz);

/** The video frame at `seconds`, as ffmpeg decodes it; an invalid image when none could be had. */
juce::Image decodeVideoFrame(const juce::File& file, double seconds);

/** The integrated loudness that ffmpeg's ebur128 filter measures, in LUFS; NaN when none is found. */
double measureIntegratedLoudness(const juce::File& file);

} // namespace halden::test

#pragma once

#include "Export/ExportOption.h"
#include "Export/SyncStatus.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace Orvantis
{

/** What the stereo-mix job's post-processing reads, writes and reports to. */
struct PostProcessOption
{
    juce::File sourceFile;
    juce::File destinationFile;
    juce::AudioFormat* sourceFormat = nullptr;      // not owned; reads the render
    juce::AudioFormat* destinationFormat = nullptr; // not owned; WAV or the MP3 encoder (null: none)
    int bitDepth = 24;
    juce::StringPairArray metadata;
    double loudnessTarget = -15.0; // LUFS
    int encoderQualityIndex = 0;
    bool normalize = false;
    std::function<void(double)> onProgress;
    std::function<bool()> shouldCancel;
};

/** Reads the rendered mix into memory, lowers it to the loudness target when asked, and writes it
    in the destination format (for MP3 the encoder runs when the writer closes). Answers 3 when the
    destination is complete, 6 when cancelled, 7 with a translated text when it failed.
*/
SyncStatus postProcessAudioData(const PostProcessOption&);

/** What the video step reads and writes. */
struct VideoRenderingOption
{
    ExportOption option; // its picture URL names the still picture
    juce::File audioFile;
    juce::File outputFile;
    std::function<bool()> shouldCancel;
    std::function<void(double)> onProgress;
};

/** Writes the MP4 of one still picture and the mix, waiting on the calling (job) thread while the
    writer runs on its own; the message thread must be free. Answers 5, 6 when cancelled, or 7
    with "Video rendering failure: " and the writer's text.
*/
SyncStatus createVideo(const VideoRenderingOption&);

} // namespace Orvantis

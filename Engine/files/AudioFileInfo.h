#pragma once

#include <juce_core/juce_core.h>

namespace engine
{

class AudioFile;

/** What a reader tells about an audio file, read once and cached by the AudioFileManager. */
struct AudioFileInfo
{
    /** Opens the file and reads its header; wasParsedOk is false when no reader opens. */
    static AudioFileInfo parse(const AudioFile&);

    bool wasParsedOk = false;
    double sampleRate = 0.0;
    juce::int64 lengthInSamples = 0;
    int numChannels = 0;
    int bitsPerSample = 0;
    juce::Time fileModificationTime;
    juce::StringPairArray metadata;
};

} // namespace engine

#pragma once

#include "Engine/files/AudioFileInfo.h"

namespace engine
{

class Engine;

/** A light value naming an audio file. Its information comes through the engine's
    AudioFileManager cache, so asking is cheap and a file rewritten in place is read again.
    Safe to use from any thread.
*/
class AudioFile
{
public:
    AudioFile(Engine&, const juce::File&);

    const juce::File& getFile() const { return file; }

    /** A reader opens, with at least one channel and a positive rate. */
    bool isValid() const;

    AudioFileInfo getInfo() const;
    double getSampleRate() const { return getInfo().sampleRate; }
    int getNumChannels() const { return getInfo().numChannels; }
    juce::int64 getLengthInSamples() const { return getInfo().lengthInSamples; }

    /** In seconds; 0 for an invalid file. */
    double getLength() const;

    bool operator==(const AudioFile& other) const { return file == other.file; }
    bool operator!=(const AudioFile& other) const { return file != other.file; }

    Engine* engine;

private:
    juce::File file;
};

} // namespace engine

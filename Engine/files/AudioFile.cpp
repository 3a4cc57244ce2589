/*
 * Answers questions about one audio file by asking the engine's AudioFileManager afresh on each
 * call; the object itself keeps only the engine pointer and the file.
 */
#include "Engine/files/AudioFile.h"

#include "Engine/hub/Engine.h"

namespace engine
{

AudioFile::AudioFile(Engine& e, const juce::File& f) : engine(&e), file(f) {}

AudioFileInfo AudioFile::getInfo() const
{
    return engine->getAudioFileManager().getInfo(*this);
}

bool AudioFile::isValid() const
{
    auto info = getInfo();
    return info.wasParsedOk && info.numChannels > 0 && info.sampleRate > 0.0;
}

double AudioFile::getLength() const
{
    auto info = getInfo();
    // Information that was never parsed has a rate of 0, which must not become a divisor. 88200
    // samples at 44100 Hz give 2.0.
    return info.sampleRate > 0.0 ? (double) info.lengthInSamples / info.sampleRate : 0.0;
}

} // namespace engine

/*
 * Fills an AudioFileInfo from a file's header through the engine's checked reader, which lives
 * only for the length of the call. A file that is missing or refused leaves the default values and
 * wasParsedOk false.
 */
#include "Engine/files/AudioFileInfo.h"

#include "Engine/hub/Engine.h"
#include "Engine/files/AudioFile.h"

namespace engine
{

AudioFileInfo AudioFileInfo::parse(const AudioFile& audioFile)
{
    AudioFileInfo info;
    auto file = audioFile.getFile();
    // Set before the early returns, so even a failed parse carries the file's time.
    info.fileModificationTime = file.getLastModificationTime();

    if (!file.existsAsFile())
        return info;

    auto reader = audioFile.engine->getAudioFileFormatManager().createCheckedReaderFor(file);

    if (reader == nullptr)
        return info;

    info.wasParsedOk = true;
    info.sampleRate = reader->sampleRate;
    info.lengthInSamples = reader->lengthInSamples;
    info.numChannels = (int) reader->numChannels;
    info.bitsPerSample = (int) reader->bitsPerSample;
    info.metadata = reader->metadataValues;
    return info;
}

} // namespace engine

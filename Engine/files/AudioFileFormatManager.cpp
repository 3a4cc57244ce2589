#include "Engine/files/AudioFileFormatManager.h"

namespace engine
{

AudioFileFormatManager::AudioFileFormatManager() : wavFormat(std::make_unique<juce::WavAudioFormat>())
{
    readFormats.registerBasicFormats();

    writeFormats.registerFormat(new juce::WavAudioFormat(), true);
    writeFormats.registerFormat(new juce::AiffAudioFormat(), false);
    writeFormats.registerFormat(new juce::FlacAudioFormat(), false);
    writeFormats.registerFormat(new juce::OggVorbisAudioFormat(), false);
}

juce::AudioFormat* AudioFileFormatManager::getWavFormat() const { return wavFormat.get(); }

juce::AudioFormat* AudioFileFormatManager::getLameFormat() const { return lameFormat.get(); }

void AudioFileFormatManager::addLameFormat(std::unique_ptr<juce::AudioFormat> forWriteList,
                                           std::unique_ptr<juce::AudioFormat> lame)
{
    if (forWriteList != nullptr)
        writeFormats.registerFormat(forWriteList.release(), false);

    if (lameFormat == nullptr)
        lameFormat = std::move(lame);
}

} // namespace engine

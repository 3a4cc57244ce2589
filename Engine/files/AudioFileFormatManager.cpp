/*
 * Sets up separate lists of formats for reading and for writing, and screens each reader opened
 * through it. Both createCheckedReaderFor overloads let readFormats make the reader and hand it to
 * keepIfSane, which applies checkReader and passes on either the reader or null with a reason. The
 * MP3 encoder comes later through addLameFormat, so getLameFormat can answer null until then.
 */
#include "Engine/files/AudioFileFormatManager.h"

namespace engine
{

namespace
{
// Rounds to whole Hz for the message, so 44100.4 reads as 44100. Infinite, NaN or enormous rates
// go to the plain double text instead, because llround has no defined result for a value that does
// not fit its integer type.
juce::String describeRate(double rate)
{
    return std::isfinite(rate) && std::abs(rate) < 1.0e15 ? juce::String((juce::int64) std::llround(rate))
                                                          : juce::String(rate);
}
} // namespace

AudioFileFormatManager::AudioFileFormatManager() : wavFormat(std::make_unique<juce::WavAudioFormat>())
{
    readFormats.registerBasicFormats();

    // The flag marks the default format of the list; just one format may have it.
    writeFormats.registerFormat(new juce::WavAudioFormat(), true);
    writeFormats.registerFormat(new juce::AiffAudioFormat(), false);
    writeFormats.registerFormat(new juce::FlacAudioFormat(), false);
    writeFormats.registerFormat(new juce::OggVorbisAudioFormat(), false);
}

juce::Result AudioFileFormatManager::checkReader(const juce::AudioFormatReader& reader)
{
    // JUCE reads the channel count as a signed 16-bit number, so a damaged one may be huge.
    if (reader.numChannels < 1 || reader.numChannels > (unsigned int) maximumChannels)
        return juce::Result::fail(juce::translate("The audio file has CHANNELS channels; 1 to 64 are supported.")
                                      .replace("CHANNELS", juce::String(reader.numChannels)));

    // Written as a negated range test so that a NaN rate, for which both comparisons are false, is
    // refused too.
    if (!(reader.sampleRate >= minimumSampleRate && reader.sampleRate <= maximumSampleRate))
        return juce::Result::fail(juce::translate("The audio file's sample rate of RATE Hz is not supported.")
                                      .replace("RATE", describeRate(reader.sampleRate)));

    return juce::Result::ok();
}

std::unique_ptr<juce::AudioFormatReader>
AudioFileFormatManager::keepIfSane(std::unique_ptr<juce::AudioFormatReader> reader, juce::String* whyRefused)
{
    // Cleared before anything else, so a text left from an earlier call cannot pass for this one's
    // reason.
    if (whyRefused != nullptr)
        whyRefused->clear();

    if (reader == nullptr)
        return nullptr;

    if (auto checked = checkReader(*reader); checked.failed())
    {
        if (whyRefused != nullptr)
            *whyRefused = checked.getErrorMessage();

        return nullptr;
    }

    return reader;
}

std::unique_ptr<juce::AudioFormatReader> AudioFileFormatManager::createCheckedReaderFor(const juce::File& file,
                                                                                        juce::String* whyRefused)
{
    return keepIfSane(std::unique_ptr<juce::AudioFormatReader>(readFormats.createReaderFor(file)), whyRefused);
}

std::unique_ptr<juce::AudioFormatReader>
AudioFileFormatManager::createCheckedReaderFor(std::unique_ptr<juce::InputStream> stream, juce::String* whyRefused)
{
    return keepIfSane(std::unique_ptr<juce::AudioFormatReader>(readFormats.createReaderFor(std::move(stream))),
                      whyRefused);
}

juce::AudioFormat* AudioFileFormatManager::getWavFormat() const { return wavFormat.get(); }

juce::AudioFormat* AudioFileFormatManager::getLameFormat() const { return lameFormat.get(); }

void AudioFileFormatManager::addLameFormat(std::unique_ptr<juce::AudioFormat> forWriteList,
                                           std::unique_ptr<juce::AudioFormat> lame)
{
    // registerFormat takes ownership of a raw pointer, hence the release().
    if (forWriteList != nullptr)
        writeFormats.registerFormat(forWriteList.release(), false);

    // When a format is already held, the new one is deleted with the parameter, and pointers given
    // out by getLameFormat() stay valid.
    if (lameFormat == nullptr)
        lameFormat = std::move(lame);
}

} // namespace engine

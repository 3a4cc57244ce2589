#include "UI/Edit/AudioFileCheck.h"

namespace Orvantis
{

namespace
{
constexpr double MIN_SAMPLE_RATE = 1000.0;
constexpr double MAX_SAMPLE_RATE = 768000.0;
constexpr unsigned int MAX_CHANNELS = 64;
} // namespace

juce::Result checkAudioReader(const juce::AudioFormatReader& reader)
{
    if (!(reader.sampleRate >= MIN_SAMPLE_RATE && reader.sampleRate <= MAX_SAMPLE_RATE))
        return juce::Result::fail(juce::translate("The file's sample rate is not supported."));

    if (reader.numChannels < 1 || reader.numChannels > MAX_CHANNELS)
        return juce::Result::fail(juce::translate("The file's number of channels is not supported."));

    if (reader.lengthInSamples < 0)
        return juce::Result::fail(juce::translate("The file is damaged."));

    return juce::Result::ok();
}

std::unique_ptr<juce::AudioFormatReader> openCheckedAudioReader(juce::AudioFormatManager& formats,
                                                                const juce::File& file, juce::String& error)
{
    return keepIfSane(
        std::unique_ptr<juce::AudioFormatReader>(file.existsAsFile() ? formats.createReaderFor(file) : nullptr), error);
}

std::unique_ptr<juce::AudioFormatReader> keepIfSane(std::unique_ptr<juce::AudioFormatReader> reader,
                                                    juce::String& error)
{
    if (reader == nullptr)
    {
        error = juce::translate("The file is not an audio file that can be read.");
        return {};
    }

    auto check = checkAudioReader(*reader);

    if (check.failed())
    {
        error = check.getErrorMessage();
        return {};
    }

    error.clear();
    return reader;
}

} // namespace Orvantis

/*
 * Routes both ways of obtaining an audio reader, from a file or from one already open, through a
 * single null test and the engine's header check, so callers get either an accepted reader or null
 * with an error text.
 */
#include "UI/Edit/AudioFileCheck.h"

#include "Engine/files/AudioFileFormatManager.h"

namespace Orvantis
{

std::unique_ptr<juce::AudioFormatReader> openCheckedAudioReader(juce::AudioFormatManager& formats,
                                                                const juce::File& file, juce::String& error)
{
    // A missing file becomes a null reader and so gets the same message as an unreadable one.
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

    return engine::AudioFileFormatManager::keepIfSane(std::move(reader), &error);
}

} // namespace Orvantis

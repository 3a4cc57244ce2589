#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Orvantis
{

/** The file browser's one gate for audio it opens: a reader that opens, with a sane sample rate
    and 1 to 64 channels. A damaged or hostile header (a rate of gigahertz, thousands of channels)
    would otherwise crash or hang the readers behind the preview and the thumbnail.

    Answers the reader, or null with the reason in `error`, a text for the user. Any thread.
*/
std::unique_ptr<juce::AudioFormatReader> openCheckedAudioReader(juce::AudioFormatManager&, const juce::File&,
                                                                juce::String& error);

/** The reader when it passes the check; else null with the reason in `error` (also for a null
    reader, which no format could open). */
std::unique_ptr<juce::AudioFormatReader> keepIfSane(std::unique_ptr<juce::AudioFormatReader>, juce::String& error);

/** The check on a reader that is already open; ok, or a failure saying why it is refused. */
juce::Result checkAudioReader(const juce::AudioFormatReader&);

} // namespace Orvantis

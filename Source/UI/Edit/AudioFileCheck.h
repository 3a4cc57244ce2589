#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Orvantis
{

/** The file browser's one gate for audio it opens: a reader that opens and that the engine's
    header check accepts (a sane rate, 1 to 64 channels). A damaged or hostile header would
    otherwise crash or hang the readers behind the preview and the thumbnail.

    Answers the reader, or null with the reason in `error`, a text for the user. Any thread.
*/
std::unique_ptr<juce::AudioFormatReader> openCheckedAudioReader(juce::AudioFormatManager&, const juce::File&,
                                                                juce::String& error);

/** The same for a reader already open (or null, when no format could open the resource). */
std::unique_ptr<juce::AudioFormatReader> keepIfSane(std::unique_ptr<juce::AudioFormatReader>, juce::String& error);

} // namespace Orvantis

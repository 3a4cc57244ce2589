#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace engine
{

/** The audio formats the engine reads and writes. Configured on the message thread at start-up;
    read-only, and usable from any thread, after that.
*/
class AudioFileFormatManager
{
public:
    AudioFileFormatManager();

    /** WAV, AIFF, FLAC, Ogg Vorbis and MP3 (decode only). */
    juce::AudioFormatManager readFormats;

    /** WAV, AIFF, FLAC and Ogg Vorbis, plus the MP3 encoder once one is added. */
    juce::AudioFormatManager writeFormats;

    /** Never null. */
    juce::AudioFormat* getWavFormat() const;

    /** Null until addLameFormat() has given one. */
    juce::AudioFormat* getLameFormat() const;

    /** The first format joins the write formats; the second becomes the MP3 format unless there
        is one already. The encoder's path is not checked: a missing encoder fails only when an
        MP3 is written.
    */
    void addLameFormat(std::unique_ptr<juce::AudioFormat> forWriteList, std::unique_ptr<juce::AudioFormat> lame);

private:
    std::unique_ptr<juce::AudioFormat> wavFormat;
    std::unique_ptr<juce::AudioFormat> lameFormat;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioFileFormatManager)
};

} // namespace engine

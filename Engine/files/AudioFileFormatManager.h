#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace engine
{

/** The audio formats the engine reads and writes. Configured on the message thread at start-up;
    read-only, and usable from any thread, after that.

    Audio from outside (clips, pad sounds, recordings to import, files to preview) is opened with
    createCheckedReaderFor, never with readFormats directly: the framework's readers accept
    headers with absurd rates or channel counts and then crash or loop for ever reading them.
*/
class AudioFileFormatManager
{
public:
    AudioFileFormatManager();

    /** WAV, AIFF, FLAC, Ogg Vorbis and MP3 (decode only). */
    juce::AudioFormatManager readFormats;

    /** WAV, AIFF, FLAC and Ogg Vorbis, plus the MP3 encoder once one is added. */
    juce::AudioFormatManager writeFormats;

    static constexpr double minimumSampleRate = 1000.0;
    static constexpr double maximumSampleRate = 768000.0;
    static constexpr int maximumChannels = 64;

    /** Accepts a reader whose header the engine can play: a rate from minimumSampleRate to
        maximumSampleRate and 1 to maximumChannels channels. A refusal's text, translated, says
        why, for the user.
    */
    static juce::Result checkReader(const juce::AudioFormatReader&);

    /** A reader from readFormats, or null when no format reads the file or checkReader refuses
        it; then `whyRefused`, when given, gets the refusal's text (empty for an unreadable file).
    */
    std::unique_ptr<juce::AudioFormatReader> createCheckedReaderFor(const juce::File&,
                                                                    juce::String* whyRefused = nullptr);

    /** The same on a stream, which is taken over (and deleted when no reader is made). */
    std::unique_ptr<juce::AudioFormatReader> createCheckedReaderFor(std::unique_ptr<juce::InputStream>,
                                                                    juce::String* whyRefused = nullptr);

    /** Keeps a reader that checkReader accepts; otherwise deletes it and answers null. */
    static std::unique_ptr<juce::AudioFormatReader> keepIfSane(std::unique_ptr<juce::AudioFormatReader>,
                                                               juce::String* whyRefused = nullptr);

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

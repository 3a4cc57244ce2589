#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_utils/juce_audio_utils.h>

namespace Orvantis
{

/** Plays one audio resource through an audio device manager, beside whatever else plays there.

    The player joins the device manager as one more audio callback for its whole life (JUCE mixes
    the callbacks), so a preview sounds independently of the edit's transport. Its transport reads
    the file ahead on its own thread, "audio file player"; the audio thread pulls the sound from
    `transportSource`. Every change of the transport (start, stop, the end of the file) and every
    new resource is announced as a change message of the player, delivered on the message thread.

    Message thread only, except for the audio callback. The device manager must outlive the player.
*/
class AudioFilePlayer : public juce::ChangeBroadcaster, private juce::ChangeListener
{
public:
    explicit AudioFilePlayer(juce::AudioDeviceManager&);
    ~AudioFilePlayer() override;

    /** Stops, drops the current resource and loads `url` without playing it. An empty URL only
        unloads. A resource that does not open as sane audio leaves nothing loaded; the result
        then says why. Ends with a change message in every case. */
    juce::Result setResource(const juce::URL& url);

    /** Empty while nothing is loaded. */
    const juce::URL& getCurrentUrl() const { return currentUrl; }

    /** The loaded resource's reader; null while nothing is loaded. */
    juce::AudioFormatReader* getReader() const
    {
        return readerSource != nullptr ? readerSource->getAudioFormatReader() : nullptr;
    }

    /** Whether a resource is loaded that the transport can play. */
    bool hasSource() const { return readerSource != nullptr; }

    /** Plays from the current position when paused inside the file, else from the start. */
    void playOrResume();

    /** Stops the transport, waiting for the audio thread to confirm, and sends a change message. */
    void stop();

    juce::AudioFormatManager& getFormatManager() { return formatManager; }
    juce::AudioTransportSource& getTransportSource() { return transportSource; }

    static constexpr int READ_AHEAD_SAMPLES = 32768;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    std::unique_ptr<juce::AudioFormatReader> openReader(const juce::URL&, juce::String& error);

    juce::AudioDeviceManager& deviceManager;
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread readAheadThread{"audio file player"};
    juce::URL currentUrl;
    juce::AudioSourcePlayer sourcePlayer;
    juce::AudioTransportSource transportSource;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioFilePlayer)
};

} // namespace Orvantis

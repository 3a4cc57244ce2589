/*
 * Plays one audio resource at a time through the device manager. The device callback pulls from
 * the source player, which pulls from the transport, which reads through a buffer filled by the
 * read-ahead thread. Loading a resource takes the old chain apart before building the new one, and
 * listeners get a change message after loads, stops and the transport's own changes.
 */
#include "UI/Edit/AudioFilePlayer.h"

#include "UI/Edit/AudioFileCheck.h"

namespace Orvantis
{

namespace
{
// Below normal, as the old scale's 3 of 10: reading ahead never competes with the audio thread.
constexpr auto READ_AHEAD_THREAD_PRIORITY = juce::Thread::Priority::low;
} // namespace

AudioFilePlayer::AudioFilePlayer(juce::AudioDeviceManager& manager) : deviceManager(manager)
{
    formatManager.registerBasicFormats();
    readAheadThread.startThread(READ_AHEAD_THREAD_PRIORITY);

    sourcePlayer.setSource(&transportSource);
    deviceManager.addAudioCallback(&sourcePlayer);
    transportSource.addChangeListener(this);
}

AudioFilePlayer::~AudioFilePlayer()
{
    // Teardown runs from the device inwards: the audio callback goes first, the transport lets go
    // of the reader source before that is deleted, and the thread stops once nothing is buffered
    // on it.
    transportSource.removeChangeListener(this);
    deviceManager.removeAudioCallback(&sourcePlayer);
    sourcePlayer.setSource(nullptr);
    transportSource.setSource(nullptr);
    readerSource.reset();
    readAheadThread.stopThread(1000);
}

juce::Result AudioFilePlayer::setResource(const juce::URL& url)
{
    // The old resource is dropped before the new one is tried, so after a failure nothing is
    // loaded and currentUrl is empty. An empty address simply unloads and succeeds.
    transportSource.stop();
    transportSource.setSource(nullptr);
    readerSource.reset();
    currentUrl = {};

    auto result = juce::Result::ok();

    if (!url.isEmpty())
    {
        juce::String error;

        if (auto reader = openReader(url, error))
        {
            // Read before release() hands the reader to its source. The transport uses this rate
            // to resample, for example a 44100 Hz file on a 48000 Hz device.
            auto sampleRate = reader->sampleRate;
            readerSource = std::make_unique<juce::AudioFormatReaderSource>(reader.release(), true);
            transportSource.setSource(readerSource.get(), READ_AHEAD_SAMPLES, &readAheadThread, sampleRate);
            currentUrl = url;
        }
        else
        {
            result = juce::Result::fail(error);
        }
    }

    sendChangeMessage();
    return result;
}

std::unique_ptr<juce::AudioFormatReader> AudioFilePlayer::openReader(const juce::URL& url, juce::String& error)
{
    if (url.isLocalFile())
        return openCheckedAudioReader(formatManager, url.getLocalFile(), error);

    // Set in advance for both a stream that cannot be opened and one that no format recognises.
    error = juce::translate("The file is not an audio file that can be read.");
    auto stream = url.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress));

    if (stream == nullptr)
        return {};

    auto start = stream->getPosition();

    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
    {
        // A reader that opens owns the stream from then on.
        std::unique_ptr<juce::AudioFormatReader> reader(
            formatManager.getKnownFormat(i)->createReaderFor(stream.get(), false));

        if (reader != nullptr)
        {
            stream.release();
            return keepIfSane(std::move(reader), error);
        }

        // The failed format may have consumed header bytes, so the next one must start from the
        // same position.
        stream->setPosition(start);
    }

    return {};
}

void AudioFilePlayer::playOrResume()
{
    // Stopped at 2.5 seconds, playback resumes there; at the start or after the end it begins from
    // zero.
    auto insideFile = transportSource.getCurrentPosition() > 0.0 && !transportSource.hasStreamFinished();

    if (!insideFile)
        transportSource.setPosition(0.0);

    transportSource.start();
}

void AudioFilePlayer::stop()
{
    transportSource.stop();
    sendChangeMessage();
}

void AudioFilePlayer::changeListenerCallback(juce::ChangeBroadcaster*)
{
    sendChangeMessage();
}

} // namespace Orvantis

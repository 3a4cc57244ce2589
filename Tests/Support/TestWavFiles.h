#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace halden::test
{

/** What a generated WAV file holds. */
struct WavSpec
{
    enum class Signal
    {
        sine,
        noise,
        silence
    };

    double sampleRate = 48000.0;
    int numChannels = 1;
    double lengthSeconds = 1.0;
    int bitsPerSample = 24;
    Signal signal = Signal::sine;
    float frequencyHz = 440.0f;
    float amplitude = 0.5f;
    /** Seeds the noise, so runs repeat. */
    juce::int64 seed = 1;
};

/** The source the edit and timeline tests give a clip: a 30 s sine at 8 kHz, longer than any clip
    they place and quick to write. */
WavSpec clipSourceSpec(int numChannels);

/** Writes WAV fixtures into a private temporary folder that goes with the object.
    Channel c of a sine is phase-shifted by c quarter turns, so channels differ.
*/
class TestWavFiles
{
public:
    TestWavFiles();
    ~TestWavFiles();

    const juce::File& getFolder() const { return folder; }

    /** Writes `name` in the folder (or in a subfolder given in the name); fails the test on error. */
    juce::File write(const juce::String& name, const WavSpec&) const;

    /** Writes a WAV anywhere; false when the file cannot be written. */
    static bool writeWav(const juce::File&, const WavSpec&);

    /** Fills a buffer with the spec's signal. */
    static void generate(juce::AudioBuffer<float>&, const WavSpec&);

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE(TestWavFiles)
};

} // namespace halden::test

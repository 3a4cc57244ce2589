#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

namespace halden::test
{

/** Signals and files for the export tests, generated so that no binary fixture is committed. */

/** A sine of `frequency` Hz at `amplitude` (0..1 of full scale) on every channel. */
juce::AudioBuffer<float> makeSine(int numChannels, double sampleRate, double seconds, double frequency,
                                  float amplitude);

/** Deterministic white noise at `amplitude`, a different sequence per channel. */
juce::AudioBuffer<float> makeNoise(int numChannels, double sampleRate, double seconds, float amplitude,
                                   juce::int64 seed = 1);

/** A ramp whose sample at frame i of channel c is ((i * (c + 1)) % 1000) / 1000 - 0.5: every frame
    differs, so a misplaced frame or channel shows.
*/
juce::AudioBuffer<float> makeRamp(int numChannels, double sampleRate, double seconds);

/** Writes `audio` as a PCM WAV file (16, 24 or 32-bit float); false when that failed. */
bool writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample);

/** Reads a whole audio file; an empty buffer when it cannot be read. */
juce::AudioBuffer<float> readAudioFile(const juce::File& file, double* sampleRate = nullptr);

/** A fresh folder for one test's files, deleted with everything in it at the end. */
class ExportTestFolder
{
public:
    ExportTestFolder();
    ~ExportTestFolder();
    juce::File getChildFile(const juce::String& name) const { return folder.getChildFile(name); }
    const juce::File& getFolder() const { return folder; }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE(ExportTestFolder)
};

/** A PNG picture of that size, filled with `colour`. */
bool writePicture(const juce::File& file, int width, int height, juce::Colour colour);

} // namespace halden::test

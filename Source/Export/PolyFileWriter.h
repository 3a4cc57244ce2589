#pragma once

#include "Export/PolyFileHeader.h"
#include "Export/ExportSizeAndPaths.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace Orvantis
{

/** Writes a poly file: the rendered inputs side by side as one 48 kHz, 24-bit multichannel
    recording, split into numbered fragment files of equal length.

    The inputs are WAV files in channel order (the device's tracks, then the stereo mix), each
    with the channel count it takes; an input without a file gives silent channels. The fragments
    are named after the target ("show.wav" gives "show_01.wav", "show_02.wav", ...; also when one
    suffices) and are as many as keep each one's samples within the fragment limit. Each fragment
    is written beside its final name and takes that name only once it is complete, so an older
    file of that name survives a failed or cancelled write.
*/
class PolyFileWriter
{
public:
    struct Input
    {
        juce::File file; // the render; a missing file gives silence
        int numChannels = 2;
    };

    struct Fragment
    {
        juce::File file;
        juce::int64 numFrames = 0;
    };

    struct Outcome
    {
        enum Status
        {
            written,
            cancelled,
            failed
        };

        Status status = written;
        juce::String errorMessage; // translated, when failed
        std::vector<Fragment> fragments;
    };

    PolyFileWriter(std::vector<Input> inputs, std::vector<PolyFileMarker> markers);

    /** Fragments hold at most this many sample bytes; tests use a small limit. */
    void setBytesPerFragment(juce::int64 bytesPerFragment);

    /** Writes the fragments of `target`. `shouldCancel` is asked before each input is opened and
        before each block; `onProgress` hears the share of the frames written, from 0 to 1.
    */
    Outcome write(const juce::File& target, const std::function<bool()>& shouldCancel,
                  const std::function<void(double)>& onProgress);

private:
    struct OpenInput
    {
        std::unique_ptr<juce::AudioFormatReader> reader; // none: silence
        int firstChannel = 0;
        int numChannels = 0;
    };

    /** Where the frames of one fragment come from and go. */
    struct FragmentRange
    {
        juce::int64 firstFrame = 0;
        juce::int64 endFrame = 0;
        juce::int64 totalFrames = 0; // of the whole recording, for the progress
    };

    Outcome openInputs(std::vector<OpenInput>& opened, const std::function<bool()>& shouldCancel) const;
    Outcome writeFragment(const juce::File& file, std::vector<OpenInput>& opened, const FragmentRange& range,
                          const std::function<bool()>& shouldCancel,
                          const std::function<void(double)>& onProgress) const;
    void readBlock(std::vector<OpenInput>& opened, juce::AudioBuffer<float>& block, juce::int64 position,
                   int numFrames) const;

    std::vector<Input> inputs;
    std::vector<PolyFileMarker> markers;
    juce::int64 bytesPerFragment = polyFileBytesPerFragment;
    int numChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PolyFileWriter)
};

} // namespace Orvantis

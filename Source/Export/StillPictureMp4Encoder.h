#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** The FFmpeg side of the Linux PhotoVideoWriter: an MPEG-4 file with H.264 video made of one
    still frame and AAC sound.

    open() sets up both encoders and the container, writeSecond() appends the frame at a whole
    second together with the sound that follows it, finish() drains the encoders and closes the
    file. Every step answers a failure text instead of throwing. The frame is shown from its
    second until the next one, the last one until the end of the sound, so both tracks end
    together. Used on one thread at a time.
*/
class StillPictureMp4Encoder
{
public:
    struct Settings
    {
        juce::File outputFile;
        int videoBitRate = 0;        // bits per second
        int audioBitRate = 0;        // bits per second
        double inputSampleRate = 0;  // of the samples given to writeSecond()
        double outputSampleRate = 0; // of the AAC sound
        int numChannels = 0;
    };

    StillPictureMp4Encoder();
    ~StillPictureMp4Encoder();

    /** `frame` is the picture to show, of even width and height. */
    juce::Result open(const Settings& settings, const juce::Image& frame);

    /** Appends the frame at `second` and `numFrames` samples per channel of its sound. */
    juce::Result writeSecond(int64_t second, const float* const* channels, int numFrames);

    /** Drains both encoders, writes the index and closes the file; every step is checked. */
    juce::Result finish();

private:
    struct State;
    std::unique_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StillPictureMp4Encoder)
};

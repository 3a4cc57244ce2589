#pragma once

#include "Engine/thumbnails/ThumbnailLevels.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace engine
{

/** The levels of one pixel column each over the part of a file last drawn, and what each
    channel's columns cover as an alpha mask, both kept until the part, the size or the gain
    changes: a repaint of an unchanged view only blends the masks.

    It draws as the framework's thumbnail does: a column per pixel from the lowest to the
    highest level of its time, reaching 0.3 pixels beyond both, so its ends are soft; the
    levels come from the thumbnail where a pixel spans more than a thumbnail sample, else from
    the file itself.

    Message thread.
*/
class WaveformWindow
{
public:
    /** Opens the file for views closer than the thumbnail's resolution; may answer null. */
    using ReaderSource = std::function<juce::AudioFormatReader*()>;

    /** Draws one channel's seconds startTime to endTime into the area in the current colour. */
    void drawChannel(juce::Graphics&, juce::Rectangle<int> area, double startTime, double endTime, int channel,
                     float gain, const ThumbnailLevels&, const ReaderSource&);

    /** Forgets what was drawn, as when the file changes. */
    void invalidate();

private:
    struct Column
    {
        juce::int8 min = 1, max = 0;
        bool isDrawn() const { return max > min; }
    };

    struct Mask
    {
        juce::Image image;
        float gain = 0.0f;
        bool valid = false;
    };

    bool refill(int width, double startTime, double endTime, const ThumbnailLevels&, const ReaderSource&);
    void refillFromLevels(const ThumbnailLevels&);
    void refillFromReader(juce::AudioFormatReader&, double sampleRate);
    Column& column(int channel, int x) { return columns[(size_t) (channel * numColumns + x)]; }
    const juce::Image& getMask(int channel, int height, float gain);

    std::vector<Column> columns;
    std::vector<Mask> masks;
    int numColumns = 0, numChannels = 0;
    double cachedStart = 0.0, cachedTimePerPixel = 0.0;
    bool valid = false;
};

} // namespace engine

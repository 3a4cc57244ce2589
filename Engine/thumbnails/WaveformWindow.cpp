#include "Engine/thumbnails/WaveformWindow.h"

namespace engine
{

namespace
{
// How far a column reaches beyond its levels, in pixels, as the framework's thumbnail draws.
constexpr float columnOverhang = 0.3f;
// From how many pixels per thumbnail sample on the levels come from the file itself.
constexpr int pixelsPerThumbSampleToRead = 4;

juce::int8 toLevel(float value)
{
    return (juce::int8) juce::jlimit(-128, 127, juce::roundToInt(value * 127.0f));
}
} // namespace

void WaveformWindow::invalidate()
{
    valid = false;
}

void WaveformWindow::drawChannel(juce::Graphics& g, juce::Rectangle<int> area, double startTime, double endTime,
                                 int channel, float gain, const ThumbnailLevels& levels, const ReaderSource& reader)
{
    if (area.isEmpty() || !refill(area.getWidth(), startTime, endTime, levels, reader) ||
        !juce::isPositiveAndBelow(channel, numChannels))
        return;

    const auto visible = g.getClipBounds().getIntersection(area.withWidth(juce::jmin(numColumns, area.getWidth())));

    if (!visible.isEmpty())
        g.drawImageAt(getMask(channel, area.getHeight(), gain), area.getX(), area.getY(), true);
}

bool WaveformWindow::refill(int width, double startTime, double endTime, const ThumbnailLevels& levels,
                            const ReaderSource& reader)
{
    const auto timePerPixel = (endTime - startTime) / width;
    const auto rate = levels.getSampleRate();

    if (width <= 0 || timePerPixel <= 0.0 || rate <= 0.0)
    {
        valid = false;
        return false;
    }

    if (valid && width == numColumns && levels.getNumChannels() == numChannels && startTime == cachedStart &&
        timePerPixel == cachedTimePerPixel)
        return true;

    numColumns = width;
    numChannels = levels.getNumChannels();
    cachedStart = startTime;
    cachedTimePerPixel = timePerPixel;
    columns.assign((size_t) (numColumns * numChannels), {});
    masks.assign((size_t) numChannels, {});
    valid = true;

    // The file is read only where the thumbnail would show a sample over several pixels: reading
    // a view's worth of audio at every scroll step costs more than a frame has.
    const auto closeView = timePerPixel * rate <= levels.getSamplesPerThumbSample() / pixelsPerThumbSampleToRead;
    auto* fileReader = closeView ? reader() : nullptr;

    if (fileReader != nullptr)
        refillFromReader(*fileReader, rate);
    else
        refillFromLevels(levels);

    return true;
}

void WaveformWindow::refillFromLevels(const ThumbnailLevels& levels)
{
    const auto toThumbSample = levels.getSampleRate() / levels.getSamplesPerThumbSample();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto time = cachedStart;
        auto first = juce::roundToInt(time * toThumbSample);

        for (int x = 0; x < numColumns; ++x)
        {
            const auto next = juce::roundToInt((time + cachedTimePerPixel) * toThumbSample);
            auto& c = column(channel, x);
            levels.getMinMax(channel, first, next, c.min, c.max);
            time += cachedTimePerPixel;
            first = next;
        }
    }
}

void WaveformWindow::refillFromReader(juce::AudioFormatReader& reader, double sampleRate)
{
    // The columns' sample ranges, as the framework's thumbnail steps through them.
    std::vector<juce::int64> starts((size_t) numColumns + 1);
    auto time = cachedStart;

    for (auto& start : starts)
    {
        start = juce::roundToInt(time * sampleRate);
        time += cachedTimePerPixel;
    }

    // One block read for the whole view: reading column by column seeks for every pixel.
    const auto first = juce::jlimit((juce::int64) 0, reader.lengthInSamples, starts.front());
    const auto end = juce::jlimit(first, reader.lengthInSamples, juce::jmax(starts.back(), starts.front() + 1));
    const auto channelsRead = juce::jmin(numChannels, (int) reader.numChannels);
    juce::AudioBuffer<float> block(juce::jmax(1, (int) reader.numChannels),
                                   (int) juce::jmax((juce::int64) 1, end - first));

    if (end <= first || !reader.read(&block, 0, (int) (end - first), first, true, true))
        return;

    for (int x = 0; x < numColumns; ++x)
    {
        const auto sample = starts[(size_t) x];

        if (sample < 0 || sample >= reader.lengthInSamples)
            continue;

        const auto length = juce::jmin(juce::jmax((juce::int64) 1, starts[(size_t) x + 1] - sample), end - sample);

        for (int channel = 0; channel < channelsRead; ++channel)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax(
                block.getReadPointer(channel, (int) (sample - first)), (int) length);
            auto& c = column(channel, x);
            c.min = toLevel(range.getStart());
            c.max = toLevel(range.getEnd());

            // The framework's quantisation: a flat run still shows as a hairline.
            if (c.min == c.max)
                c.max == 127 ? --c.min : ++c.max;
        }
    }
}

const juce::Image& WaveformWindow::getMask(int channel, int height, float gain)
{
    auto& mask = masks[(size_t) channel];

    if (mask.valid && mask.gain == gain && mask.image.getHeight() == height)
        return mask.image;

    mask.image = juce::Image(juce::Image::SingleChannel, numColumns, height, true);
    mask.gain = gain;
    mask.valid = true;

    const auto bottomY = (float) height;
    const auto midY = bottomY * 0.5f;
    const auto scale = gain * bottomY / 256.0f;
    juce::Image::BitmapData pixels(mask.image, juce::Image::BitmapData::writeOnly);

    for (int x = 0; x < numColumns; ++x)
    {
        const auto& c = column(channel, x);

        if (!c.isDrawn())
            continue;

        const auto top = juce::jmax(midY - c.max * scale - columnOverhang, 0.0f);
        const auto bottom = juce::jmin(midY - c.min * scale + columnOverhang, bottomY);

        // Each pixel gets the part of it that the column covers, as a filled shape's edge does.
        for (auto y = (int) std::floor(top); (float) y < bottom; ++y)
        {
            const auto covered = juce::jmin(bottom, (float) (y + 1)) - juce::jmax(top, (float) y);
            *pixels.getPixelPointer(x, y) = (juce::uint8) juce::roundToInt(255.0f * juce::jlimit(0.0f, 1.0f, covered));
        }
    }

    return mask.image;
}

} // namespace engine

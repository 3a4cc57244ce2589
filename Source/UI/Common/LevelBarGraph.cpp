/*
 * Turns timed dB readings into a falling bar, a held peak and a clip light. updateValue compares
 * each reading with the stored state and the clock and asks for a repaint; paint only draws that
 * state. resized must have run first, as it computes the areas and the transform that paint uses
 * to stretch one prepared gradient image over the bar.
 */
#include "UI/Common/LevelBarGraph.h"

namespace
{
constexpr int GRADIENT_LENGTH = 128;
constexpr int GRADIENT_DEPTH = 8;
} // namespace

LevelBarGraph::LevelBarGraph(const Orvantis::Clock& clockToUse)
    : clock(clockToUse), gradient(juce::Image::ARGB, GRADIENT_LENGTH, GRADIENT_DEPTH, true)
{
    setInterceptsMouseClicks(false, false);

    juce::Graphics g(gradient);
    juce::ColourGradient fill(juce::Colour(0xff8122ff), 0.0f, 0.0f, juce::Colour(0xff27caff), (float) GRADIENT_LENGTH,
                              0.0f, false);
    fill.addColour(0.4, juce::Colour(0xff7789ff));
    g.setGradientFill(fill);
    g.fillAll();
}

double LevelBarGraph::getFraction(double levelDb) const
{
    auto range = maximumDb - minimumDb;
    // Written as a negated comparison so that a NaN range is caught too, before the division.
    if (!(range > 0.0))
        return 0.0;

    return juce::jlimit(0.0, 1.0, (levelDb - minimumDb) / range);
}

void LevelBarGraph::updateValue(double levelDb)
{
    auto now = clock.getSeconds();
    auto previous = displayedLevelDb;

    // The fall depends on elapsed time, not on the number of updates: with a 60 dB range,
    // decaySeconds of 1 and 0.05 s gone, a bar at -10 falls 3 dB to -13. It stops at the reading
    // or at minimumDb, whichever is higher.
    auto fallen = previous - juce::jmax(0.0, maximumDb - minimumDb) * (now - lastUpdateSeconds) / decaySeconds;
    auto level = levelDb > previous ? levelDb : juce::jmax(fallen, minimumDb, levelDb);

    lastUpdateSeconds = now;
    displayedLevelDb = level;

    auto needsRepaint = level != previous;

    // When the hold runs out the peak takes the current reading, which may lie below the falling
    // bar; paint then draws no marker.
    if (levelDb >= previous || now - peakSeconds > holdSeconds)
    {
        peakLevelDb = levelDb;
        peakSeconds = now;
        needsRepaint = true;
    }

    if (levelDb >= clipLevelDb)
    {
        clipLit = true;
        clipSeconds = now;
        needsRepaint = true;
    }
    else if (now - clipSeconds > holdSeconds)
    {
        // The light going out needs a repaint only if it was lit.
        needsRepaint = needsRepaint || clipLit;
        clipLit = false;
        clipSeconds = now;
    }

    if (needsRepaint)
        repaint();
}

void LevelBarGraph::setRange(double newMinimumDb, double newMaximumDb)
{
    minimumDb = newMinimumDb;
    maximumDb = newMaximumDb;
    displayedLevelDb = newMinimumDb;
    peakLevelDb = newMinimumDb;
    repaint();
}

void LevelBarGraph::resized()
{
    auto bounds = getLocalBounds();

    if (vertical)
    {
        clipArea = bounds.removeFromTop(juce::jmin(bounds.getHeight(), CLIP_INDICATOR_SIZE));
        barArea = bounds;
        // The gradient's length is scaled to the bar's height, turned to run upwards and moved
        // down to the bottom edge. In a component 106 high the bar is 100 high, so column 0 lands
        // at y 106 and column 128 at y 6, just under the clip indicator.
        imageTransform = juce::AffineTransform::scale((float) barArea.getHeight() / GRADIENT_LENGTH,
                                                      (float) getWidth() / GRADIENT_DEPTH)
                             .rotated(-juce::MathConstants<float>::halfPi)
                             .translated(0.0f, (float) getHeight());
    }
    else
    {
        clipArea = bounds.removeFromRight(juce::jmin(bounds.getWidth(), CLIP_INDICATOR_SIZE));
        barArea = bounds;
        imageTransform = juce::AffineTransform::scale((float) barArea.getWidth() / GRADIENT_LENGTH,
                                                      (float) getHeight() / GRADIENT_DEPTH);
    }
}

void LevelBarGraph::paint(juce::Graphics& g)
{
    if (!clipArea.isEmpty())
    {
        g.setColour(juce::Colour(clipLit ? CLIP_COLOUR : BACKGROUND_COLOUR));
        g.fillRect(clipArea);
    }

    if (barArea.isEmpty())
        return;

    g.setColour(juce::Colour(BACKGROUND_COLOUR));
    g.fillRect(barArea);

    // The image is cut, not squeezed, so a colour keeps its place on the scale: -15 dB in -60 to 0
    // is 0.75, or 96 of 128 columns.
    auto columns = juce::roundToInt(getFraction(displayedLevelDb) * GRADIENT_LENGTH);
    if (columns > 0)
        g.drawImageTransformed(gradient.getClippedImage({0, 0, columns, GRADIENT_DEPTH}), imageTransform);

    if (peakLevelDb <= displayedLevelDb || !(maximumDb > minimumDb))
        return;

    auto peak = getFraction(peakLevelDb);
    juce::Rectangle<int> marker;
    if (vertical)
        marker = {barArea.getX(), barArea.getBottom() - juce::roundToInt(peak * barArea.getHeight()),
                  barArea.getWidth(), 2};
    else
        marker = {juce::roundToInt(peak * barArea.getWidth()) - 2, barArea.getY(), 2, barArea.getHeight()};

    // Drawing the whole gradient through a two-pixel clip gives the marker the colour the bar
    // would have there.
    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(marker);
    g.drawImageTransformed(gradient, imageTransform);
}

#pragma once

#include "UI/Common/Clock.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A thin level meter: a gradient bar that jumps up with the level and falls at a steady rate,
    a held peak marker and a clip indicator at the bar's end (right, or top when vertical).

    The owner sets the range and the times (plain fields, or setRange and setClipLevel) and feeds
    a reading in dB from its timer through updateValue; the picture changes only on updates. A
    range whose maximum is not above its minimum shows an empty bar. Takes no clicks. Message
    thread only.
*/
class LevelBarGraph : public juce::Component
{
public:
    explicit LevelBarGraph(const Orvantis::Clock& clock = Orvantis::Clock::getSystemClock());

    double minimumDb = -60.0;
    double maximumDb = 0.0;
    double clipLevelDb = 0.0;  ///< a reading at or above it lights the clip indicator
    double decaySeconds = 1.0; ///< time to fall through the whole range
    double holdSeconds = 1.0;  ///< how long the peak and the clip indicator hold
    bool vertical = false;     ///< lay out again (resized) after changing it

    /** Feeds one reading; repaints when something visible changed. */
    void updateValue(double levelDb);

    /** Sets the range and drops the bar and the peak to its minimum. */
    void setRange(double newMinimumDb, double newMaximumDb);
    void setClipLevel(double newClipLevelDb) { clipLevelDb = newClipLevelDb; }

    double getDisplayedLevel() const { return displayedLevelDb; }
    double getPeakLevel() const { return peakLevelDb; }
    bool isClipLit() const { return clipLit; }
    /** Bar and peak at the bottom of the range, clip indicator out: a reading of silence
        changes nothing. */
    bool isAtRest() const { return displayedLevelDb <= minimumDb && peakLevelDb <= minimumDb && !clipLit; }

    juce::Rectangle<int> getBarArea() const { return barArea; }
    juce::Rectangle<int> getClipIndicatorArea() const { return clipArea; }

    static constexpr juce::uint32 BACKGROUND_COLOUR = 0xffd2d2d2;
    static constexpr juce::uint32 CLIP_COLOUR = 0xfff03030;
    static constexpr int CLIP_INDICATOR_SIZE = 6;

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    /** Where `levelDb` lies in the range, 0 to 1; 0 for a range without extent. */
    double getFraction(double levelDb) const;

    const Orvantis::Clock& clock;
    juce::Image gradient;
    juce::AffineTransform imageTransform;
    juce::Rectangle<int> barArea, clipArea;
    double lastUpdateSeconds = 0.0;
    double displayedLevelDb = -60.0;
    double peakSeconds = 0.0;
    double peakLevelDb = -60.0;
    double clipSeconds = 0.0;
    bool clipLit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LevelBarGraph)
};

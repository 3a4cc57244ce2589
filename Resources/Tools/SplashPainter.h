#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Orvantis
{
/** Draws the start-up splash picture: the application's name and version on the accent
    colours, over a faint waveform and the sound pad motif. The picture is drawn at the size the
    splash window shows it. */
class SplashPainter
{
public:
    static constexpr int WIDTH = 520;
    static constexpr int HEIGHT = 320;

    SplashPainter(juce::Typeface::Ptr regularTypeface, juce::Typeface::Ptr boldTypeface);

    juce::Image paint(const juce::String& applicationName, const juce::String& version) const;

private:
    void paintBackground(juce::Graphics&) const;
    void paintWaveform(juce::Graphics&) const;
    void paintPads(juce::Graphics&) const;
    void paintTexts(juce::Graphics&, const juce::String& applicationName, const juce::String& version) const;

    juce::Typeface::Ptr regular, bold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SplashPainter)
};
} // namespace Orvantis

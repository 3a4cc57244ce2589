#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The speech bubble beside the wave editor's level handle that reads the level in dB. It lives
    on the desktop as a window of its own that takes neither clicks nor keys; its owner shows it
    and may let it hide itself after a while. Message thread only.
*/
class VolumeBubbleComponent : public juce::BubbleComponent, private juce::Timer
{
public:
    VolumeBubbleComponent();
    ~VolumeBubbleComponent() override;

    /** "-inf dB" at -150 dB and below, else the level with one decimal, as "-6.0dB". */
    static juce::String formatLevel(float dB);

    /** Stops a pending hide; with a positive delay the bubble hides itself after HIDE_DELAY_MS. */
    void restartHideTimer(int hideAfter);
    void stopHideTimer() { stopTimer(); }

    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics&, int width, int height) override;

    static constexpr int HIDE_DELAY_MS = 2000;

    juce::Font font{24.0f, juce::Font::plain};
    float valueDb = 0.0f;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VolumeBubbleComponent)
};

} // namespace Orvantis

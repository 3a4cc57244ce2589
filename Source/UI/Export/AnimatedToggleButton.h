#pragma once

#include "UI/Common/Clock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** An on/off switch drawn as a pill whose thumb and colours glide to the new state.

    A click starts a 0.22 s ease-out; a click in mid-glide turns back from where the thumb is,
    taking as long as it has run but at least half the full length. Setting the state from code
    changes the drawing at once. Time comes from the clock so tests can step it.
*/
class AnimatedToggleButton : public juce::ToggleButton, private juce::Timer
{
public:
    explicit AnimatedToggleButton(const Clock& clock = Clock::getSystemClock());
    ~AnimatedToggleButton() override;

    static double easeOutCubic(double t) { return 1.0 - std::pow(1.0 - t, 3.0); }

    struct AnimatedValue
    {
        double from = 0.0, to = 0.0, value = 0.0;
        std::function<double(double)> easing = easeOutCubic;
    };

    bool isAnimating() const { return currentTime < endTime; }
    double getThumbPosition() const;
    juce::int64 getAnimationLength() const { return endTime - startTime; }

    /** One animation step, as the timer takes it. */
    void step() { timerCallback(); }

    const double duration = 0.22;
    const juce::Colour outlineColour{0xFF696969};
    const juce::Colour trackOffColour{0xFFF2F2F2};
    const juce::Colour thumbOffColour{0xFF1A80C3};
    const juce::Colour trackOnColour{0xFF1A80C3};
    const juce::Colour thumbOnColour{0xFFF2F2F2};
    const int frameRate = 60;

protected:
    void clicked() override;
    void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

private:
    void timerCallback() override;
    juce::int64 now() const;
    static void aimAt(AnimatedValue&, bool on);

    const Clock& clock;
    juce::int64 startTime = 0, currentTime = 0, endTime = 0;
    AnimatedValue thumbAnimation, colourAnimation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AnimatedToggleButton)
};

} // namespace Orvantis

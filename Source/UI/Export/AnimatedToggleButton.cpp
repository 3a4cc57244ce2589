/*
 * Animates a toggle switch by the clock instead of by counting timer ticks. A click fixes the
 * start, the end and the target values; each timer step moves currentTime on and interpolates.
 * Painting reads the animated values while currentTime is before endTime and the toggle state
 * otherwise. The button toggles itself before clicked runs, so clicked already sees the new state.
 */
#include "UI/Export/AnimatedToggleButton.h"

namespace Orvantis
{

AnimatedToggleButton::AnimatedToggleButton(const Clock& animationClock) : clock(animationClock)
{
    setClickingTogglesState(true);
}

AnimatedToggleButton::~AnimatedToggleButton()
{
    stopTimer();
}

juce::int64 AnimatedToggleButton::now() const
{
    return (juce::int64)(clock.getSeconds() * 1000.0);
}

double AnimatedToggleButton::getThumbPosition() const
{
    if (isAnimating())
        return thumbAnimation.value;
    return getToggleState() ? 1.0 : 0.0;
}

// The value can also be stale: if code switched the button on without a glide, it is still 0 at
// the click that turns it off, so it is set to 1 and glides back to 0.
void AnimatedToggleButton::aimAt(AnimatedValue& animation, bool on)
{
    // A value resting at the far end means the last glide finished there: start from the near end.
    if (on && animation.value == 1.0)
        animation.value = 0.0;
    if (!on && animation.value == 0.0)
        animation.value = 1.0;
    animation.from = animation.value;
    animation.to = on ? 1.0 : 0.0;
}

void AnimatedToggleButton::clicked()
{
    const auto time = now();
    auto lengthSeconds = duration;
    // Uses the old times, so it must come before they are overwritten: turning back 150 ms into a
    // glide takes 0.15 s, after 40 ms 0.11 s.
    if (isAnimating())
        lengthSeconds = juce::jmax(duration * 0.5, (double) (currentTime - startTime) / 1000.0);

    startTime = currentTime = time;
    endTime = time + (juce::int64)(lengthSeconds * 1000.0);

    aimAt(thumbAnimation, getToggleState());
    aimAt(colourAnimation, getToggleState());
    startTimerHz(frameRate);
    juce::ToggleButton::clicked();
}

void AnimatedToggleButton::timerCallback()
{
    if (!isAnimating())
        return;

    // Capped at endTime, the last step has t = 1, where the easing gives 1, so the value lands on
    // its target.
    currentTime = juce::jmin(now(), endTime);
    const auto total = (double) (endTime - startTime) / 1000.0;
    if (total == 0.0)
        return;

    const auto t = ((double) (currentTime - startTime) / 1000.0) / total;
    for (auto* animation : {&thumbAnimation, &colourAnimation})
        animation->value = animation->from + (animation->to - animation->from) * animation->easing(t);

    if (currentTime == endTime)
        stopTimer();
    repaint();
}

void AnimatedToggleButton::paintButton(juce::Graphics& g, bool, bool)
{
    juce::Graphics::ScopedSaveState saved(g);
    g.setOrigin(1, 1);

    const auto w = getWidth() < 3 ? 0.0f : (float) getWidth() - 2.0f;
    const auto h = getHeight() < 3 ? 0.0f : (float) getHeight() - 2.0f;
    const auto d = juce::jmin(w, h);

    const auto on = getToggleState() ? 1.0 : 0.0;
    const auto p = (float) (isAnimating() ? thumbAnimation.value : on);
    const auto k = (float) juce::jlimit(0.0, 1.0, isAnimating() ? colourAnimation.value : on);

    auto trackColour = trackOffColour.overlaidWith(trackOnColour.withAlpha(k));
    auto thumbColour = thumbOffColour.overlaidWith(thumbOnColour.withAlpha(k));
    if (!isEnabled())
    {
        trackColour = trackColour.withSaturation(0.0f);
        thumbColour = thumbColour.withSaturation(0.0f);
    }

    juce::Path track;
    track.addRoundedRectangle(0.0f, 0.0f, w, h, d / 2.0f);
    g.setColour(trackColour);
    g.fillPath(track);
    g.setColour(outlineColour);
    g.strokePath(track, juce::PathStrokeType(0.5f));

    const auto diameter = juce::jmax(d - 4.0f, 0.0f);
    // The smaller of w and h equals d, so the thumb moves along the longer side only: with w 40
    // and h 20 its left edge runs from 2 to 22.
    const juce::Rectangle<float> thumb(2.0f + p * (w - d), 2.0f + p * (h - d), diameter, diameter);
    g.setColour(thumbColour);
    g.fillEllipse(thumb);
    g.setColour(outlineColour);
    g.drawEllipse(thumb, 0.5f);
}

} // namespace Orvantis

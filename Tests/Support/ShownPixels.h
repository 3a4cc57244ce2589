#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halden::test
{

/** What the display shows of a component, read back from the X server. A snapshot paints the
    component afresh, so it cannot tell whether the window was repainted after a change; these
    pixels can: a part that was left stale shows the old picture. Message thread only. */
namespace ShownPixels
{
/** The component's pixels on the display now, once its window's pending paints have gone out. */
juce::Image capture(juce::Component&);

/** The component's part of a fresh paint of its whole window (siblings over it included): what the
    display shows once every change has been repainted. */
juce::Image paintFresh(juce::Component&);

/** The pixels of two equally sized images that differ by more than `tolerance` in a channel;
    every pixel of the larger one when the sizes differ. */
int countDifferences(const juce::Image&, const juce::Image&, int tolerance = 8);

/** Runs the message loop until the display shows the component as a fresh paint draws it. */
bool waitUntilShownAsPainted(juce::Component&, int timeoutMs = 10000);
} // namespace ShownPixels

} // namespace halden::test

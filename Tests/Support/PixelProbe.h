#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halden::test
{

/** Measurements on a snapshot: colours inside areas, where something is drawn. */
namespace PixelProbe
{
/** The pixel's colour as 0xAARRGGBB, unpremultiplied. */
juce::uint32 argbAt(const juce::Image& image, int x, int y);

/** The bounds of the pixels whose alpha exceeds `minimumAlpha`; empty when there are none. */
juce::Rectangle<int> findDrawnBounds(const juce::Image& image, juce::uint8 minimumAlpha = 0x80);

/** The bounds of the pixels that differ from `background` by more than `tolerance` in any channel. */
juce::Rectangle<int> findBoundsDifferentFrom(const juce::Image& image, juce::Colour background, int tolerance = 24);

/** The most opaque pixel (first found on ties). */
juce::Colour findMostOpaque(const juce::Image& image);

/** The first column from the left in row `y` whose alpha is at least half. -1 when none. */
int firstHalfCoveredColumn(const juce::Image& image, int y);

/** Whether two colours agree within `tolerance` per channel. */
bool isNear(juce::Colour a, juce::Colour b, int tolerance = 2);
} // namespace PixelProbe

} // namespace halden::test

/*
 * Scans images pixel by pixel through `getPixelAt`; both bounds searches share one scan and differ
 * only in the test they pass to it.
 */
#include "Support/PixelProbe.h"

namespace halden::test::PixelProbe
{

juce::uint32 argbAt(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getARGB();
}

namespace
{
template <typename Predicate> juce::Rectangle<int> boundsWhere(const juce::Image& image, Predicate matches)
{
    // The box starts inside out, so the first match sets all four edges, and `right` still at -1
    // means no match. Edges are inclusive, hence the + 1: matches at x 3 to 5 in row 2 give {3, 2,
    // 3, 1}.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches(image.getPixelAt(x, y)))
            {
                left = juce::jmin(left, x);
                top = juce::jmin(top, y);
                right = juce::jmax(right, x);
                bottom = juce::jmax(bottom, y);
            }

    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}
} // namespace

juce::Rectangle<int> findDrawnBounds(const juce::Image& image, juce::uint8 minimumAlpha)
{
    return boundsWhere(image, [=](juce::Colour c) { return c.getAlpha() > minimumAlpha; });
}

juce::Rectangle<int> findBoundsDifferentFrom(const juce::Image& image, juce::Colour background, int tolerance)
{
    // With a tolerance of 24, a channel off by 24 still counts as background and one off by 25
    // does not.
    return boundsWhere(image, [=](juce::Colour c) { return !isNear(c, background, tolerance); });
}

juce::Colour findMostOpaque(const juce::Image& image)
{
    // Starts as transparent black, which is also the answer for an empty or wholly transparent
    // image.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (auto c = image.getPixelAt(x, y); c.getAlpha() > best.getAlpha())
                best = c;
    return best;
}

int firstHalfCoveredColumn(const juce::Image& image, int y)
{
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt(x, y).getAlpha() >= 0x80)
            return x;
    return -1;
}

bool isNear(juce::Colour a, juce::Colour b, int tolerance)
{
    // The channels are widened to int before subtracting, so 10 - 250 gives -240 and not a wrapped
    // byte.
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance && std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}

} // namespace halden::test::PixelProbe

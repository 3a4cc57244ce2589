/*
 * Compares what the X server holds for a component with what a fresh paint of its window would
 * give. capture() reads the display and paintFresh() renders the same area, so countDifferences()
 * can set them side by side, and waitUntilShownAsPainted() repeats this until no pixel differs.
 */
#include "Support/ShownPixels.h"

#include "Support/UiHarness.h"
#include "Support/X11Session.h"

#include <cstdlib>

namespace halden::test::ShownPixels
{

namespace
{
juce::Rectangle<int> getAreaInWindow(juce::Component& component, juce::ComponentPeer& peer)
{
    return peer.getComponent().getLocalArea(&component, component.getLocalBounds());
}

// The largest difference of the three colour channels, alpha left out: (100, 50, 50) against (104,
// 60, 50) gives 10, which is above the default tolerance of 8.
int channelDistance(juce::Colour a, juce::Colour b)
{
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()));
}
} // namespace

juce::Image capture(juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};

    // Must come before the read, or paints still queued in the peer would be missing from the
    // picture.
    peer->performAnyPendingRepaintsNow();
    const char* displayName = std::getenv("DISPLAY");
    const X11Client display(displayName != nullptr ? displayName : "");
    if (!display.isOpen())
        return {};

    return display.captureWindowArea((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(),
                                     getAreaInWindow(component, *peer));
}

juce::Image paintFresh(juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};

    return peer->getComponent().createComponentSnapshot(getAreaInWindow(component, *peer), true, 1.0f);
}

int countDifferences(const juce::Image& a, const juce::Image& b, int tolerance)
{
    // An empty image from a failed capture against a 100 by 50 paint counts 5000. The floor of 1
    // keeps a size mismatch from ever passing as equal.
    if (a.getBounds() != b.getBounds())
        return juce::jmax(a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight(), 1);

    int differences = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (channelDistance(a.getPixelAt(x, y), b.getPixelAt(x, y)) > tolerance)
                ++differences;
    return differences;
}

bool waitUntilShownAsPainted(juce::Component& component, int timeoutMs)
{
    // Both pictures are taken anew on each check, so a component that is still changing is
    // compared with its current state.
    return UiHarness::waitUntil([&] { return countDifferences(capture(component), paintFresh(component)) == 0; },
                                timeoutMs);
}

} // namespace halden::test::ShownPixels

#include "Support/ToolOnScreen.h"

#include "Support/PixelProbe.h"
#include "Support/ShownPixels.h"
#include "Support/UiHarness.h"

namespace halden::test::ToolOnScreen
{

namespace
{
// White at the disabled icon's 0.3 or the disabled caption's 0.5 stays far below this.
constexpr int ENABLED_BRIGHTNESS = 200;

int brightestRed(const juce::Image& image)
{
    int brightest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            brightest = juce::jmax(brightest, (int) image.getPixelAt(x, y).getRed());
    return brightest;
}
} // namespace

bool looksEnabled(Orvantis::EditToolButton& tool)
{
    return brightestRed(ShownPixels::capture(tool)) > ENABLED_BRIGHTNESS;
}

bool looksLit(Orvantis::EditToolButton& tool)
{
    const auto shown = ShownPixels::capture(tool);
    // The top left corner lies outside icon and caption.
    return shown.isValid() &&
           PixelProbe::isNear(shown.getPixelAt(1, 1), juce::Colour(Orvantis::EditToolButton::LIT_COLOUR), 8);
}

bool waitUntilLooks(Orvantis::EditToolButton& tool, bool enabled, bool lit, int timeoutMs)
{
    return UiHarness::waitUntil([&] { return looksEnabled(tool) == enabled && looksLit(tool) == lit; }, timeoutMs);
}

} // namespace halden::test::ToolOnScreen

/*
 * Composes the splash picture in memory, layer by layer, on an image of fixed size. paint() fills
 * the background first, since that covers the whole image, and then lays the waveform, the pads
 * and the texts over it. The layers share the side margin and otherwise use fixed coordinates, so
 * a change to the picture's size or to one layer's position needs a look at the others.
 */
#include "SplashPainter.h"

namespace Orvantis
{
namespace
{
const juce::Colour DEEP_BLUE{0xff044a78};
const juce::Colour ACCENT{0xff0071bc};

// The pad colours, in the order of a new bank's pads.
const juce::uint32 PAD_COLOURS[] = {0xfff7d436, 0xfff29100, 0xfff03030, 0xff3090f0,
                                    0xff60c060, 0xff009060, 0xfff090cc, 0xff90c0f0};

// Left edge of the texts and the waveform, right edge of the pads and also their distance from the
// top.
constexpr float MARGIN = 40.0f;
} // namespace

SplashPainter::SplashPainter(juce::Typeface::Ptr regularTypeface, juce::Typeface::Ptr boldTypeface)
    : regular(std::move(regularTypeface)), bold(std::move(boldTypeface))
{
}

juce::Image SplashPainter::paint(const juce::String& applicationName, const juce::String& version) const
{
    // The image starts out cleared, and the software type keeps its pixels in ordinary memory
    // instead of a native image.
    juce::Image image(juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    paintBackground(g);
    paintWaveform(g);
    paintPads(g);
    paintTexts(g, applicationName, version);
    return image;
}

void SplashPainter::paintBackground(juce::Graphics& g) const
{
    g.setGradientFill({DEEP_BLUE, 0.0f, 0.0f, ACCENT, (float) WIDTH, (float) HEIGHT, false});
    g.fillAll();

    // A soft light behind the name keeps the gradient from looking flat.
    g.setGradientFill({juce::Colours::white.withAlpha(0.16f), 150.0f, 120.0f, juce::Colours::white.withAlpha(0.0f),
                       470.0f, 120.0f, true});
    g.fillAll();
}

void SplashPainter::paintWaveform(juce::Graphics& g) const
{
    // A speech-like envelope of thin bars along the bottom, as on the timeline.
    constexpr float CENTRE_Y = 252.0f, BAR_STEP = 6.0f;
    g.setColour(juce::Colours::white.withAlpha(0.16f));
    // With a width of 520, bars start at 40, 46 and so on up to 478, which makes 74 bars, each 3
    // wide with a gap of 3.
    for (float x = MARGIN; x < (float) WIDTH - MARGIN; x += BAR_STEP)
    {
        // Runs from 0 at the left margin towards 1 at the right one, so the envelope is zero at
        // the first bar and peaks in the middle.
        const auto t = (x - MARGIN) / ((float) WIDTH - 2.0f * MARGIN);
        const auto envelope = std::sin(t * juce::MathConstants<float>::pi);
        const auto detail = 0.55f + 0.45f * std::sin(x * 0.173f) * std::cos(x * 0.051f + 1.3f);
        // The detail factor stays between 0.1 and 1, so half heights lie between 4 and 34. The
        // tallest possible bar spans 218 to 286, above the version line's baseline at 298.
        const auto halfHeight = 4.0f + 30.0f * envelope * std::abs(detail);
        g.fillRoundedRectangle(x, CENTRE_Y - halfHeight, 3.0f, halfHeight * 2.0f, 1.5f);
    }
}

void SplashPainter::paintPads(juce::Graphics& g) const
{
    constexpr float SIDE = 20.0f, GAP = 7.0f;
    // Works back from the right margin: 520 - 40 - 80 - 21 = 379, so the fourth column ends
    // exactly at 480.
    const auto left = (float) WIDTH - MARGIN - 4.0f * SIDE - 3.0f * GAP;
    for (int i = 0; i < 8; ++i)
    {
        // Four pads to a row: index 5 is column 1, row 1, and lands at x 406, y 67. The loop's
        // bound must not exceed the number of pad colours.
        const auto x = left + (float) (i % 4) * (SIDE + GAP);
        const auto y = MARGIN + (float) (i / 4) * (SIDE + GAP);
        g.setColour(juce::Colour(PAD_COLOURS[i]));
        g.fillRoundedRectangle(x, y, SIDE, SIDE, 4.0f);
    }
}

void SplashPainter::paintTexts(juce::Graphics& g, const juce::String& applicationName,
                               const juce::String& version) const
{
    // The maker's half of the name in bold, the product's half in regular weight.
    const auto firstWord = applicationName.upToFirstOccurrenceOf(" ", false, false);
    // Keeps the space, so the gap between the two halves belongs to the regular text: "Alpha Beta"
    // splits into "Alpha" and " Beta". A name without a space is drawn wholly in bold, and this
    // part is empty.
    const auto rest = applicationName.fromFirstOccurrenceOf(" ", true, false);
    const auto boldFont = juce::Font(bold).withHeight(50.0f);
    const auto regularFont = juce::Font(regular).withHeight(50.0f);
    const auto baseline = 150.0f;

    g.setColour(juce::Colours::white);
    g.setFont(boldFont);
    g.drawSingleLineText(firstWord, (int) MARGIN, (int) baseline);
    g.setFont(regularFont);
    // Measured with the bold font, the one the first word was drawn in; another font's width would
    // leave a gap or an overlap.
    g.drawSingleLineText(rest, (int) (MARGIN + boldFont.getStringWidthFloat(firstWord)), (int) baseline);

    g.setColour(juce::Colours::white.withAlpha(0.5f));
    g.fillRect(MARGIN, baseline + 18.0f, 56.0f, 3.0f);

    g.setColour(juce::Colours::white.withAlpha(0.85f));
    g.setFont(juce::Font(regular).withHeight(17.0f));
    g.drawSingleLineText("Podcast recording and editing", (int) MARGIN, (int) (baseline + 48.0f));

    g.setColour(juce::Colours::white.withAlpha(0.75f));
    g.setFont(juce::Font(regular).withHeight(13.0f));
    g.drawSingleLineText("Version " + version, (int) MARGIN, HEIGHT - 22);
}
} // namespace Orvantis

#include "UI/Pads/VolumeBubbleComponent.h"

#include <cmath>

namespace Orvantis
{

namespace
{
constexpr float SILENT_DB = -150.0f;
constexpr int CONTENT_WIDTH = 90;
constexpr int CONTENT_HEIGHT = 40;
} // namespace

VolumeBubbleComponent::VolumeBubbleComponent() = default;

VolumeBubbleComponent::~VolumeBubbleComponent()
{
    stopTimer();
}

juce::String VolumeBubbleComponent::formatLevel(float dB)
{
    if (dB <= SILENT_DB)
        return "-inf dB";

    // One decimal with a full stop whatever the C library's locale; a level that rounds to zero
    // from below reads 0.0, not -0.0.
    const auto tenths = std::round(dB * 10.0);
    return juce::String(tenths == 0.0 ? 0.0 : tenths / 10.0, 1) + "dB";
}

void VolumeBubbleComponent::restartHideTimer(int hideAfter)
{
    stopTimer();

    if (hideAfter > 0)
        startTimer(HIDE_DELAY_MS);
}

void VolumeBubbleComponent::getContentSize(int& width, int& height)
{
    width = CONTENT_WIDTH;
    height = CONTENT_HEIGHT;
}

void VolumeBubbleComponent::paintContent(juce::Graphics& g, int width, int height)
{
    g.setFont(font);
    g.setColour(juce::Colours::black);
    g.drawFittedText(formatLevel(valueDb), 0, 0, width, height, juce::Justification::centred, 1);
}

void VolumeBubbleComponent::timerCallback()
{
    stopTimer();
    setVisible(false);
}

} // namespace Orvantis

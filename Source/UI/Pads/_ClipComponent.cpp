/*
 * Paints a clip as one filled rounded block. paint hands over to paintBlock, which a subclass can
 * call by itself; mouse presses pass through to whatever lies behind the component.
 */
#include "UI/Pads/_ClipComponent.h"

namespace Orvantis
{

namespace
{
const juce::Colour CLIP_COLOUR(0xff80a6d0);
constexpr float CORNER_SIZE = 3.0f;
} // namespace

_ClipComponent::_ClipComponent(EditViewState& evs, engine::Clip::Ptr c) : editViewState(evs), clip(std::move(c))
{
    setInterceptsMouseClicks(false, false);
}

_ClipComponent::~_ClipComponent() = default;

void _ClipComponent::paint(juce::Graphics& g)
{
    paintBlock(g);
}

void _ClipComponent::paintBlock(juce::Graphics& g)
{
    g.setColour(CLIP_COLOUR);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), CORNER_SIZE);
}

} // namespace Orvantis

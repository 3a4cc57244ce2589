/*
 * Fills the button's whole area with the veil colour in place of the button's own drawing.
 */
#include "UI/Edit/ModalBackground.h"

namespace Orvantis
{

ModalBackground::ModalBackground() : juce::DrawableButton({}, juce::DrawableButton::ImageFitted) {}

void ModalBackground::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(VEIL_COLOUR));
}

} // namespace Orvantis

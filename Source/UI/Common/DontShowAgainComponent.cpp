/*
 * Fits the toggle to its text and pins it to the right edge.
 */
#include "UI/Common/DontShowAgainComponent.h"

namespace Orvantis
{

DontShowAgainComponent::DontShowAgainComponent()
{
    toggle.setButtonText(juce::translate("Don't show the same message again"));
    toggle.setToggleState(false, juce::dontSendNotification);
    addAndMakeVisible(toggle);
}

void DontShowAgainComponent::resized()
{
    // Provisional bounds for the text fit; a 220-pixel toggle in a 300-pixel component then starts
    // at x 80.
    toggle.setBounds(0, 0, 100, 20);
    toggle.changeWidthToFitText();

    const auto width = juce::jmin(getWidth(), toggle.getWidth());
    const auto top = juce::jmin(getHeight(), 10);
    toggle.setBounds(getWidth() - width, top, width, getHeight() - top);
}

} // namespace Orvantis

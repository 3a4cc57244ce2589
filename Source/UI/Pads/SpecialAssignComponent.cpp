/*
 * Shows three radio buttons whose first state is read from the pad's advanced value. From then on
 * a click runs through chooseEffect, which writes the pad directly, so the component keeps no
 * choice of its own.
 */
#include "UI/Pads/SpecialAssignComponent.h"

namespace Orvantis
{

namespace
{
constexpr int EFFECT_RADIO_GROUP = 1000;
}

SpecialAssignComponent::SpecialAssignComponent(std::shared_ptr<Pad> padToEdit) : pad(std::move(padToEdit))
{
    titleLabel.setText(juce::translate("Special Effect"), juce::dontSendNotification);
    titleLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0xfff2f2f2));
    addAndMakeVisible(titleLabel);

    noneButton.setButtonText(juce::translate("None"));
    bleepButton.setButtonText(juce::translate("Bleep(Mute all other inputs)"));
    effectButton.setButtonText(juce::translate("Effect"));

    const auto current = pad->advanced.get();

    for (auto* button : {&noneButton, &bleepButton, &effectButton})
    {
        button->setRadioGroupId(EFFECT_RADIO_GROUP);
        addAndMakeVisible(button);
    }

    // The states are set silently so that opening the call-out writes nothing to the pad. An
    // advanced value that is neither empty nor one of the two constants leaves all three buttons
    // off.
    noneButton.setToggleState(current.isEmpty(), juce::dontSendNotification);
    effectButton.setToggleState(current == PAD_ADVANCED_REVERB, juce::dontSendNotification);
    bleepButton.setToggleState(current == PAD_ADVANCED_BLEEP, juce::dontSendNotification);

    noneButton.onClick = [this] { chooseEffect({}); };
    bleepButton.onClick = [this] { chooseEffect(PAD_ADVANCED_BLEEP); };
    effectButton.onClick = [this] { chooseEffect(PAD_ADVANCED_REVERB); };

    setSize(WIDTH, HEIGHT);
}

SpecialAssignComponent::~SpecialAssignComponent() = default;

void SpecialAssignComponent::chooseEffect(const juce::String& advanced)
{
    pad->advanced = advanced;

    // Choosing None passes an empty string and so keeps the pad's file name; only a real effect
    // clears it.
    if (advanced.isNotEmpty())
        pad->filename = juce::String();
}

void SpecialAssignComponent::resized()
{
    titleLabel.setBounds(0, 0, getWidth(), 44);
    noneButton.setBounds(74, 48, 250, 22);
    bleepButton.setBounds(74, 81, 250, 22);
    effectButton.setBounds(74, 114, 250, 22);
}

} // namespace Orvantis

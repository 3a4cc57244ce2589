#pragma once

#include "Core/Pad.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The special-effect call-out of the pad pane: none, the bleep or the effect. A choice is written
    at once; the bleep and the effect take the pad's sound file away. */
class SpecialAssignComponent : public juce::Component
{
public:
    explicit SpecialAssignComponent(std::shared_ptr<Pad>);
    ~SpecialAssignComponent() override;

    void resized() override;

    juce::ToggleButton& getNoneButton() { return noneButton; }
    juce::ToggleButton& getBleepButton() { return bleepButton; }
    juce::ToggleButton& getEffectButton() { return effectButton; }

    static constexpr int WIDTH = 428;
    static constexpr int HEIGHT = 182;

private:
    void chooseEffect(const juce::String& advanced);

    std::shared_ptr<Pad> pad;
    juce::Label titleLabel;
    juce::ToggleButton noneButton, effectButton, bleepButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SpecialAssignComponent)
};

} // namespace Orvantis

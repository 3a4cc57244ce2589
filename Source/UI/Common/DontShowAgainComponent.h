#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The check box "Don't show the same message again" that an update notice carries under its text,
    right-aligned. Message thread only. */
class DontShowAgainComponent : public juce::Component
{
public:
    DontShowAgainComponent();

    bool isTicked() const { return toggle.getToggleState(); }
    juce::ToggleButton& getToggle() { return toggle; }

    void resized() override;

private:
    juce::ToggleButton toggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DontShowAgainComponent)
};

} // namespace Orvantis

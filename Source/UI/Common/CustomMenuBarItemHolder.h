#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Shows one custom menu-item component as a burger-menu row, filling the row with it. Clicks
    go to the custom component, not to the holder. */
class CustomMenuBarItemHolder : public juce::Component
{
public:
    explicit CustomMenuBarItemHolder(const juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent>& custom);

    /** Shows `custom` instead of the held component when it differs. */
    void setCustomComponent(const juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent>& custom);
    juce::PopupMenu::CustomComponent* getCustomComponent() const { return held.get(); }

    void resized() override;

private:
    juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent> held;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomMenuBarItemHolder)
};

} // namespace Orvantis

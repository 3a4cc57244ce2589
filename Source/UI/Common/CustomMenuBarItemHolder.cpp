/*
 * Keeps one reference-counted component as the holder's only child and swaps it in place, so a row
 * can be reused.
 */
#include "UI/Common/CustomMenuBarItemHolder.h"

namespace Orvantis
{

CustomMenuBarItemHolder::CustomMenuBarItemHolder(
    const juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent>& custom)
{
    setInterceptsMouseClicks(false, true);
    setCustomComponent(custom);
}

void CustomMenuBarItemHolder::setCustomComponent(
    const juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent>& custom)
{
    if (custom == held)
        return;

    if (held != nullptr)
        removeChildComponent(held.get());

    held = custom;

    if (held != nullptr)
    {
        addAndMakeVisible(*held);
        // Called directly because swapping the child leaves the holder's own size unchanged, so no
        // resize would follow to lay it out.
        resized();
    }
}

void CustomMenuBarItemHolder::resized()
{
    if (held != nullptr)
        held->setBounds(getLocalBounds());
}

} // namespace Orvantis

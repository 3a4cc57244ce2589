/*
 * Adapts the framework's alert window to a card with a margin around it. The constructor installs
 * an empty content holder, addButtons lets the framework lay out the buttons, and growAroundLayout
 * then widens the window and shifts them. Each addButton call makes the framework lay the window
 * out anew, so the growing has to come last.
 */
#include "UI/Common/OrvantisAlertWindow.h"
#include "UI/Common/OrvantisLookAndFeel.h"

namespace Orvantis
{

namespace
{
// Lower case, with no modifier keys. An empty text gives character zero, which is no valid key.
juce::KeyPress firstLetterOf(const juce::String& text)
{
    return juce::KeyPress(juce::CharacterFunctions::toLowerCase(text[0]), 0, 0);
}

juce::Array<juce::TextButton*> findTextButtons(juce::Component& parent)
{
    juce::Array<juce::TextButton*> buttons;
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            buttons.add(button);
    return buttons;
}
} // namespace

OrvantisAlertWindow::OrvantisAlertWindow(const juce::String& title, const juce::String& message,
                                         juce::MessageBoxIconType iconType, juce::Component* associatedComponent)
    : juce::AlertWindow(title, message, iconType, associatedComponent)
{
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    // See-through only where the desktop can show it; elsewhere its clear pixels turn black.
    setOpaque(!juce::Desktop::canUseSemiTransparentWindows());
    setUsingNativeTitleBar(false);
    setDropShadowEnabled(false);

    contentComponent.setSize(100, 100);
    setContentHolder(contentComponent);
}

void OrvantisAlertWindow::setContentHolder(juce::Component& content)
{
    // As a resizable window installs its content: first child, not owned through the holder.
    addAndMakeVisible(content, 0);
    contentHolder = &content;
    resizeToFitContentHolder = true;
    // Called by hand because the content got its size before it became a child. Content of 100 by
    // 100 makes the window 116 by 116, and resized() gives the content the same 100 by 100 back,
    // so the two settle.
    childBoundsChanged(&content);
    resized();
}

void OrvantisAlertWindow::addButtons(const juce::String& button1, const juce::String& button2,
                                     const juce::String& button3, int numberOfButtons)
{
    const juce::KeyPress escape(juce::KeyPress::escapeKey), enter(juce::KeyPress::returnKey);

    // In every arrangement the last button returns 0 and answers Escape; a lone button answers
    // Return as well.
    if (numberOfButtons <= 1)
    {
        addButton(button1, 0, escape, enter);
    }
    else
    {
        auto first = firstLetterOf(button1);
        auto second = firstLetterOf(button2);
        // With "Save" and "Skip" only the first keeps the letter s, so one key never means two
        // buttons.
        if (second == first)
            second = {};

        if (numberOfButtons == 2)
        {
            addButton(button1, 1, enter, first);
            addButton(button2, 0, escape, second);
        }
        else
        {
            addButton(button1, 1, first);
            addButton(button2, 2, second);
            addButton(button3, 0, escape);
        }
    }

    // Only the component name changes, which selects the look-and-feel's accent colours; the
    // caption stays.
    if (auto* first = findTextButtons(*this)[0])
        first->setName(OrvantisLookAndFeel::DEFAULT_TAG);

    growAroundLayout();
}

void OrvantisAlertWindow::growAroundLayout()
{
    // The new size runs resized(), which lifts the children by 8. A button at (50, 100) goes to
    // (50, 92) and then, moved by 25 and 40, to (75, 132).
    setBounds(getBounds().expanded(MARGIN));
    for (auto* button : findTextButtons(*this))
        button->setTopLeftPosition(button->getPosition() + juce::Point<int>(MARGIN, BUTTON_DROP));
}

void OrvantisAlertWindow::resized()
{
    if (auto* content = contentHolder.getComponent())
        content->setBounds(getLocalBounds().reduced(CONTENT_INSET));

    for (auto* child : getChildren())
        child->setTopLeftPosition(child->getX(), child->getY() - CONTENT_INSET);
}

void OrvantisAlertWindow::childBoundsChanged(juce::Component* child)
{
    if (child != nullptr && child == contentHolder.getComponent() && resizeToFitContentHolder)
        setSize(child->getWidth() + 2 * CONTENT_INSET, child->getHeight() + 2 * CONTENT_INSET);
}

int OrvantisAlertWindow::getDesktopWindowStyleFlags() const
{
    int flags = juce::ComponentPeer::windowAppearsOnTaskbar;
    if (isDropShadowEnabled())
        flags |= juce::ComponentPeer::windowHasDropShadow;
    if (isUsingNativeTitleBar())
        flags |= juce::ComponentPeer::windowHasTitleBar;
    return flags;
}

} // namespace Orvantis

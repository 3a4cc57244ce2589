#pragma once

#include "Core/ClippingComponent.h"

namespace Orvantis
{

/** The alert window of every message box: the framework's alert window on a transparent
    window, its card and shadow painted by the look-and-feel's drawAlertBox, an empty content
    holder over the card, the buttons placed 25 right and 32 down of the framework's layout
    within a window grown by 25 on every side. Made by OrvantisLookAndFeel::createAlertWindow.
    Message thread only.
*/
class OrvantisAlertWindow : public juce::AlertWindow
{
public:
    OrvantisAlertWindow(const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                        juce::Component* associatedComponent);

    /** Adds the one, two or three buttons with their return values and shortcuts, names the
        first one "@default" and grows the window around the framework's layout. */
    void addButtons(const juce::String& button1, const juce::String& button2, const juce::String& button3,
                    int numberOfButtons);

    juce::Component* getContentComponent() const { return contentHolder.getComponent(); }

    static constexpr int MARGIN = 25;
    static constexpr int CONTENT_INSET = 8;
    static constexpr int BUTTON_DROP = 40;

    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    int getDesktopWindowStyleFlags() const override;

private:
    void setContentHolder(juce::Component& content);
    void growAroundLayout();

    bool resizeToFitContentHolder = false;
    juce::Component::SafePointer<juce::Component> contentHolder;
    ClippingComponent contentComponent{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvantisAlertWindow)
};

} // namespace Orvantis

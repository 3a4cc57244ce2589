#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A text button that draws an icon beside its text, or instead of it. The look-and-feel draws
    its background and text (style tags in the name, such as "@rectangle@default", apply) and
    starts the text TEXT_INDENT_FOR_ICON pixels further right while the icon is shown.

    The owner sets the fields after construction; setShowText and setShowIcon also repaint.
    Message thread only.
*/
class IconTextButton : public juce::TextButton
{
public:
    explicit IconTextButton(const juce::String& name);

    bool showText = true;
    bool showIcon = true;
    juce::Image icon;
    juce::Image iconOn;     ///< drawn instead of `icon` while toggled on, when valid
    float iconScale = 0.5f; ///< drawn size relative to the image's pixels

    void setShowText(bool shouldShowText);
    void setShowIcon(bool shouldShowIcon);
    void setIcon(const juce::Image& newIcon, const juce::Image& newIconOn = {});

    /** Where the icon goes for the button's current size, text and images. */
    juce::Rectangle<int> getIconBounds();

    static constexpr int TEXT_INDENT_FOR_ICON = 20;

    void paintButton(juce::Graphics&, bool highlighted, bool down) override;

private:
    const juce::Image& getImageToDraw() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconTextButton)
};

} // namespace Orvantis

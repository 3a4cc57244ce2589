#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** A tool of the edit toolbar: an icon at half its pixel size beside a caption of up to two lines,
    on the toolbar's own colour, lit blue while hovered, pressed or toggled on. */
class EditToolButton : public juce::TextButton
{
public:
    explicit EditToolButton(const juce::String& name);

    void setIcon(const juce::Image& icon);

    /** The width that shows the whole caption and the icon at the button's current height. */
    int getIdealWidth() const;

    bool showText = true;
    bool showImage = true;
    juce::Image image;
    juce::Image imageOn;
    float imageScale = 0.5f;

    static constexpr juce::uint32 TEXT_COLOUR = 0xffb4c9d7;
    static constexpr juce::uint32 LIT_COLOUR = 0xff0071bc;
    static constexpr float TEXT_HEIGHT = 18.0f;

protected:
    void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

private:
    juce::Font getCaptionFont() const;
    int getIconSlotWidth() const;
    void paintCaption(juce::Graphics&);
    void paintIcon(juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditToolButton)
};

} // namespace Orvantis

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** The content holder of every OrvantisDialogWindow: owns the dialog's content, keeps its own
    size equal to the content's, and rounds the dialog's corners (all four without a title bar,
    the bottom two under one) by narrowing the clip region in which its children paint.
*/
class ClippingComponent : public juce::Component
{
public:
    explicit ClippingComponent(bool noTitleBar);
    ~ClippingComponent() override;

    /** Takes ownership of the content (deleting any previous one), shows it and takes its size. */
    void setContent(std::unique_ptr<juce::Component> newContent);
    juce::Component* getContent() const { return content.get(); }

    /** The rounded outline the children paint inside, for the holder's current size. */
    juce::Path getClipPath() const;

    static constexpr float CORNER_RADIUS = 8.0f;

    void paint(juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    void childrenChanged() override;

private:
    std::unique_ptr<juce::Component> content;
    const bool noTitleBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClippingComponent)
};

} // namespace Orvantis
